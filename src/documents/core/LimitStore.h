#pragma once

#include "DocumentLimit.h"

#include <QList>
#include <QString>
#include <QStringList>

// The limits of documents, kept in the user's settings under each file's
// canonical path, so that the document's own bytes stay the user's text.
class QSettings;

class LimitStore
{
public:
    explicit LimitStore(const QString &settingsFile);

    DocumentLimit limitFor(const QString &documentFile) const;
    // The limits of many files, with one reading of the settings.
    QList<DocumentLimit> limitsFor(const QStringList &documentFiles) const;
    // A limit of 0 removes the entry. False, with the message, when the
    // settings file could not be written; the old file is then whole.
    bool
    setLimit(const QString &documentFile, const DocumentLimit &limit, QString *error = nullptr);
    // Forgets the limits of files that no longer exist in a folder that
    // does; a missing folder may be a disk that is not mounted.
    bool prune();

    QString settingsFile() const { return m_settingsFile; }

private:
    static QString keyFor(const QString &documentFile);
    static DocumentLimit limitIn(const QSettings &settings, const QString &documentFile);

    QString m_settingsFile;
};
