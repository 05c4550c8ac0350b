#pragma once

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// Word and OpenDocument files read back by LibreOffice in headless mode, as
// a reviewer's word processor opens them. All files go in one run of it per
// format: starting it is what costs.
class OfficeFiles
{
public:
    // Converts every file to the format ("txt:Text (encoded):UTF8", "pdf")
    // beside the others in outFolder; false when LibreOffice failed.
    static bool convert(const QStringList &files, const QString &format, const QString &outFolder)
    {
        QTemporaryDir profile;
        QProcess office;
        QStringList arguments { QStringLiteral("-env:UserInstallation=file://") + profile.path(),
                                QStringLiteral("--headless"),
                                QStringLiteral("--norestore"),
                                QStringLiteral("--convert-to"),
                                format,
                                QStringLiteral("--outdir"),
                                outFolder };
        arguments << files;
        office.start(QStringLiteral("soffice"), arguments);
        return office.waitForFinished(180000) && office.exitCode() == 0;
    }

    // The converted file of a source: same name, the new suffix.
    static QString converted(const QString &source, const QString &outFolder, const char *suffix)
    {
        return QDir(outFolder).filePath(QFileInfo(source).completeBaseName() + QLatin1Char('.')
                                        + QLatin1String(suffix));
    }
};
