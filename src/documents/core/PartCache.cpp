/*
 * Saves repeated work by keeping summaries by file, the limits of the last list of files, and the
 * part for each name. Summaries and limits are fetched again when a modification time or size
 * differs. A part depends on the name alone, so it is looked up once and kept.
 */
#include "PartCache.h"

#include "AssemblyOrder.h"
#include "LimitStore.h"

#include <QFileInfo>

PartSummary PartCache::summary(const QString &name, const QString &file, const DocumentLimit &limit)
{
    const QFileInfo info(file);
    // Time and size are taken before the file is read. If it changes in between, the old values
    // are kept and the next call reads it again.
    const QDateTime changed = info.lastModified();
    const qint64 size = info.size();
    auto kept = m_kept.find(file);
    // A summary with a problem is not reused: access to a file can be restored without changing
    // its time or size.
    if (kept == m_kept.end() || kept->changed != changed || kept->size != size
        || !kept->summary.problem.isEmpty()) {
        PartSummary fresh = PartSummary::of(name, file, limit);
        kept = m_kept.insert(file, { changed, size, fresh });
    }
    PartSummary summary = kept->summary;
    // The limit lives in the settings, not in the file.
    summary.name = name;
    summary.limit = limit;
    return summary;
}

QList<DocumentLimit> PartCache::limits(const QStringList &files, const QString &settingsFile)
{
    const QFileInfo settings(settingsFile);
    const QDateTime changed = settings.lastModified();
    // -1 tells a missing settings file from an empty one.
    const qint64 size = settings.exists() ? settings.size() : -1;
    if (files != m_limitFiles || changed != m_settingsChanged || size != m_settingsSize
        || m_limits.size() != files.size()) {
        m_limits = LimitStore(settingsFile).limitsFor(files);
        m_limitFiles = files;
        m_settingsChanged = changed;
        m_settingsSize = size;
    }
    return m_limits;
}

int PartCache::partOf(const QString &name)
{
    auto found = m_parts.constFind(name);
    if (found == m_parts.constEnd())
        found = m_parts.insert(name, AssemblyOrder::partOf(name));
    return *found;
}
