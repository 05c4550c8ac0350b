#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Which palette entries go into the assembled proposal, and in what order:
// the order of a proposal's parts as the Components menu lists them.
class AssemblyOrder
{
public:
    struct Part
    {
        QString name;
        bool checked = true;
        bool operator==(const Part &other) const = default;
    };

    // Cover Letter, Title Page, Table of Contents, Executive Summary, ...,
    // Budget, Addenda, Bibliography.
    static QStringList proposalParts();
    // The part of a proposal an entry name stands for, or -1.
    static int partOf(const QString &entry);
    // Entries in the proposal's order; the ones that name no part come just
    // before the Budget; entries of one place keep the order given.
    static QStringList proposalOrder(const QStringList &entries);

    // The remembered order and choice, applied to the entries there are now:
    // gone ones are dropped, a new one goes in its place in the proposal,
    // after the last entry that comes before it there, and is checked.
    // The entry's name as the assembled proposal's heading: a trailing file
    // extension ("Needs Statement.txt") left off. An extension is one to
    // four letters or digits, the first a letter, after the last dot, with
    // something before it; "Dr. Smith", "v1.5 Budget" and "Appendix A.1"
    // keep their dots.
    static QString heading(const QString &entry);

    static QList<Part> restore(const QStringList &entries,
                               const QStringList &rememberedOrder,
                               const QStringList &unchecked);

private:
    // A sort key: twice the part's index, odd for entries that name none.
    static int placeOf(const QString &entry);
    static QStringList significantWords(const QString &text);
};
