/*
 * Finds, creates and deletes the folders that hold the user's proposals. No list is kept in
 * memory: each lookup reads the disk, and a folder's name serves as the proposal's key. Deleting
 * is the careful part: remove first checks that the folder really lies in "Proposals" and holds
 * nothing foreign, and only then deletes entries, details file and folders, in that order. A
 * failure on the way stops it with the proposal's folder still there.
 */
#include "ProposalList.h"

#include "kit/core/FolderEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString proposalsName = QStringLiteral("Proposals");

QString quoted(const QString &text)
{
    return QStringLiteral("\u201C%1\u201D").arg(text);
}

} // namespace

ProposalList::ProposalList(const QString &userFolder)
    : m_dataFiles(userFolder + QStringLiteral("/Data Files"))
{
}

QString ProposalList::proposalsFolder() const
{
    return m_dataFiles + QLatin1Char('/') + proposalsName;
}

ProposalList::Proposal ProposalList::first() const
{
    return { QString(), m_dataFiles };
}

QList<ProposalList::Proposal> ProposalList::all() const
{
    QList<Proposal> proposals { first() };
    const QDir folder(proposalsFolder());
    // Hidden folders are listed too, and a missing "Proposals" folder simply gives no names.
    for (const QString &name :
         folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden,
                          QDir::Name | QDir::IgnoreCase))
        proposals.append({ name, folder.filePath(name) });
    return proposals;
}

ProposalList::Proposal ProposalList::find(const QString &key) const
{
    // A key whose folder has since been deleted or renamed also ends at the first proposal, so
    // callers get a usable one in each case.
    if (!key.isEmpty()) {
        for (const Proposal &proposal : all()) {
            if (proposal.key == key)
                return proposal;
        }
    }
    return first();
}

QString ProposalList::folderNameFor(const QString &title)
{
    QString name;
    // simplified() has already turned line breaks and tabs into single spaces; otherwise isPrint
    // would drop them and join the words on either side.
    for (const QChar c : title.simplified()) {
        if (c != QLatin1Char('/') && c != QLatin1Char('\\') && c.isPrint())
            name.append(c);
    }
    // A leading dot would hide the folder, and a title of ".." would name the parent; that one
    // ends up empty here and becomes "Proposal".
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    name = name.trimmed().left(80);
    return name.isEmpty() ? QStringLiteral("Proposal") : name;
}

bool ProposalList::create(const QString &title, Proposal *made, QString *error) const
{
    const QString base = folderNameFor(title);
    QDir folder(proposalsFolder());
    QString name = base;
    // A broken link does not exist to QFileInfo but still occupies the name, so it is tested
    // apart. With "Water" taken the next tries are "Water 2" and "Water 3".
    for (int n = 2;
         QFileInfo(folder.filePath(name)).exists() || QFileInfo(folder.filePath(name)).isSymLink();
         ++n)
        name = QStringLiteral("%1 %2").arg(base).arg(n);
    const Proposal proposal { name, folder.filePath(name) };
    // mkpath makes the missing parents as well, so this one call creates "Proposals", the
    // proposal's folder and its palette.
    if (!QDir().mkpath(proposal.paletteFolder())) {
        *error = QStringLiteral("The folder %1 for the new proposal could not be made: the "
                                "folder \u201C%2\u201D is missing or read-only.")
                     .arg(quoted(name), QDir::toNativeSeparators(proposalsFolder()));
        return false;
    }
    *made = proposal;
    return true;
}

bool ProposalList::isOwnFolder(const Proposal &proposal) const
{
    // The folder must be a real folder directly inside "Proposals".
    const QFileInfo info(proposal.folder);
    if (proposal.isFirst() || info.isSymLink() || !info.isDir())
        return false;
    // Canonical paths have their links resolved, so the comparison holds even when "Data Files" is
    // itself reached through a link. The path is empty when "Proposals" does not exist.
    const QString inside = QDir(proposalsFolder()).canonicalPath();
    return !inside.isEmpty() && QFileInfo(info.canonicalFilePath()).path() == inside
        && info.fileName() == proposal.key;
}

QStringList ProposalList::entries(const Proposal &proposal) const
{
    return FolderEntry::list(proposal.paletteFolder(), true);
}

QString ProposalList::foreignItem(const Proposal &proposal)
{
    // System makes the listing include broken links and special files, which would otherwise be
    // overlooked and block the removal of the folder halfway.
    const QDir::Filters all = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    const QStringList own { QStringLiteral("Palette"),
                            QStringLiteral("Proposal.json"),
                            QStringLiteral("Proposal.json.damaged") };
    for (const QString &name : QDir(proposal.folder).entryList(all)) {
        if (!own.contains(name))
            return name;
    }
    const QString palette = QDir::cleanPath(proposal.paletteFolder());
    // What a linked palette shows lies elsewhere and is not going to be deleted, so it is not
    // examined.
    if (QFileInfo(palette).isSymLink())
        return {};
    for (const QFileInfo &item : QDir(palette).entryInfoList(all)) {
        // A real subfolder is foreign, but a link to a folder counts as an entry, since only the
        // link would go.
        if (item.isDir() && !item.isSymLink())
            return QStringLiteral("Palette/") + item.fileName();
    }
    return {};
}

bool ProposalList::remove(const Proposal &proposal, QString *error) const
{
    if (!isOwnFolder(proposal)) {
        *error = proposal.isFirst()
            ? QStringLiteral("The first proposal holds the palette of \u201CData Files\u201D and "
                             "is never deleted.")
            : QStringLiteral("The proposal's folder %1 is not a folder of its own in "
                             "\u201CProposals\u201D, so nothing was deleted.")
                  .arg(quoted(QDir::toNativeSeparators(proposal.folder)));
        return false;
    }
    // Checked before the first deletion, so a refusal here leaves the proposal complete.
    const QString foreign = foreignItem(proposal);
    if (!foreign.isEmpty()) {
        *error = QStringLiteral("The proposal was not deleted: its folder holds %1, which is "
                                "not one of its palette entries. Move it elsewhere first.")
                     .arg(quoted(foreign));
        return false;
    }
    const QString palette = proposal.paletteFolder();
    // cleanPath takes off the trailing slash, with which the path would stand for the folder the
    // link points to instead of the link.
    const QFileInfo paletteInfo(QDir::cleanPath(palette));
    if (paletteInfo.isSymLink()) {
        // A palette that is a link to elsewhere: only the link goes.
        QFile::remove(QDir::cleanPath(palette));
    } else {
        const QStringList names = QDir(palette).entryList(QDir::AllEntries | QDir::NoDotAndDotDot
                                                          | QDir::Hidden | QDir::System);
        for (const QString &name : names) {
            // Stopping at the first failure keeps the details file and the folder, so the proposal
            // is still listed and can be removed again.
            if (!FolderEntry::remove(palette, name, error))
                return false;
        }
    }
    const QString details = proposal.detailsFile();
    if ((QFileInfo::exists(details) || QFileInfo(details).isSymLink()) && !QFile::remove(details)) {
        *error = QStringLiteral("The details file %1 could not be deleted.")
                     .arg(quoted(QDir::toNativeSeparators(details)));
        return false;
    }
    // The result is not checked: a copy that stays behind makes the rmdir of the proposal's folder
    // fail, which is reported.
    QFile::remove(details + QStringLiteral(".damaged"));
    QDir folder(proposal.folder);
    // rmdir takes only empty folders, so a file that arrived since the check is kept. The palette
    // is gone already if it was a link.
    if ((QFileInfo::exists(palette) && !folder.rmdir(QStringLiteral("Palette")))
        || !QDir(proposalsFolder()).rmdir(proposal.key)) {
        *error = QStringLiteral("The folder %1 was kept: it still holds files other than the "
                                "proposal's own.")
                     .arg(quoted(QDir::toNativeSeparators(proposal.folder)));
        return false;
    }
    return true;
}
