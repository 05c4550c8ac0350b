// Walks every Components, Background and Notes command against the generated "Data Files" tree:
// each command's file exists in the shipped format, and the tree holds nothing else. The sample
// project is checked too: its budget adds up, its citations have references, and the texts agree
// with it and with each other.

#include "SampleBudget.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTest>

#include <algorithm>

namespace {

// Root of the tree under test. The macro has to be a string literal supplied by the build, and
// every path below is relative to it.
const QString contentDir = QStringLiteral(TESSALY_CONTENT_DIR);

// One read-only text, found at kind/component below the content root. The command only names the
// test row, so a failure shows which menu entry is affected.
struct ComponentText
{
    const char *command;
    // Serves twice: as the folder name and as the key by which rangeFor() picks the word limits.
    const char *kind;
    const char *component;
};

// Every command that opens a read-only component text.
const ComponentText componentTexts[] = {
    { "CoverLetterGuideline", "Guideline", "Cover Letter" },
    { "CoverLetterExample", "Example", "Cover Letter" },
    { "CoverLetterOutline", "Outline", "Cover Letter" },
    { "TitlePageGuideline", "Guideline", "Title Page" },
    { "TitlePageExample", "Example", "Title Page" },
    { "TitlePageOutline", "Outline", "Title Page" },
    { "TableOfContentsGuideline", "Guideline", "Table Of Contents" },
    { "TableOfContentsOutline", "Outline", "Table Of Contents" },
    { "ExecutiveSummaryGuideline", "Guideline", "Executive Summary" },
    { "ExecutiveSummaryExample", "Example", "Executive Summary" },
    { "ExecutiveSummaryOutline", "Outline", "Executive Summary" },
    { "NeedStatementGuideline", "Guideline", "Need Statement" },
    { "NeedStatementExample", "Example", "Need Statement" },
    { "NeedStatementOutline", "Outline", "Need Statement" },
    { "GoalsGuideline", "Guideline", "Goals & Objectives" },
    { "GoalsExample", "Example", "Goals & Objectives" },
    { "GoalsOutline", "Outline", "Goals & Objectives" },
    { "adminGuideline", "Guideline", "Administration" },
    { "AdminExample", "Example", "Administration" },
    { "AdminOutline", "Outline", "Administration" },
    { "StaffingGuideline", "Guideline", "Staffing" },
    { "StaffingExample", "Example", "Staffing" },
    { "StaffingOutline", "Outline", "Staffing" },
    { "TimetableGuideline", "Guideline", "Timetable" },
    { "TimetableExample", "Example", "Timetable" },
    { "TimetableOutline", "Outline", "Timetable" },
    { "ContinuityGuideline", "Guideline", "Continuity" },
    { "ContinuityExample", "Example", "Continuity" },
    { "ContinuityOutline", "Outline", "Continuity" },
    { "EvaluationGuideline", "Guideline", "Evaluation Method" },
    { "EvaluationExample", "Example", "Evaluation Method" },
    { "EvaluationOutline", "Outline", "Evaluation Method" },
    { "BudgetGuideline", "Guideline", "Budget" },
    { "BudgetOutline", "Outline", "Budget" },
    { "resumesGuideline", "Guideline", "Resumes" },
    { "resumesExample", "Example", "Resumes" },
    { "LettersGuideline", "Guideline", "Letters Of Support" },
    { "LettersExample", "Example", "Letters Of Support" },
    { "Determine", "Guideline", "Determination" },
    { "BibliographyGuideline", "Guideline", "Bibliography" },
    { "BibliographyExample", "Example", "Bibliography" },
};

// A folder with two files that are held to opposite rules: "Static" must be a full text,
// "Editable" must ship with no bytes at all.
struct Background
{
    const char *command;
    const char *folder;
};

// Every Background command and the folder holding its "Static" and "Editable" files.
const Background backgrounds[] = {
    { "OrganizationHistory", "Background/Organization/History" },
    { "OrganizationMissionStatement", "Background/Organization/Mission Statement" },
    { "OrganizationManagement", "Background/Organization/Management" },
    { "OrganizationFacilities", "Background/Organization/Facilities" },
    { "OrganizationEquipment", "Background/Organization/Equipment" },
    { "OrganizationAwards", "Background/Organization/Awards" },
    { "ProjectRationale", "Background/Project/Rationale" },
    { "ProjectTarget", "Background/Project/Target Group" },
    { "ProjectSupport", "Background/Project/Support" },
    { "ProjectCommitment", "Background/Project/Commitment" },
    { "ProjectCredibility", "Background/Project/Credibility" },
    { "ProjectRealism", "Background/Project/Realism" },
    { "BackgroundBudget", "Background/Budget" },
};

struct ExampleTable
{
    const char *command;
    const char *path;
    // Counts the label column too, so a table of labels with two amounts has 3.
    int columns;
};

// These two examples are tables with tabs and CR LF row ends. They would fail the checks for
// read-only texts, so they are listed here and not among the component texts.
const ExampleTable exampleTables[] = {
    { "TableOfContentsExample", "Example/Table Of Contents", 2 },
    { "BudgetExample", "Example/Budget", 3 },
};

// A single file that must ship empty, like the "Editable" ones.
const char *const notesPath = "Notes/Notes";
// These must exist in the tree but hold nothing.
const char *const runTimeFolders[] = { "Database", "Palette", "Work Group" };

// Both word limits are inclusive. The bullets are a lower limit only, and 0 asks for none.
struct WordRange
{
    int min;
    int max;
    int minBullets;
};

// A kind that is not named here falls through to the last range. backgroundAdvice() relies on this
// by passing "Static".
WordRange rangeFor(const QString &kind)
{
    if (kind == QLatin1String("Guideline"))
        return { 300, 1300, 3 }; // the Budget guideline carries a worked justification
    if (kind == QLatin1String("Example"))
        return { 200, 600, 0 };
    if (kind == QLatin1String("Outline"))
        return { 80, 250, 5 };
    return { 100, 400, 2 }; // background advice
}

QString pathOf(const char *relative)
{
    return contentDir + QLatin1Char('/') + QString::fromUtf8(relative);
}

// A file that can't be opened and an empty file both give an empty array. A caller that must tell
// them apart has to check for the file first, as verifyReadOnlyText() does.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Pure ASCII is valid UTF-8 as well, so the answer says something about the encoding only when
// there is a byte of 0x80 or above. The caller checks for that first.
bool isValidUtf8(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes an error. A decoder with state
    // would keep it and wait for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() returns a proxy that does its work when it is converted to a QString. Without this
    // variable nothing would be decoded and hasError() would have nothing to report.
    const QString unused = utf8.decode(bytes);
    return !utf8.hasError();
}

QString decodeMacRoman(const QByteArray &bytes)
{
    // Mac OS Roman is not one of the encodings built into QStringConverter, so finding it by name
    // needs a Qt with ICU support.
    QStringDecoder decoder("macintosh");
    return decoder.decode(bytes);
}

// A token counts only if it holds a letter or a digit, so bullets, dashes and column bars standing
// alone add nothing. "• Total: $5 | done" has five tokens but three words: "Total:", "$5" and
// "done".
int countWords(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[ \\t\\r]+"));
    static const QRegularExpression wordChar(QStringLiteral("[\\p{L}\\p{N}]"));
    int words = 0;
    for (const QString &token : text.split(separators, Qt::SkipEmptyParts))
        words += token.contains(wordChar) ? 1 : 0;
    return words;
}

// The checks every read-only text must pass; the caller checks the word range.
void verifyReadOnlyText(const QString &path, const WordRange &range)
{
    // A failing QVERIFY returns from this helper, not from the test function that called it.
    // Callers therefore make this call their last statement; code after it would still run on a
    // text that has failed.
    QVERIFY2(QFile::exists(path), qPrintable(path));
    const QByteArray bytes = readBytes(path);
    QVERIFY(!bytes.isEmpty());
    // Refusing every LF also rules out CR LF line ends, so the splits at CR below leave no stray
    // character on a line.
    QVERIFY2(!bytes.contains('\n'), "read-only texts end their lines with CR alone");
    QVERIFY2(bytes.endsWith('\r') && !bytes.endsWith("\r\r"), "the last line ends with one CR");
    // The control character check below would refuse a tab too; this one comes first to give the
    // clearer message.
    QVERIFY2(!bytes.contains('\t'), "a tab shows as a gap in the read-only window");
    QVERIFY2(!bytes.contains("\xEF\xBB\xBF"), "a UTF-8 byte order mark slipped through");
    // char may be signed, and then accented letters and bullets would be negative and look like
    // control characters. The cast keeps them at 128 and above.
    for (char c : bytes)
        QVERIFY2(uchar(c) >= 32 || c == '\r', "control character in a read-only text");
    // Mac OS Roman with any accented letter, dash or bullet is never valid UTF-8.
    if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0x80; }))
        QVERIFY2(!isValidUtf8(bytes), "the text was shipped as UTF-8");

    // A position of 0 means that the text opens with an empty line. A result of -1 can't occur
    // here, because the text is already known to end with a CR.
    const qsizetype headingEnd = bytes.indexOf('\r');
    QVERIFY2(headingEnd > 0, "the first line, up to its CR, is the heading");
    const QString heading = decodeMacRoman(bytes.left(headingEnd));
    QVERIFY(!heading.trimmed().isEmpty());
    QVERIFY2(heading == heading.trimmed(), "heading has stray blanks");
    QVERIFY2(heading.size() <= 80, qPrintable(heading));
    // A bullet here means that the text starts with its list and has no heading.
    QVERIFY2(!heading.contains(QChar(0x2022)), qPrintable(heading));

    const QString text = decodeMacRoman(bytes);
    // The decoder puts U+FFFD where a byte has no character.
    QVERIFY2(!text.contains(QChar(0xFFFD)), "undecodable byte");
    int bullets = 0;
    for (const QString &line : text.split(QLatin1Char('\r'))) {
        // The line is trimmed first so that an indented "- item" is caught as well. Two characters
        // are enough, since a hyphen or asterisk counts as a bullet only with a blank after it.
        const QString start = line.trimmed().left(2);
        QVERIFY2(start != QLatin1String("- ") && start != QLatin1String("* ")
                     && !start.startsWith(QChar(0x00B7)),
                 qPrintable(QStringLiteral("bullet not written as U+2022: ") + line));
        // Only an unindented bullet is counted. The size check refuses "• " with nothing behind
        // it, which is exactly two characters long.
        if (line.startsWith(QChar(0x2022))) {
            QVERIFY2(line.startsWith(QStringLiteral("\u2022 ")) && line.size() > 2,
                     qPrintable(QStringLiteral("bullet without its item: ") + line));
            ++bullets;
        }
    }
    // 165 is the bullet's byte in Mac OS Roman. Equal counts show that the decoder turned each of
    // these bytes into U+2022 and that no bullet came from another byte. Bullets in the middle of
    // a line are included, unlike in the count above.
    QCOMPARE(bytes.count(char(165)), text.count(QChar(0x2022)));
    QVERIFY2(bullets >= range.minBullets, qPrintable(QString::number(bullets)));

    const int words = countWords(text);
    QVERIFY2(words >= range.min && words <= range.max,
             qPrintable(QStringLiteral("%1 words, expected %2 to %3")
                            .arg(words)
                            .arg(range.min)
                            .arg(range.max)));
}

// Splitting at CR LF leaves one empty piece after the last row end, and the loop stops short of
// it. "a\t1\r\nb\t2\r\n" splits into three pieces and gives two rows. An empty or unreadable file
// gives no rows at all. The text must end with CR LF, which exampleTable() checks, or its last row
// would be dropped with that piece.
QList<QStringList> tableRows(const QByteArray &bytes)
{
    QList<QStringList> rows;
    const QString text = decodeMacRoman(bytes);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) // the text ends with a row end
        rows << lines.at(i).split(QLatin1Char('\t'));
    return rows;
}

// An empty field is not a number here, so callers that allow empty cells test for them separately.
bool isPlainNumber(const QString &field)
{
    static const QRegularExpression number(QStringLiteral("^\\d+$"));
    return number.match(field).hasMatch();
}

// A file that can't be read gives an empty string, so a search in it fails instead of passing
// unnoticed.
QString shippedText(const QString &relative)
{
    return decodeMacRoman(readBytes(contentDir + QLatin1Char('/') + relative));
}

// The CR that ends the text leaves an empty string as the last element. Callers pick lines by
// their content, so it does no harm.
QStringList shippedLines(const QString &relative)
{
    return shippedText(relative).split(QLatin1Char('\r'));
}

// Reads the file again on each call, so the tests share no state and can run alone or in any
// order.
SampleBudget sampleBudget()
{
    return SampleBudget(tableRows(readBytes(pathOf("Example/Budget"))));
}

// "$125,155": how the texts write a budget figure.
QString dollars(qlonglong amount)
{
    // Commas go in from the right, so the places still to come don't shift. For 1240000 the first
    // goes in at 4, giving "1240,000", and the next at 1, giving "1,240,000". With three digits or
    // fewer the loop doesn't run. The amount must not be negative, or a comma could land behind
    // the sign; amounts read from the table never are.
    QString digits = QString::number(amount);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return QLatin1Char('$') + digits;
}

// Takes the rate from the label itself, as a whole percentage, and rounds to whole dollars: 10% of
// 1,005 is 100.5 and gives 101. A label without a rate gives -1. No amount from the table is
// negative, so a comparison with that result fails instead of passing by chance.
qlonglong percentOf(qlonglong base, const QString &labelWithRate)
{
    static const QRegularExpression rate(QStringLiteral("(\\d+)%"));
    const QRegularExpressionMatch match = rate.match(labelWithRate);
    return match.hasMatch() ? qRound64(base * match.captured(1).toDouble() / 100.0) : -1;
}

// The first expense line or cost share source whose label starts so.
SampleBudget::Line budgetLine(const SampleBudget &budget, const QString &labelStart)
{
    // Expense lines come before sources, so an expense line wins when both start with the same
    // words. Without a match the caller gets a line of zeros with an empty label.
    for (const SampleBudget::Line &line : budget.lines() + budget.sources()) {
        if (line.label.startsWith(labelStart))
            return line;
    }
    return {};
}

// A default row has invalid dates. timetableRow() returns one when nothing matches, and its
// callers check isValid() to notice that.
struct TimetableRow
{
    QString activity;
    QDate start;
    QDate end;
    QString lead;
};

// "July 1, 2027", or "August 2027" for the whole month.
QDate timetableDate(const QString &text, bool endOfMonth)
{
    // The full date is tried first, and only text that isn't one is read as a month. Text in
    // neither form gives an invalid date.
    const QDate day = QDate::fromString(text, QStringLiteral("MMMM d, yyyy"));
    if (day.isValid())
        return day;
    // Without a day the parser gives the first of the month. For "August 2027" as an end, 31 - 1
    // days are added to August 1, which gives August 31.
    const QDate month = QDate::fromString(text, QStringLiteral("MMMM yyyy"));
    return endOfMonth && month.isValid() ? month.addDays(month.daysInMonth() - 1) : month;
}

// The rows of the timetable's table: activity | start | end | lead, below its heading row.
QList<QStringList> timetableCells()
{
    QList<QStringList> rows;
    const QString separator = QStringLiteral(" | ");
    for (const QString &line : shippedLines(QStringLiteral("Example/Timetable"))) {
        // The separator alone marks a table row, so prose lines are passed over. The number of
        // cells is not checked here; timetableRowsRunForward() reports a row with too many or too
        // few, and the other users skip it.
        if (line.contains(separator) && !line.startsWith(QLatin1String("Activity | ")))
            rows << line.split(separator);
    }
    return rows;
}

// Finds a row by the first words of its activity. If several rows start the same way the first one
// is returned, so the words given must be enough to tell them apart.
TimetableRow timetableRow(const QString &activityStart)
{
    for (const QStringList &cells : timetableCells()) {
        if (cells.size() == 4 && cells.at(0).startsWith(activityStart))
            return { cells.at(0),
                     timetableDate(cells.at(1), false),
                     timetableDate(cells.at(2), true),
                     cells.at(3) };
    }
    return {};
}

} // namespace

// Qt Test runs each slot whose name has a "_data" partner once for every row that the partner
// adds, so one failing file or figure doesn't hide the rest. The class has no fields: each test
// reads what it needs from the tree. Since Q_OBJECT is used in a source file, the moc output has
// to be included at the end.
class ShippedContentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void componentText_data();
    void componentText();
    void backgroundAdvice_data();
    void backgroundAdvice();
    void exampleTable_data();
    void exampleTable();
    void budgetTotalsAddUp();
    void budgetLineIsRateTimesQuantity_data();
    void budgetLineIsRateTimesQuantity();
    void budgetRatesApplyToTheirBase();
    void sharedFigureAgrees_data();
    void sharedFigureAgrees();
    void timetableRowsRunForward();
    void timetableOrder_data();
    void timetableOrder();
    void timetableKeepsToTheProjectPeriod();
    void twoYearBudgetAddsUp();
    void everyCitationHasAReference();
    void journalArticlesGiveTheirDoi();
    void tableOfContentsPagesAscend();
    void userFileShipsEmpty_data();
    void userFileShipsEmpty();
    void runTimeFolderShipsEmpty_data();
    void runTimeFolderShipsEmpty();
    void treeHoldsOnlyMappedFiles();
};

void ShippedContentTest::componentText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("path");
    for (const ComponentText &entry : componentTexts) {
        // The path is put together as folder and file name, for example "Guideline/Cover Letter"
        // below the content root.
        QTest::newRow(entry.command)
            << QString::fromUtf8(entry.kind)
            << pathOf(entry.kind) + QLatin1Char('/') + QString::fromUtf8(entry.component);
    }
}

void ShippedContentTest::componentText()
{
    QFETCH(QString, kind);
    QFETCH(QString, path);
    verifyReadOnlyText(path, rangeFor(kind));
}

void ShippedContentTest::backgroundAdvice_data()
{
    QTest::addColumn<QString>("path");
    // The "Editable" file in the same folder is left to userFileShipsEmpty().
    for (const Background &entry : backgrounds)
        QTest::newRow(entry.command) << pathOf(entry.folder) + QStringLiteral("/Static");
}

void ShippedContentTest::backgroundAdvice()
{
    QFETCH(QString, path);
    // "Static" is none of the kinds that rangeFor() names, which selects the limits for background
    // advice.
    verifyReadOnlyText(path, rangeFor(QStringLiteral("Static")));
}

void ShippedContentTest::exampleTable_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("columns");
    for (const ExampleTable &entry : exampleTables)
        QTest::newRow(entry.command) << pathOf(entry.path) << entry.columns;
}

void ShippedContentTest::exampleTable()
{
    QFETCH(QString, path);
    QFETCH(int, columns);
    const QByteArray bytes = readBytes(path);
    // A table that is missing or empty fails here already, since readBytes() then returns no
    // bytes.
    QVERIFY2(bytes.endsWith("\r\n"), "every row, the last included, ends with CR LF");
    QVERIFY2(!bytes.contains("\r\n\r\n"), "an empty row");
    // If CR, LF and the pair all occur equally often, neither character stands alone anywhere.
    // Only then does splitting at CR LF in tableRows() find every row.
    QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));

    const QList<QStringList> rows = tableRows(bytes);
    // Keeps a table cut down to its heading and a few rows from passing the loops below with
    // little to check.
    QVERIFY(rows.size() >= 5);
    for (const QStringList &row : rows) {
        // Checked before any cell is read, because the loops below index the cells up to the
        // expected number of columns.
        QVERIFY2(row.size() == columns, qPrintable(row.join(QStringLiteral(" | "))));
        QVERIFY2(!row.first().trimmed().isEmpty(), "row without a label");
    }
    // The first row heads the columns; every other cell is a plain whole number or empty, and a
    // row without any number heads the rows below it.
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const QString row = rows.at(r).join(QLatin1Char('|'));
        bool anyNumber = false;
        for (qsizetype c = 1; c < columns; ++c) {
            const QString &cell = rows.at(r).at(c);
            QVERIFY2(cell.isEmpty() || isPlainNumber(cell), qPrintable(row));
            anyNumber = anyNumber || !cell.isEmpty();
        }
        // A row without numbers is a heading for what follows, so the last row can't be one.
        QVERIFY2(anyNumber || r + 1 < rows.size(),
                 qPrintable(QStringLiteral("heading last: ") + row));
    }
    // If the heading row were lost, the first data row would take its place and the loop above,
    // which starts at 1, would skip it. A number in row 0 shows that.
    for (qsizetype c = 1; c < columns; ++c)
        QVERIFY2(!isPlainNumber(rows.first().at(c)), "the first row is the column heading");
}

void ShippedContentTest::budgetTotalsAddUp()
{
    const SampleBudget budget = sampleBudget();
    // The adding up was done while the rows were read. All the problems are printed at once, one
    // to a line.
    QVERIFY2(budget.problems().isEmpty(), qPrintable(budget.problems().join(QLatin1Char('\n'))));
    QVERIFY(budget.lines().size() >= 10);
    QVERIFY(!budget.linesUnder(QStringLiteral("COMMITTED")).isEmpty());
    QVERIFY(!budget.linesUnder(QStringLiteral("PENDING")).isEmpty());
    // A source under a third heading, or under none, would be in sources() but in neither of the
    // two lists, and the counts would differ.
    QCOMPARE(budget.sources().size(),
             budget.linesUnder(QStringLiteral("COMMITTED")).size()
                 + budget.linesUnder(QStringLiteral("PENDING")).size());
    QVERIFY(budget.total().requested > 0);
    // The reader compares this figure only when it meets the row. Without the row the figure stays
    // 0 and no problem is recorded; since the request is above zero, this line then fails.
    QCOMPARE(budget.totalProjectCost(), budget.total().requested + budget.total().costShare);
    // subtotal() respects case, so the names are written as in the subtotal rows and not in
    // capitals as in the headings. A subtotal that isn't found counts as 0 and leaves the sum
    // short.
    QCOMPARE(budget.subtotal(QStringLiteral("Committed")).costShare
                 + budget.subtotal(QStringLiteral("Pending")).costShare,
             budget.total().costShare);
}

// A label such as "Tablets with cases, 100 at $240" states its own arithmetic.
void ShippedContentTest::budgetLineIsRateTimesQuantity_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("rate");
    QTest::addColumn<qlonglong>("amount");
    // One word may stand between the quantity and "at", as in "1,200 miles at $0.725", which gives
    // 1,200 and 0.725. A label with no such wording adds no test row.
    static const QRegularExpression rateTimesQuantity(
        QStringLiteral("(\\d[\\d,]*)(?: [\\w-]+)? at \\$(\\d+(?:\\.\\d+)?)"));
    for (const SampleBudget::Line &line : sampleBudget().lines()) {
        const QRegularExpressionMatch match = rateTimesQuantity.match(line.label);
        if (match.hasMatch()) {
            QTest::newRow(qPrintable(line.label))
                << line.label << match.captured(1).remove(QLatin1Char(',')).toDouble()
                << match.captured(2).toDouble() << line.total();
        }
    }
}

void ShippedContentTest::budgetLineIsRateTimesQuantity()
{
    QFETCH(double, quantity);
    QFETCH(double, rate);
    QFETCH(qlonglong, amount);
    // The table holds whole dollars, so the product is rounded first: 1,250 at $0.725 is 906.25
    // and must be stated as 906.
    QCOMPARE(qRound64(quantity * rate), amount);
}

// Fringe on the salaries, indirect costs on the direct costs the applicant itself spends.
void ShippedContentTest::budgetRatesApplyToTheirBase()
{
    const SampleBudget budget = sampleBudget();
    const SampleBudget::Line salaries = budget.subtotal(QStringLiteral("Personnel"));
    // value(0) gives a default line when the heading has no lines. Its label has no rate, so
    // percentOf() returns -1, which differs from the line's 0, and the test fails as it should.
    const SampleBudget::Line fringe = budget.linesUnder(QStringLiteral("FRINGE BENEFITS")).value(0);
    QVERIFY(salaries.total() > 0);
    // The rate is applied to each column on its own, so a fringe amount moved from one column to
    // the other fails even if the sum stays right.
    QCOMPARE(fringe.requested, percentOf(salaries.requested, fringe.label));
    QCOMPARE(fringe.costShare, percentOf(salaries.costShare, fringe.label));

    // Partners' gifts in kind are not the applicant's own costs.
    qlonglong base = budget.totalDirect().total();
    for (const SampleBudget::Line &source : budget.sources()) {
        if (source.label.endsWith(QLatin1String(", in kind")))
            base -= source.total();
    }
    const SampleBudget::Line indirect
        = budget.linesUnder(QStringLiteral("INDIRECT COSTS")).value(0);
    // The base is below the direct costs only if at least one source ended in ", in kind". If that
    // wording changed, nothing would be subtracted, and this check shows it.
    QVERIFY(base > 0 && base < budget.totalDirect().total());
    // With direct costs of 100,000, gifts in kind of 10,000 and a rate of 10%, the line must state
    // 10% of 90,000, that is 9,000.
    QCOMPARE(indirect.total(), percentOf(base, indirect.label));
    // Equal amounts mean that no second line adds to this category, which value(0) above would
    // have passed over.
    QCOMPARE(budget.subtotal(QStringLiteral("Indirect costs")).total(), indirect.total());
}

// Each case pairs one phrase with the texts that must contain it. The first cases build the phrase
// from the budget table, so a change there makes every text that still has the old figure fail.
// The other cases spell the phrase out, so a fact changed in one text has to be changed here and
// in the other texts of its case too.
void ShippedContentTest::sharedFigureAgrees_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("figure");
    const SampleBudget budget = sampleBudget();
    const SampleBudget::Line evaluation = budget.linesUnder(QStringLiteral("CONTRACTUAL")).value(0);
    // 100.0 makes this a floating point division, and one decimal is kept. For instance, 7,500 of
    // 125,155 is 5.99 and is looked for as "6.0 percent of the request".
    const QString evaluationShare
        = QString::number(100.0 * evaluation.requested / budget.total().requested, 'f', 1)
        + QStringLiteral(" percent of the request");
    const QString request = dollars(budget.total().requested);
    const QString costShare = dollars(budget.total().costShare);
    const QString committed = dollars(budget.subtotal(QStringLiteral("Committed")).costShare);
    const QString pending = dollars(budget.subtotal(QStringLiteral("Pending")).costShare);
    const QString totalCost = dollars(budget.totalProjectCost());
    const QString applicantShare
        = dollars(budgetLine(budget, QStringLiteral("Canal Street")).costShare);
    const QString nurses = dollars(budgetLine(budget, QStringLiteral("Nurse visits")).total());
    const QString library = dollars(budgetLine(budget, QStringLiteral("Library")).total());

    // The texts are paths below the content root, without a leading slash. The figure names the
    // case in the test output and is not searched for.
    const struct
    {
        const char *figure;
        QString phrase;
        QStringList texts;
    } cases[] = {
        { "request",
          request,
          { "Example/Cover Letter",
            "Example/Title Page",
            "Example/Executive Summary",
            "Guideline/Budget" } },
        { "cost share",
          costShare,
          { "Example/Cover Letter",
            "Example/Title Page",
            "Example/Executive Summary",
            "Guideline/Budget" } },
        { "committed cost share",
          committed,
          { "Example/Cover Letter",
            "Example/Title Page",
            "Example/Executive Summary",
            "Guideline/Budget" } },
        { "pending cost share",
          pending,
          { "Example/Title Page", "Guideline/Budget", "Background/Project/Support/Static" } },
        { "total project cost",
          totalCost,
          { "Example/Cover Letter",
            "Example/Title Page",
            "Example/Executive Summary",
            "Guideline/Budget" } },
        { "applicant's cost share",
          applicantShare,
          { "Guideline/Budget", "Background/Project/Commitment/Static" } },
        { "evaluation contract",
          dollars(evaluation.requested),
          { "Example/Evaluation Method", "Example/Staffing", "Guideline/Budget" } },
        { "evaluation share",
          evaluationShare,
          { "Example/Evaluation Method", "Guideline/Budget" } },
        { "nurse educators' value",
          nurses,
          { "Example/Staffing",
            "Example/Letters Of Support",
            "Guideline/Budget",
            "Background/Project/Support/Static" } },
        { "nurse educators' hours",
          QStringLiteral("150 hours"),
          { "Example/Staffing",
            "Example/Letters Of Support",
            "Guideline/Budget",
            "Background/Project/Support/Static" } },
        { "library room's value",
          library,
          { "Example/Letters Of Support",
            "Guideline/Budget",
            "Background/Organization/Facilities/Static" } },
        { "coordinator's start",
          QStringLiteral("August 16"),
          { "Example/Staffing", "Example/Resumes", "Example/Timetable", "Guideline/Budget" } },
        { "objectives 1 and 3 due",
          QStringLiteral("May 31, 2028"),
          { "Example/Goals & Objectives", "Example/Evaluation Method", "Example/Timetable" } },
        { "objective 2 due",
          QStringLiteral("June 15, 2028"),
          { "Example/Goals & Objectives", "Example/Evaluation Method", "Example/Timetable" } },
        { "continuation cost",
          QStringLiteral("about $103,000"),
          { "Example/Continuity", "Example/Executive Summary" } },
        { "health system after the grant",
          QStringLiteral("$20,000 a year"),
          { "Example/Continuity",
            "Example/Executive Summary",
            "Example/Letters Of Support",
            "Example/Timetable",
            "Guideline/Continuity" } },
        { "county levy request",
          QStringLiteral("$15,000"),
          { "Example/Continuity", "Example/Letters Of Support" } },
        { "founding year",
          QStringLiteral("1994"),
          { "Example/Executive Summary",
            "Guideline/Executive Summary",
            "Background/Organization/History/Static" } },
        { "annual budget",
          QStringLiteral("$1.24 million in 2026\u201327"),
          { "Guideline/Executive Summary", "Background/Organization/Management/Static" } },
        { "mileage rate's year",
          QStringLiteral("rate for 2026"),
          { "Example/Continuity", "Guideline/Budget" } },
        { "north county first",
          QStringLiteral("north county clients"),
          { "Example/Need Statement",
            "Example/Administration",
            "Example/Timetable",
            "Background/Project/Target Group/Static" } },
        { "pending source",
          QStringLiteral("Tilden Electric Cooperative"),
          { "Example/Cover Letter",
            "Example/Executive Summary",
            "Example/Budget",
            "Guideline/Budget",
            "Background/Project/Support/Static" } },
        { "pending source's fund",
          QStringLiteral("Tilden Electric Cooperative\u2019s Community Fund"),
          { "Example/Cover Letter",
            "Example/Executive Summary",
            "Guideline/Budget",
            "Background/Project/Support/Static" } },
        { "call with the funder",
          QStringLiteral("November 9, 2026"),
          { "Example/Cover Letter", "Background/Project/Support/Static" } },
        { "health system's letter",
          QStringLiteral("January 29, 2027"),
          { "Example/Letters Of Support", "Background/Project/Support/Static" } },
        { "library's name",
          QStringLiteral("Tilden County Public Library"),
          { "Example/Budget",
            "Example/Letters Of Support",
            "Example/Administration",
            "Example/Staffing",
            "Example/Timetable",
            "Example/Title Page",
            "Background/Organization/Facilities/Static",
            "Background/Project/Support/Static" } },
        { "library bookings",
          QStringLiteral("16 half-day bookings (two for the six-hour volunteer training, five for "
                         "the advisory committee, nine for the monthly volunteer meetings)"),
          { "Example/Letters Of Support",
            "Guideline/Budget",
            "Background/Organization/Facilities/Static" } },
        { "appendix A",
          QStringLiteral("Appendix A: Resumes and Job Description"),
          { "Example/Resumes", "Example/Table Of Contents" } },
        { "appendix B",
          QStringLiteral("Appendix B: Letters of Support"),
          { "Example/Letters Of Support", "Example/Table Of Contents" } },
        { "project period",
          QStringLiteral("July 1, 2027 to June 30, 2028"),
          { "Example/Cover Letter",
            "Example/Title Page",
            "Example/Executive Summary",
            "Example/Timetable",
            "Example/Letters Of Support" } },
        { "submission date",
          QStringLiteral("February 12, 2027"),
          { "Example/Cover Letter", "Example/Title Page" } },
        { "board approval",
          QStringLiteral("January 20, 2027"),
          { "Example/Cover Letter",
            "Example/Title Page",
            "Example/Administration",
            "Background/Project/Commitment/Static" } },
        { "partner agreements signed",
          QStringLiteral("July 30, 2027"),
          { "Example/Administration", "Example/Timetable" } },
        { "coordinator hired",
          QStringLiteral("August 13"),
          { "Example/Staffing", "Example/Resumes", "Example/Timetable" } },
        { "background checks done",
          QStringLiteral("September 3"),
          { "Example/Staffing", "Example/Timetable" } },
        { "volunteer training day",
          QStringLiteral("September 8"),
          { "Example/Staffing", "Example/Timetable" } },
        { "interim report",
          QStringLiteral("January 31, 2028"),
          { "Example/Administration", "Example/Evaluation Method", "Example/Timetable" } },
        { "final report",
          QStringLiteral("July 31, 2028"),
          { "Example/Administration", "Example/Evaluation Method", "Example/Timetable" } },
        { "evaluation report",
          QStringLiteral("June 30, 2028"),
          { "Example/Evaluation Method", "Example/Timetable" } },
        { "adults served a year",
          QStringLiteral("950 adults"),
          { "Example/Executive Summary",
            "Example/Resumes",
            "Guideline/Executive Summary",
            "Background/Organization/History/Static",
            "Background/Organization/Mission Statement/Static",
            "Background/Project/Credibility/Static" } },
        { "earlier grant from the funder",
          QStringLiteral("$30,000"),
          { "Example/Cover Letter",
            "Example/Administration",
            "Example/Resumes",
            "Guideline/Executive Summary",
            "Background/Organization/Management/Static",
            "Background/Project/Credibility/Static" } },
        { "county contract",
          QStringLiteral("$85,000 a year"),
          { "Example/Resumes", "Background/Project/Credibility/Static" } },
        { "coordinator's salary",
          QStringLiteral("$44,000"),
          { "Example/Resumes", "Guideline/Budget" } },
        { "mileage rate",
          QStringLiteral("$0.725"),
          { "Example/Budget", "Example/Continuity", "Guideline/Budget" } },
        { "capitalization threshold",
          QStringLiteral("$5,000"),
          { "Example/Budget", "Guideline/Budget", "Background/Organization/Equipment/Static" } },
        { "laptop's value",
          QStringLiteral("$550"),
          { "Guideline/Budget", "Background/Organization/Equipment/Static" } },
        { "budget year after the grant",
          QStringLiteral("2028\u201329"),
          { "Example/Continuity", "Example/Timetable", "Background/Project/Commitment/Static" } },
        { "hotspots for participants",
          QStringLiteral("30 hotspots"),
          { "Example/Continuity",
            "Example/Letters Of Support",
            "Background/Project/Support/Static" } },
        { "sample title",
          QStringLiteral("Teaching 100 Homebound Tilden County Seniors to Use Telehealth and "
                         "Video Calls"),
          { "Example/Title Page", "Example/Executive Summary", "Guideline/Title Page" } },
    };
    // Every text gets a row of its own, such as "request in Example/Cover Letter", so a single run
    // names each text that disagrees.
    for (const auto &entry : cases) {
        for (const QString &text : entry.texts) {
            QTest::addRow("%s in %s", entry.figure, qPrintable(text)) << text << entry.phrase;
        }
    }
}

void ShippedContentTest::sharedFigureAgrees()
{
    QFETCH(QString, text);
    // The phrase is escaped because "$", "." and parentheses have a meaning of their own in a
    // pattern. After the phrase, a digit or a comma with a digit is refused, so "$15,000" isn't
    // found in "$15,000,000". A comma or full stop that only ends the clause is accepted.
    QFETCH(QString, figure);
    // "$8,000" is not found in "$48,000", nor "150 hours" in "2,150 hours".
    const QRegularExpression whole(QStringLiteral("(?<![\\d,.])")
                                   + QRegularExpression::escape(figure)
                                   + QStringLiteral("(?!\\d|,\\d)"));
    QVERIFY2(shippedText(text).contains(whole), qPrintable(figure));
}

void ShippedContentTest::timetableRowsRunForward()
{
    const QList<QStringList> rows = timetableCells();
    // If the separator in the text changed, no row would be found and the loop would have nothing
    // to check. The minimum turns that into a failure.
    QVERIFY(rows.size() >= 15);
    for (const QStringList &cells : rows) {
        const QString row = cells.join(QLatin1Char('|'));
        QVERIFY2(cells.size() == 4, qPrintable(row));
        // A month alone counts from its first day as a start and to its last day as an end.
        // "August 2027" in both cells is therefore a span from August 1 to August 31.
        const QDate start = timetableDate(cells.at(1), false);
        const QDate end = timetableDate(cells.at(2), true);
        QVERIFY2(start.isValid() && end.isValid(), qPrintable(row));
        QVERIFY2(start <= end, qPrintable(row));
        QVERIFY2(!cells.at(3).trimmed().isEmpty(), qPrintable(row));
    }
}

// Each activity ends before the one that depends on it starts.
void ShippedContentTest::timetableOrder_data()
{
    // Both columns hold the opening words of an activity, which timetableRow() looks up. Rewording
    // an activity in the text means changing it here too.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("then");
    QTest::newRow("agreements before referrals") << "Sign memoranda"
                                                 << "First referrals";
    QTest::newRow("hiring before staff training") << "Hire the project"
                                                  << "Train staff";
    QTest::newRow("consent form before enrollment") << "Finalize the skills check"
                                                    << "Cohort 1: enrollment";
    QTest::newRow("IRB before enrollment") << "Ridgeline University IRB"
                                           << "Cohort 1: enrollment";
    QTest::newRow("staff trained before enrollment") << "Train staff"
                                                     << "Cohort 1: enrollment";
    QTest::newRow("tablets before enrollment") << "Buy 100 tablets"
                                               << "Cohort 1: enrollment";
    QTest::newRow("background checks before training") << "Recruit 25 volunteers"
                                                       << "Six-hour volunteer training";
    QTest::newRow("volunteers trained before lessons") << "Six-hour volunteer training"
                                                       << "Cohort 1: eight weekly";
    QTest::newRow("baseline before lessons") << "Cohort 1: enrollment"
                                             << "Cohort 1: eight weekly";
    QTest::newRow("last cohort before objectives 1 and 3") << "Cohort 4"
                                                           << "Objectives 1 and 3 due";
    QTest::newRow("evaluation report before final report") << "Evaluation report"
                                                           << "Final report";
}

void ShippedContentTest::timetableOrder()
{
    QFETCH(QString, first);
    QFETCH(QString, then);
    const TimetableRow before = timetableRow(first);
    const TimetableRow after = timetableRow(then);
    // An activity that isn't found has invalid dates. Checking this first names the words that
    // matched no row, instead of reporting a wrong order.
    QVERIFY2(before.end.isValid(), qPrintable(first));
    QVERIFY2(after.start.isValid(), qPrintable(then));
    // Ending and starting on the same day is allowed. An end given as a month counts to its last
    // day, so "August 2027" fails before a start of August 16, 2027, because August 31 is later.
    QVERIFY2(before.end <= after.start,
             qPrintable(before.activity + QStringLiteral(" ends after ") + after.activity
                        + QStringLiteral(" starts")));
}

// The grant pays only for work inside its period; the final report alone is written after it.
void ShippedContentTest::timetableKeepsToTheProjectPeriod()
{
    // The limits come from the text's own "Project period" line, so the rows are measured against
    // what that text states. Both dates must be written in full, with a day.
    static const QRegularExpression period(
        QStringLiteral("Project period: (\\w+ \\d+, \\d{4}) to (\\w+ \\d+, \\d{4})"));
    const QRegularExpressionMatch match
        = period.match(shippedText(QStringLiteral("Example/Timetable")));
    QVERIFY(match.hasMatch());
    const QDate first = timetableDate(match.captured(1), false);
    const QDate last = timetableDate(match.captured(2), true);
    QVERIFY(first.isValid() && last.isValid());
    for (const QStringList &cells : timetableCells()) {
        // Rows with the wrong number of cells are left to timetableRowsRunForward(), which reports
        // them; reading cell 2 here could go out of range.
        if (cells.size() != 4 || cells.at(0).startsWith(QLatin1String("Final report")))
            continue;
        const QString row = cells.join(QLatin1Char('|'));
        // A start given as a month counts from the 1st and an end to the last day, so a month lies
        // inside the period only if all of it does.
        QVERIFY2(timetableDate(cells.at(1), false) >= first, qPrintable(row));
        QVERIFY2(timetableDate(cells.at(2), true) <= last, qPrintable(row));
    }
}

// "• Personnel: $60,000 | $61,800, after a 3 percent raise | $121,800": year 1, year 2, total.
void ShippedContentTest::twoYearBudgetAddsUp()
{
    const QString text = shippedText(QStringLiteral("Guideline/Timetable"));
    // The CR in front ties the words to the start of a line, so the same words inside a sentence
    // aren't taken for the table.
    const qsizetype start = text.indexOf(QLatin1String("\rBudget by year:"));
    QVERIFY(start > 0);
    // The match can take in a comma that follows the amount: "$61,800, after a 3 percent raise"
    // captures "61,800,". Removing all commas before the conversion leaves 61800.
    static const QRegularExpression amount(QStringLiteral("\\$(\\d[\\d,]*)"));
    qlonglong columnSums[3] = {};
    qlonglong totals[3] = {};
    int lines = 0;
    // start + 1 steps over the CR, so the first piece is the "Budget by year:" line itself, and
    // mid(1) drops it. The bullets must follow directly, since the first line without one ends the
    // table.
    for (const QString &line : text.mid(start + 1).split(QLatin1Char('\r')).mid(1)) {
        if (!line.startsWith(QChar(0x2022)))
            break;
        const QStringList cells = line.split(QStringLiteral(" | "));
        QVERIFY2(cells.size() == 3, qPrintable(line));
        qlonglong values[3];
        for (int c = 0; c < 3; ++c) {
            const QRegularExpressionMatch match = amount.match(cells.at(c));
            QVERIFY2(match.hasMatch(), qPrintable(line));
            values[c] = match.captured(1).remove(QLatin1Char(',')).toLongLong();
        }
        // The example above passes because 60,000 + 61,800 is 121,800. The total line is held to
        // the same rule.
        QVERIFY2(values[0] + values[1] == values[2], qPrintable(line));
        const bool isTotal = line.startsWith(QStringLiteral("\u2022 Total:"));
        // The total line goes into its own array, so it isn't added to the lines that it sums up.
        for (int c = 0; c < 3; ++c)
            (isTotal ? totals : columnSums)[c] += values[c];
        ++lines;
    }
    QVERIFY(lines >= 3);
    // Without a total line the totals stay 0 and can't match columns that hold any money.
    for (int c = 0; c < 3; ++c)
        QCOMPARE(columnSums[c], totals[c]);
}

// Every "(Author, 2024)" in the examples has its reference, and every reference is cited.
void ShippedContentTest::everyCitationHasAReference()
{
    QStringList references;
    for (const QString &line : shippedLines(QStringLiteral("Example/Bibliography"))) {
        // A reference is known by its opening: a capital letter, and later a full stop, the year
        // in parentheses and another full stop, as in "Author, A. (2024). Title". Headings and
        // other lines are left out, so they needn't be cited.
        if (line.contains(QRegularExpression(QStringLiteral("^[A-Z].*\\. \\(\\d{4}\\)\\."))))
            references << line;
    }
    QVERIFY(references.size() >= 5);
    // Only the first author and the year are captured. "(Author et al., 2024)" and "(Author &
    // Other, 2024)" both give "Author" and "2024". A year in parentheses by itself, after a name
    // in the sentence, doesn't match.
    static const QRegularExpression citation(
        QStringLiteral("\\(([A-Z][^()]*?)(?: et al\\.)?(?: & [^(),]+)?, (\\d{4})\\)"));
    QSet<QString> cited;
    for (const ComponentText &entry : componentTexts) {
        const QString path
            = QString::fromUtf8(entry.kind) + QLatin1Char('/') + QString::fromUtf8(entry.component);
        // Only examples cite the sample bibliography. The bibliography is skipped because its own
        // lines must not count as citations. The kinds are wrapped in QLatin1String to compare the
        // text and not the pointers.
        if (QLatin1String(entry.kind) != QLatin1String("Example")
            || path == QLatin1String("Example/Bibliography"))
            continue;
        auto it = citation.globalMatch(shippedText(path));
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            const QString author = match.captured(1);
            const QString year = QLatin1Char('(') + match.captured(2) + QLatin1Char(')');
            const auto found = std::find_if(
                references.cbegin(), references.cend(), [&](const QString &reference) {
                    // The author must open the reference, while the year, with its parentheses,
                    // may stand anywhere in it. A number such as 2024 in a title or page range is
                    // therefore not taken for the year.
                    return reference.startsWith(author) && reference.contains(year);
                });
            QVERIFY2(found != references.cend(),
                     qPrintable(path + QStringLiteral(": ") + match.captured(0)));
            // The set holds the reference line itself, so citing a work several times counts once,
            // and the loop below can look up each line directly.
            cited << *found;
        }
    }
    for (const QString &reference : references)
        QVERIFY2(cited.contains(reference),
                 qPrintable(QStringLiteral("never cited: ") + reference));
}

void ShippedContentTest::journalArticlesGiveTheirDoi()
{
    // Volume, issue and pages mark a journal article, as in "12(3), 45–67" with an en dash.
    // References without them, such as books or reports, need no DOI.
    static const QRegularExpression volumeIssuePages(
        QStringLiteral("\\d+\\(\\d+\\), \\d+\u2013\\d+"));
    int articles = 0;
    for (const QString &line : shippedLines(QStringLiteral("Example/Bibliography"))) {
        if (!line.contains(volumeIssuePages))
            continue;
        ++articles;
        // The address must be the last thing on the line; even a full stop after a blank would
        // fail.
        QVERIFY2(line.contains(
                     QRegularExpression(QStringLiteral("https://doi\\.org/10\\.\\d{4,}/\\S+$"))),
                 qPrintable(line));
    }
    // If the pattern matched no line, the loop would check nothing, so some articles must have
    // been found.
    QVERIFY(articles >= 2);
}

void ShippedContentTest::tableOfContentsPagesAscend()
{
    // Cells are read by index below without checking the row size; exampleTable() is the test that
    // checks for the two columns.
    const QList<QStringList> rows = tableRows(readBytes(pathOf("Example/Table Of Contents")));
    QVERIFY(rows.size() >= 3);
    // The unnumbered front matter comes first; a subsection, indented, may share the page of the
    // entry above it, a section never.
    int previous = 0;
    int frontMatter = 0;
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const QString row = rows.at(r).join(QLatin1Char('|'));
        if (rows.at(r).at(1).isEmpty()) {
            // previous stays 0 until the first numbered entry, so any other value means that an
            // entry without a page comes too late.
            QVERIFY2(previous == 0, qPrintable(QStringLiteral("unnumbered after page 1: ") + row));
            ++frontMatter;
            continue;
        }
        const int page = rows.at(r).at(1).toInt();
        const bool subsection = rows.at(r).at(0).startsWith(QLatin1Char(' '));
        // A subsection also needs a numbered entry before it. The pages 1, indented 1, indented 2,
        // 3 pass; a section on page 2 after an indented 2 fails. A page that isn't a number
        // converts to 0 and fails in both cases.
        QVERIFY2(subsection ? page >= previous && previous > 0 : page > previous, qPrintable(row));
        previous = page;
    }
    QVERIFY(frontMatter > 0);
    // Row 0 heads the columns and the front matter fills the rows up to frontMatter, so the next
    // row is the first numbered one. It must be page 1; the loop only makes sure that the numbers
    // rise.
    QCOMPARE(rows.at(1 + frontMatter).at(1), QStringLiteral("1"));
}

void ShippedContentTest::userFileShipsEmpty_data()
{
    QTest::addColumn<QString>("path");
    for (const Background &entry : backgrounds)
        QTest::newRow(entry.command) << pathOf(entry.folder) + QStringLiteral("/Editable");
    // The notes file belongs to no background folder, so its row is added by hand.
    QTest::newRow("ShowNotes") << pathOf(notesPath);
}

void ShippedContentTest::userFileShipsEmpty()
{
    QFETCH(QString, path);
    const QFileInfo info(path);
    // A file that doesn't exist also has size 0, so the size proves something only after this
    // check.
    QVERIFY2(info.isFile(), qPrintable(path));
    QCOMPARE(info.size(), 0);
}

void ShippedContentTest::runTimeFolderShipsEmpty_data()
{
    QTest::addColumn<QString>("path");
    for (const char *folder : runTimeFolders)
        QTest::newRow(folder) << pathOf(folder);
}

void ShippedContentTest::runTimeFolderShipsEmpty()
{
    QFETCH(QString, path);
    const QDir folder(path);
    // Checked first so that a folder that is absent isn't mistaken for an empty one.
    QVERIFY2(folder.exists(), qPrintable(path));
    // Hidden and system entries are not in the default filter. With them named here, even a hidden
    // placeholder file fails the test.
    QVERIFY(folder.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

void ShippedContentTest::treeHoldsOnlyMappedFiles()
{
    // Built from the same tables as the other tests, so a new command needs only its table entry.
    // The paths are relative with forward slashes, the form that relativeFilePath() returns.
    QSet<QString> expected;
    for (const ComponentText &entry : componentTexts)
        expected << QString::fromUtf8(entry.kind) + QLatin1Char('/')
                + QString::fromUtf8(entry.component);
    for (const Background &entry : backgrounds) {
        expected << QString::fromUtf8(entry.folder) + QStringLiteral("/Static");
        expected << QString::fromUtf8(entry.folder) + QStringLiteral("/Editable");
    }
    for (const ExampleTable &entry : exampleTables)
        expected << QString::fromUtf8(entry.path);
    expected << QString::fromUtf8(notesPath);

    const QDir root(contentDir);
    QSet<QString> found;
    // Only files are listed, so the empty run-time folders don't turn up as extras. Hidden files
    // do, so one left behind by a desktop or an editor is reported as unmapped.
    QDirIterator it(
        contentDir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << root.relativeFilePath(it.next());

    // subtract() changes the set it is called on, so each difference works on a copy. Names are
    // compared with their case: on a file system that ignores case, a wrongly cased file still
    // passes QFile::exists(), but here it shows up as both unmapped and missing.
    const QStringList extra = QSet<QString>(found).subtract(expected).values();
    const QStringList missing = QSet<QString>(expected).subtract(found).values();
    QVERIFY2(extra.isEmpty(),
             qPrintable(QStringLiteral("unmapped: ") + extra.join(QStringLiteral(", "))));
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("missing: ") + missing.join(QStringLiteral(", "))));
}

// Runs the tests without creating an application object, which is enough because they only read
// files and compare text and need no event loop.
QTEST_APPLESS_MAIN(ShippedContentTest)

#include "tst_shippedcontent.moc"
