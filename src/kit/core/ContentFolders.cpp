/*
 * Decides which folders hold "Data Files" and turns a folder and name into a path to read or
 * write. locate picks the pair; reading then tries the user's side before the shipped one, while
 * writing knows the user's side alone. Equal folders mean portable use, where the fallback and the
 * mirroring of folders have nothing to do.
 */
#include "ContentFolders.h"

#include "ContentMap.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

const QString dataFiles = QStringLiteral("Data Files");

QString contentFolder(const QString &holder)
{
    return holder + QLatin1Char('/') + dataFiles;
}

} // namespace

ContentFolders::ContentFolders(const QString &programFolder)
    : ContentFolders(programFolder, programFolder)
{
}

ContentFolders::ContentFolders(const QString &userFolder, const QString &shippedFolder)
    : m_user(userFolder)
    , m_shipped(shippedFolder)
{
}

ContentFolders ContentFolders::locate(const QString &programFolder,
                                      const QString &shippedRelative,
                                      const QString &userData)
{
    const QFileInfo beside(contentFolder(programFolder));
    if (beside.isDir() && beside.isWritable())
        return ContentFolders(programFolder);
    // With the program in /opt/app/bin, "../share/app" gives /opt/app/share/app.
    const QString installed = QDir::cleanPath(programFolder + QLatin1Char('/') + shippedRelative);
    // A read-only "Data Files" beside the program is shipped content too.
    const bool useBeside = beside.isDir() && !QFileInfo(contentFolder(installed)).isDir();
    return ContentFolders(userData, useBeside ? programFolder : installed);
}

bool ContentFolders::exists() const
{
    return (!m_user.isEmpty() && QFileInfo(m_user).isDir())
        || (!m_shipped.isEmpty() && QFileInfo(m_shipped).isDir());
}

QString ContentFolders::readPath(const QString &folder, const QString &name) const
{
    const QString own = writePath(folder, name);
    // In portable use both paths are the same, so a second look would find nothing new.
    if (isPortable() || QFileInfo::exists(own))
        return own;
    const QString shipped = ContentMap::contentPath(m_shipped, folder, name);
    return QFileInfo::exists(shipped) ? shipped : own;
}

QString ContentFolders::writePath(const QString &folder, const QString &name) const
{
    return ContentMap::contentPath(m_user, folder, name);
}

bool ContentFolders::holds(const QString &path) const
{
    // The closing slash keeps a neighbour such as "Data Files 2" from matching, and cleaning the
    // path folds "..", so "Data Files/../x" counts as outside.
    const QString inside = QDir::cleanPath(contentFolder(m_user)) + QLatin1Char('/');
    return !m_user.isEmpty() && QDir::cleanPath(path).startsWith(inside);
}

bool ContentFolders::prepareUserFolder(QString *error) const
{
    if (isPortable())
        return true;
    const QString own = contentFolder(m_user);
    QDir ownDir(own);
    // Makes the folder itself with any missing parents, and succeeds when it is there already.
    if (!ownDir.mkpath(QStringLiteral("."))) {
        *error = QStringLiteral("The folder \u201C%1\u201D could not be created.")
                     .arg(QDir::toNativeSeparators(own));
        return false;
    }
    const QDir shipped(contentFolder(m_shipped));
    // Links are not followed: nothing outside the shipped folder is mirrored.
    QDirIterator it(shipped.path(),
                    QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileInfo().isSymLink())
            continue;
        // A shipped "Data Files/Background/Project" becomes "Background/Project", which is then
        // made under the user's folder.
        const QString relative = shipped.relativeFilePath(it.filePath());
        if (!ownDir.mkpath(relative)) {
            *error = QStringLiteral("The folder \u201C%1\u201D could not be created.")
                         .arg(QDir::toNativeSeparators(ownDir.filePath(relative)));
            // Folders made so far stay, and a later call passes over them.
            return false;
        }
    }
    return true;
}
