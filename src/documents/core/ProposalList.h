#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The user's proposals and their folders. The first proposal is the one
// "Data Files" itself holds: its palette is "Data Files/Palette". Every other
// one is a folder of "Data Files/Proposals" with a "Palette" of its own. The
// details file lies beside the palette folder, never in it, since every item
// of a palette folder is an entry.
class ProposalList
{
public:
    struct Proposal
    {
        QString key; // the folder's name in "Proposals"; empty for the first
        QString folder; // holds "Palette" and the details file, no trailing slash

        bool isFirst() const { return key.isEmpty(); }
        QString paletteFolder() const { return folder + QStringLiteral("/Palette/"); }
        QString detailsFile() const { return folder + QStringLiteral("/Proposal.json"); }
        bool operator==(const Proposal &other) const = default;
    };

    // userFolder holds "Data Files".
    explicit ProposalList(const QString &userFolder);

    Proposal first() const;
    // The first, then the other proposals' folders by name; links are left out.
    QList<Proposal> all() const;
    // The proposal of that key, or the first when there is none.
    Proposal find(const QString &key) const;

    // A folder named after the title (made unique), with its palette folder.
    bool create(const QString &title, Proposal *made, QString *error) const;

    // The palette entries a removal would delete.
    QStringList entries(const Proposal &proposal) const;
    // Deletes the proposal's palette entries (a link as a link), its details
    // file and then its two folders. The first proposal is never removed,
    // and nothing outside the proposal's own folder is touched. What cannot
    // be deleted stays, and the reason names it.
    bool remove(const Proposal &proposal, QString *error) const;

    // A folder name for a title: what a file name cannot hold is left out.
    static QString folderNameFor(const QString &title);

private:
    QString proposalsFolder() const;
    bool isOwnFolder(const Proposal &proposal) const;
    // An item the proposal's folder holds that is not the proposal's own
    // (a file the user put there, a subfolder of the palette); empty if none.
    static QString foreignItem(const Proposal &proposal);

    QString m_dataFiles;
};
