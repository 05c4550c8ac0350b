/*
 * Puts palette entries into the order of a proposal's parts by comparing the words of their names.
 * significantWords() reduces a name to comparable words, partOf() matches these with the parts
 * from the Components menu, and placeOf() turns the match into a sort key. proposalOrder() sorts
 * by that key, and restore() uses it to fit new entries into an order remembered from before.
 */
#include "AssemblyOrder.h"

#include "kit/core/MenuTable.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace {

// An empty list of wanted words counts as not contained. Otherwise a name without significant
// words, such as "Appendix B", would match the first part.
bool containsAll(const QStringList &words, const QStringList &wanted)
{
    return !wanted.isEmpty() && std::all_of(wanted.begin(), wanted.end(), [&](const QString &word) {
        return words.contains(word);
    });
}

// "Résumés" is the menu's "Resumes'".
QString withoutAccents(const QString &text)
{
    // Form D splits "é" into "e" and a combining mark, and dropping the mark leaves the plain
    // letter.
    QString plain;
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            plain.append(c);
    }
    return plain;
}

} // namespace

// Menu parts and entry names both pass through here, so a shortened word need not be good English,
// only the same on both sides. A single digit is kept as a word; a single letter is not.
QStringList AssemblyOrder::significantWords(const QString &text)
{
    static const QRegularExpression nonWord(QStringLiteral("[^\\w]+"));
    static const QSet<QString> fillers { QStringLiteral("and"), QStringLiteral("of"),
                                         QStringLiteral("the"), QStringLiteral("a"),
                                         QStringLiteral("an"),  QStringLiteral("appendix") };
    QStringList words;
    for (QString word : withoutAccents(text).toLower().split(nonWord, Qt::SkipEmptyParts)) {
        if (fillers.contains(word) || (word.size() == 1 && word.at(0).isLetter()))
            continue; // "Appendix B:" names a place, not a part
        // "Need Statement" is the menu's "Needs Statement".
        if (word.size() > 3 && word.endsWith(QLatin1Char('s')))
            word.chop(1);
        words.append(word);
    }
    return words;
}

QString AssemblyOrder::heading(const QString &entry)
{
    static const QRegularExpression extension(
        QStringLiteral("\\S\\s*(\\.[A-Za-z][A-Za-z0-9]{0,3})$"));
    const QRegularExpressionMatch match = extension.match(entry);
    if (!match.hasMatch())
        return entry;
    return entry.left(match.capturedStart(1)).trimmed();
}

QStringList AssemblyOrder::proposalParts()
{
    static const QStringList parts = MenuTable::componentParts();
    return parts;
}

// The match works both ways: the entry may have fewer words than the part or more, so "Budget
// Summary" can match "Budget". The first matching part in menu order wins.
int AssemblyOrder::partOf(const QString &entry)
{
    static const QList<QStringList> partWords = [] {
        QList<QStringList> words;
        for (const QString &part : proposalParts())
            words.append(significantWords(part));
        return words;
    }();
    const QStringList entryWords = significantWords(entry);
    for (qsizetype i = 0; i < partWords.size(); ++i) {
        if (containsAll(partWords[i], entryWords) || containsAll(entryWords, partWords[i]))
            return int(i);
    }
    return -1;
}

// Doubling the index leaves an odd key free before each part. Were the Budget at index 8, its key
// would be 16, and an entry that names no part would get 15, after the part with key 14. This
// needs a part spelled exactly "Budget": without it the key would be -3, ahead of all parts.
int AssemblyOrder::placeOf(const QString &entry)
{
    const int part = partOf(entry);
    if (part >= 0)
        return 2 * part;
    // A part of its own making is part of the body, which the budget closes.
    return 2 * int(proposalParts().indexOf(QStringLiteral("Budget"))) - 1;
}

QStringList AssemblyOrder::proposalOrder(const QStringList &entries)
{
    QList<std::pair<int, QString>> keyed;
    for (const QString &entry : entries)
        keyed.append({ placeOf(entry), entry });
    std::stable_sort(
        keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList order;
    for (const auto &[place, entry] : keyed)
        order.append(entry);
    return order;
}

QList<AssemblyOrder::Part> AssemblyOrder::restore(const QStringList &entries,
                                                  const QStringList &rememberedOrder,
                                                  const QStringList &unchecked)
{
    // Remembered entries that still exist come first, in the remembered order, so that the new
    // ones can be placed among them.
    QList<Part> parts;
    for (const QString &name : rememberedOrder) {
        if (entries.contains(name))
            parts.append({ name, !unchecked.contains(name) });
    }
    for (const QString &name : proposalOrder(entries)) {
        if (rememberedOrder.contains(name))
            continue;
        const int place = placeOf(name);
        // Among entries the writer moved, after the last that comes before it.
        qsizetype at = 0;
        // The search runs from the end, so it stops at the last entry whose place is not later.
        // With places 4, 10, 2 and a new entry of place 6, it stops at the 2 and inserts at index
        // 3. If none qualifies, the new entry goes to the front.
        for (qsizetype i = parts.size(); i > 0; --i) {
            if (placeOf(parts[i - 1].name) <= place) {
                at = i;
                break;
            }
        }
        parts.insert(at, { name, true });
    }
    return parts;
}
