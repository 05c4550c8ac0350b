#pragma once

#include "PartSummary.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The summaries of palette entries, each read again only once its file has
// changed, so that the overview opens without reading every part anew.
class PartCache
{
public:
    PartSummary summary(const QString &name, const QString &file, const DocumentLimit &limit);
    // The part of a proposal an entry's name stands for, or -1.
    int partOf(const QString &name);
    // The files' limits, read from the settings again only once the
    // settings file has changed.
    QList<DocumentLimit> limits(const QStringList &files, const QString &settingsFile);

private:
    struct Kept
    {
        QDateTime changed;
        qint64 size = -1;
        PartSummary summary;
    };

    QHash<QString, Kept> m_kept;
    QHash<QString, int> m_parts;
    QStringList m_limitFiles;
    QList<DocumentLimit> m_limits;
    QDateTime m_settingsChanged;
    qint64 m_settingsSize = -1;
};
