#include "AssemblyOrder.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace {

bool containsAll(const QStringList &words, const QStringList &wanted)
{
    return !wanted.isEmpty() && std::all_of(wanted.begin(), wanted.end(), [&](const QString &word) {
        return words.contains(word);
    });
}

} // namespace

QStringList AssemblyOrder::significantWords(const QString &text)
{
    static const QRegularExpression nonWord(QStringLiteral("[^\\w]+"));
    static const QSet<QString> fillers { QStringLiteral("and"), QStringLiteral("of"),
                                         QStringLiteral("the"), QStringLiteral("a"),
                                         QStringLiteral("an"),  QStringLiteral("appendix") };
    QStringList words;
    for (QString word : text.toLower().split(nonWord, Qt::SkipEmptyParts)) {
        if (fillers.contains(word) || (word.size() == 1 && word.at(0).isLetter()))
            continue; // "Appendix B:" names a place, not a part
        // "Needs Statement" is the "Need Statement" of the table.
        if (word.size() > 3 && word.endsWith(QLatin1Char('s')))
            word.chop(1);
        words.append(word);
    }
    return words;
}

int AssemblyOrder::sectionOf(const QString &entry, const QStringList &sections)
{
    const QStringList entryWords = significantWords(entry);
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const QStringList sectionWords = significantWords(sections[i]);
        if (containsAll(sectionWords, entryWords) || containsAll(entryWords, sectionWords))
            return int(i);
    }
    return -1;
}

QStringList AssemblyOrder::defaultOrder(const QStringList &entries, const QStringList &sections)
{
    QList<std::pair<int, QString>> keyed;
    for (const QString &entry : entries) {
        const int section = sectionOf(entry, sections);
        keyed.append({ section < 0 ? int(sections.size()) : section, entry });
    }
    std::stable_sort(
        keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList order;
    for (const auto &[section, entry] : keyed)
        order.append(entry);
    return order;
}

QList<AssemblyOrder::Part> AssemblyOrder::restore(const QStringList &defaultOrder,
                                                  const QStringList &rememberedOrder,
                                                  const QStringList &unchecked)
{
    QList<Part> parts;
    for (const QString &name : rememberedOrder) {
        if (defaultOrder.contains(name))
            parts.append({ name, !unchecked.contains(name) });
    }
    for (const QString &name : defaultOrder) {
        if (!rememberedOrder.contains(name))
            parts.append({ name, true });
    }
    return parts;
}

QStringList AssemblyOrder::sectionsOfTable(const QString &tableText)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList sections;
    const QStringList lines = tableText.split(lineEnd, Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString section = lines[i].section(QLatin1Char('\t'), 0, 0).trimmed();
        if (!section.isEmpty())
            sections.append(section);
    }
    return sections;
}
