#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Which palette entries go into the assembled proposal, and in what order.
class AssemblyOrder
{
public:
    struct Part
    {
        QString name;
        bool checked = true;
        bool operator==(const Part &other) const = default;
    };

    // Entries that match a section of the example table of contents come in
    // the sections' order; the others follow in the order given.
    static QStringList defaultOrder(const QStringList &entries, const QStringList &sections);
    // The section an entry name matches, or -1.
    static int sectionOf(const QString &entry, const QStringList &sections);

    // The remembered order and choice, applied to the entries there are now:
    // gone ones are dropped, new ones follow in the default order, checked.
    static QList<Part> restore(const QStringList &defaultOrder,
                               const QStringList &rememberedOrder,
                               const QStringList &unchecked);

    // The section names of the example table's text: first cell of each row,
    // without the heading row.
    static QStringList sectionsOfTable(const QString &tableText);

private:
    static QStringList significantWords(const QString &text);
};
