/*
 * Packs named byte arrays into a zip archive held in memory. The constructor opens the archive,
 * add() writes one file at a time, and finish() closes it and returns the bytes, so it must come
 * last. m_ok carries a failure forward: once it is false, further adds do nothing and finish()
 * reports the error.
 */
#include "ZipPackage.h"

#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

ZipPackage::ZipPackage()
    : m_buffer(&m_bytes)
    , m_zip(&m_buffer)
{
    m_ok = m_zip.open(QuaZip::mdCreate);
}

void ZipPackage::add(const QString &name, const QByteArray &bytes, bool stored)
{
    if (!m_ok)
        return;
    QuaZipFile file(&m_zip);
    // The fastest packing: the files are text, and most of the time is the zipping.
    m_ok = file.open(QIODevice::WriteOnly,
                     QuaZipNewInfo(name),
                     nullptr,
                     0,
                     stored ? 0 : Z_DEFLATED,
                     stored ? 0 : Z_BEST_SPEED)
        && file.write(bytes) == bytes.size();
    file.close();
    m_ok = m_ok && file.getZipError() == 0;
}

QByteArray ZipPackage::finish(const QString &kind, QString *error)
{
    // Closing writes the zip's central directory, so it has to come before the error check and
    // before the bytes are returned.
    m_zip.close();
    if (!m_ok || m_zip.getZipError() != 0) {
        *error = QStringLiteral("the %1 package could not be made (%2)")
                     .arg(kind)
                     .arg(m_zip.getZipError());
        return {};
    }
    return m_bytes;
}
