/*
 * Makes the .deb once with CPack, then tests it without installing it: the list of contents, the
 * control fields and an unpacked copy are each obtained through dpkg-deb. The slots after
 * initTestCase depend on the package path it sets, not on one another.
 */
#include "InstallTools.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Builds the Debian package from the built tree, as make package does, and
// reads it back with dpkg-deb.
class tst_Package : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_package;

    // A failure is only a warning here. The callers fail on their own, as the lines or files they
    // look for are then missing.
    QString dpkgDeb(const QStringList &arguments)
    {
        QString output;
        if (!runTool(QStringLiteral("dpkg-deb"), arguments, &output))
            qWarning("%s", qPrintable(output));
        return output;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QString output;
        // CPack reads CPackConfig.cmake from its working folder, hence the build folder as the
        // last argument; -B sends the package to the temporary folder.
        QVERIFY2(
            runTool(
                QStringLiteral(TESSALY_CPACK),
                { QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), m_dir.path() },
                &output,
                QStringLiteral(TESSALY_BUILD_DIR)),
            qPrintable(output));
        QString architecture;
        QVERIFY2(runTool(QStringLiteral("dpkg"),
                         { QStringLiteral("--print-architecture") },
                         &architecture),
                 qPrintable(architecture));
        // runTool puts the command itself on the first line, so the answer is on the second: with
        // "dpkg --print-architecture" and then "amd64", section 1 is amd64.
        architecture = architecture.section(QLatin1Char('\n'), 1, 1).trimmed();
        m_package = m_dir.filePath(
            QStringLiteral("tessaly_" TESSALY_VERSION "_%1.deb").arg(architecture));
        QVERIFY2(QFileInfo::exists(m_package), qPrintable(output));
    }

    void holdsTheProgramItsContentAndItsDesktopFiles()
    {
        QStringList paths;
        // Takes the path after ./ from a listing line of mode, owner, size, date, time and path.
        // The command that runTool puts first does not match, as its third word is a path and not
        // a number.
        static const QRegularExpression line(
            QStringLiteral("^\\S+\\s+\\S+\\s+\\d+\\s+\\S+\\s+\\S+\\s+\\./(.*)$"));
        for (const QString &entry :
             dpkgDeb({ QStringLiteral("-c"), m_package }).split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch match = line.match(entry);
            if (match.hasMatch())
                paths.append(match.captured(1));
        }
        // Folders end in a slash in the listing, so Palette does here too.
        QStringList wanted {
            QStringLiteral("usr/bin/tessaly"),
            QStringLiteral("usr/share/applications/" TESSALY_APP_ID ".desktop"),
            QStringLiteral("usr/share/icons/hicolor/scalable/apps/" TESSALY_APP_ID ".svg"),
            QStringLiteral("usr/share/icons/hicolor/256x256/apps/" TESSALY_APP_ID ".png"),
            QStringLiteral("usr/share/metainfo/" TESSALY_APP_ID ".metainfo.xml"),
            QStringLiteral("usr/share/tessaly/Data Files/Palette/")
        };
        for (const QString &file : filesBelow(builtContent()))
            wanted.append(QStringLiteral("usr/share/tessaly/Data Files/") + file);
        for (const QString &path : wanted)
            QVERIFY2(paths.contains(path), qPrintable(path));
        // The package manager removes it; there is no list for make uninstall.
        QVERIFY(!paths.contains(QStringLiteral("usr/share/tessaly/installed-files.txt")));
    }

    void dependsOnTheQtRuntime()
    {
        const QString info = dpkgDeb({ QStringLiteral("-I"), m_package });
        // dpkg-deb indents the control fields by one blank; the line breaks around the text keep a
        // longer name such as tessaly-data from matching.
        QVERIFY2(info.contains(QStringLiteral("\n Package: tessaly\n")), qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("\n Version: " TESSALY_VERSION "\n")),
                 qPrintable(info));
        static const QRegularExpression dependsLine(QStringLiteral("\n Depends: ([^\n]*)"));
        // Without a Depends line the capture is empty and the first library check fails.
        const QString depends = dependsLine.match(info).captured(1);
        for (const char *library :
             { "libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6printsupport6" })
            QVERIFY2(depends.contains(QLatin1String(library)), qPrintable(depends));
    }

    void desktopEntryStartsTheSystemsProgram()
    {
        const QString root = m_dir.filePath(QStringLiteral("root"));
        // Unpacks the files without installing them, so it needs no root rights and runs no
        // package scripts.
        dpkgDeb({ QStringLiteral("-x"), m_package, root });
        QFile entry(root + QStringLiteral("/usr/share/applications/" TESSALY_APP_ID ".desktop"));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        QVERIFY(entry.readAll().contains("\nExec=\"/usr/bin/tessaly\" %F\n"));
    }
};

QTEST_GUILESS_MAIN(tst_Package)
#include "tst_package.moc"
