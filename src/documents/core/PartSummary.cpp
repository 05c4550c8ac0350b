/*
 * Sums up one palette entry: a text by its words and characters, a spreadsheet by the amount it
 * requests. of() reads the file and passes the text to ofText(), which decides between the two by
 * the content, not the file name. over() and countText() work from the stored counts and limit,
 * and give 0 and an empty text for a budget.
 */
#include "PartSummary.h"

#include "CountText.h"
#include "WordCount.h"
#include "budget/core/LoadedBudget.h"
#include "kit/core/DocumentKind.h"
#include "kit/core/TextFile.h"

#include <QFileInfo>

PartSummary PartSummary::of(const QString &name, const QString &file, const DocumentLimit &limit)
{
    QString text;
    QString error;
    // A file that cannot be read still gives a summary, with the reason in problem, which also
    // makes PartCache try again next time.
    if (!TextFile::read(file, &text, &error)) {
        PartSummary summary;
        summary.name = name;
        summary.limit = limit;
        summary.problem = error;
        return summary;
    }
    PartSummary summary = ofText(name, text, limit);
    summary.changed = QFileInfo(file).lastModified();
    return summary;
}

PartSummary
PartSummary::ofText(const QString &name, const QString &text, const DocumentLimit &limit)
{
    PartSummary summary;
    summary.name = name;
    summary.limit = limit;
    summary.budget = DocumentKind::isSpreadsheetText(text);
    if (summary.budget) {
        summary.requested = requestedTotal(text);
        return summary;
    }
    // One line a paragraph, as the document window holds the text: any line
    // end (CR LF, CR or LF) parts words and counts as one character.
    const qsizetype size = text.size();
    qsizetype start = 0;
    // The loop goes one step past the last character, so that the end of the text closes the last
    // line. In "ab", CR LF, "c", the first line adds 2 characters and 1 for its end, the LF is
    // skipped, and "c" adds 1: 4 in all.
    for (qsizetype i = 0; i <= size; ++i) {
        const bool end = i == size;
        if (!end && text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n'))
            continue;
        summary.words += WordCount::countLine(QStringView(text).sliced(start, i - start));
        summary.characters += int(i - start) + (end ? 0 : 1);
        if (!end && text[i] == QLatin1Char('\r') && i + 1 < size
            && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    return summary;
}

int PartSummary::over() const
{
    // A budget has no counts to measure, so it is never over, even with a limit set.
    if (!limit.isSet() || budget)
        return 0;
    const int count = limit.unit == DocumentLimit::Characters ? characters : words;
    return qMax(0, count - limit.count);
}

QString PartSummary::countText() const
{
    if (budget)
        return {};
    const QString wordsText = CountText::grouped(words);
    if (!limit.isSet())
        return wordsText + (words == 1 ? QStringLiteral(" word") : QStringLiteral(" words"));
    const bool inCharacters = limit.unit == DocumentLimit::Characters;
    QString text = inCharacters
        ? QStringLiteral("%1 words, %2 of %3 characters")
              .arg(wordsText, CountText::grouped(characters), CountText::grouped(limit.count))
        : QStringLiteral("%1 of %2 words").arg(wordsText, CountText::grouped(limit.count));
    // 1520 words against a limit of 1500 read "1,520 of 1,500 words, 20 over".
    if (over() > 0)
        text += QStringLiteral(", %1 over").arg(CountText::grouped(over()));
    return text;
}

// Finds the amount by its label: labels are in column 1, amounts in column 2. A label holding both
// "total" and "request" wins wherever it stands; failing that, the first row labelled just "total"
// or "grand total" is used. With "Total" in row 9 and "Total Requested" in row 12, the amount
// comes from row 12.
std::optional<double> PartSummary::requestedTotal(const QString &budgetText)
{
    const LoadedBudget budget(budgetText);
    const BudgetSheet &sheet = budget.sheet();
    // Rows count from 1, so 0 can mean that none was found; the checks below also make the first
    // match stay.
    int requestedRow = 0;
    int totalRow = 0;
    for (int row = 1; row <= sheet.lastRow(); ++row) {
        const QString label = sheet.text(1, row).simplified().toLower();
        if (!requestedRow && label.contains(QLatin1String("total"))
            && label.contains(QLatin1String("request")))
            requestedRow = row;
        if (!totalRow && (label == QLatin1String("total") || label == QLatin1String("grand total")))
            totalRow = row;
    }
    const int row = requestedRow ? requestedRow : totalRow;
    if (!row)
        return std::nullopt;
    return sheet.getCellVal(BudgetSheet::cellName(2, row));
}
