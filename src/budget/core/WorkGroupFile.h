#pragma once

#include "kit/core/TextFormat.h"

#include <QList>
#include <QString>
#include <QStringList>

// The work group table and its file: one record per table row, the six cell
// texts joined by TABs, every record followed by a NUL, no line ends.
class WorkGroupFile
{
public:
    static constexpr int columnCount = 6;
    static constexpr int rowCount = 20;

    struct Contents
    {
        // Always rowCount rows of columnCount texts.
        QList<QStringList> rows;
        // Always rowCount texts: what a record holds past its sixth field
        // (from the TAB that ends it), kept for the write.
        QStringList beyond;
        // Records beyond the table's last row, kept as read (NULs included)
        // so that saving the table does not throw them away.
        QString overflow;
        // The file's encoding, so that saving does not change its bytes.
        TextFormat format;
        // The bytes read, which a table left unchanged writes back.
        QByteArray bytes;
    };

    static Contents emptyContents();
    static Contents parse(const QString &text);
    // Rows up to the last one holding any text, each with what it held past
    // its sixth field; the overflow goes after a full table when it holds
    // any text itself.
    static QString compose(const QList<QStringList> &rows,
                           const QString &overflow = QString(),
                           const QStringList &beyond = QStringList());
    // TAB and NUL would split the record; a TAB becomes a space, a NUL goes.
    static QString fieldText(const QString &cellText);

    // "Data Files/Work Group/Work Group" in the user's folder; empty when
    // that folder cannot be found.
    static QString path(const QString &userFolder);
    // A missing file reads as the empty table.
    static bool read(const QString &path, Contents *contents, QString *error);
    // Creates a missing "Work Group" folder, then replaces the file atomically.
    static bool write(const QString &path,
                      const QString &text,
                      QString *error,
                      const TextFormat &format = TextFormat());
    static bool writeBytes(const QString &path, const QByteArray &bytes, QString *error);

private:
    static bool makeFolder(const QString &path, QString *error);
    static QStringList recordFields(QStringView record, QString *beyond);
    static bool holdsText(QStringView text);
};
