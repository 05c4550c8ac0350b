#pragma once

#include <quazip/quazip.h>

#include <QBuffer>
#include <QByteArray>
#include <QString>

// A zipped package made in memory, file by file, as Word and OpenDocument
// files are: QuaZip does the zipping.
class ZipPackage
{
public:
    ZipPackage();

    // A stored file is put in unpacked (an OpenDocument's mimetype, first).
    void add(const QString &name, const QByteArray &bytes, bool stored = false);
    // The package's bytes; empty, with the reason, when a file could not be added.
    QByteArray finish(const QString &kind, QString *error);

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
    QuaZip m_zip;
    bool m_ok = false;
};
