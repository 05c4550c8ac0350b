#include "TextFile.h"

#include "TextCoding.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool TextFile::readBytes(const QString &path, QByteArray *bytes, QString *error)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("The file \u201C%1\u201D could not be opened: %2.")
                     .arg(name, file.errorString());
        return false;
    }
    if (file.size() > maximumSize) {
        *error = QStringLiteral("The file \u201C%1\u201D is too large to open (more than %2 MB).")
                     .arg(name)
                     .arg(maximumSize / (1024 * 1024));
        return false;
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("The file \u201C%1\u201D could not be read: %2.")
                     .arg(name, file.errorString());
        return false;
    }
    return true;
}

bool TextFile::read(const QString &path, QString *text, QString *error)
{
    QByteArray bytes;
    if (!readBytes(path, &bytes, error))
        return false;
    *text = TextCoding::decodeUserText(bytes);
    return true;
}

bool TextFile::writeBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    const QString name = QFileInfo(path).fileName();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("The file \u201C%1\u201D could not be saved: %2.")
                     .arg(name, file.errorString());
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("The file \u201C%1\u201D could not be saved: %2.")
                     .arg(name, file.errorString());
        return false;
    }
    return true;
}

bool TextFile::write(const QString &path, const QString &text, QString *error)
{
    return writeBytes(path, TextCoding::encodeUserText(text), error);
}
