/*
 * Checks the installed tree from outside and from within: files, desktop entry and icons are read
 * where the install step put them, the installed executable is started as its own process, and
 * then the application is built inside the test on the same folders. QTest runs the slots in the
 * order they are declared, and they share one prefix and one home. That order counts: the start of
 * the real program expects no note of the user's yet, the last slot writes one, and it ends by
 * uninstalling the prefix the earlier slots read.
 */
#include "InstallTools.h"
#include "app/App.h"
#include "app/MainFrame.h"
#include "content/EditTextWin.h"
#include "content/StaticTextWin.h"
#include "documents/TextWindow.h"
#include "kit/EditFieldPlus.h"
#include "kit/WindowManager.h"
#include "kit/core/TextCoding.h"
#include "support/ScriptedDesktop.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

// Installs the built tree into a temporary prefix, as make install does, and
// runs the installed program with a temporary home.
class tst_Install : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_prefix;
    QString m_home;

    QString installed(const QString &relative) const
    {
        return m_prefix + QLatin1Char('/') + relative;
    }
    // Spells out where Qt's AppDataLocation leads on Linux with the HOME, application name and
    // empty organization name set in initTestCase; Palette becomes .local/share/Tessaly/Data
    // Files/Palette below the temporary home.
    QString userFile(const QString &relative) const
    {
        return m_home + QStringLiteral("/.local/share/Tessaly/Data Files/") + relative;
    }

    // A failing check here marks the running test as failed but returns from this helper alone, so
    // the caller still goes on to its next line.
    void install()
    {
        QString output;
        QVERIFY2(runTool(QStringLiteral(TESSALY_CMAKE),
                         { QStringLiteral("--install"),
                           QStringLiteral(TESSALY_BUILD_DIR),
                           QStringLiteral("--prefix"),
                           m_prefix },
                         &output),
                 qPrintable(output));
    }

    void uninstall()
    {
        QString output;
        // CMake needs the definition before -P, or the script would not see PREFIX. Each list
        // element reaches the program as one argument without a shell, so the blank in the prefix
        // needs no quoting.
        QVERIFY2(runTool(QStringLiteral(TESSALY_CMAKE),
                         { QStringLiteral("-DPREFIX=") + m_prefix,
                           QStringLiteral("-P"),
                           QStringLiteral(TESSALY_BUILD_DIR "/desktop/uninstall.cmake") },
                         &output),
                 qPrintable(output));
    }

    QString desktopEntry() const
    {
        return installed(QStringLiteral("share/applications/" TESSALY_APP_ID ".desktop"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Home folders may have blanks; the desktop entry must quote them.
        m_prefix = m_dir.filePath(QStringLiteral("a prefix"));
        m_home = m_dir.filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(m_home));
        // The user's folder as the installed program finds it.
        qputenv("HOME", QFile::encodeName(m_home));
        // A value inherited from the session would win over HOME and send the user's files out of
        // the temporary home.
        qunsetenv("XDG_DATA_HOME");
        QCoreApplication::setApplicationName(QStringLiteral("Tessaly"));
        // An organization name would add a folder level between share and Tessaly.
        QCoreApplication::setOrganizationName(QString());
        install();
    }

    void everythingIsInItsPlace()
    {
        QVERIFY(QFileInfo(installed(QStringLiteral("bin/tessaly"))).isExecutable());
        // Both lists are sorted and relative, so a missing file and an extra one fail alike.
        // Folders without files show up in neither, which is why Palette is looked for separately.
        QCOMPARE(filesBelow(installed(QStringLiteral("share/tessaly/Data Files"))),
                 filesBelow(builtContent()));
        QVERIFY(QFileInfo(installed(QStringLiteral("share/tessaly/Data Files/Palette"))).isDir());
        QVERIFY(QFileInfo::exists(desktopEntry()));
        QVERIFY(QFileInfo::exists(
            installed(QStringLiteral("share/metainfo/" TESSALY_APP_ID ".metainfo.xml"))));
    }

    void desktopEntryStartsTheInstalledProgram()
    {
        QFile entry(desktopEntry());
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'));
        // The whole line must match, quotes included: for the prefix /tmp/x/a prefix it is
        // Exec="/tmp/x/a prefix/bin/tessaly" %F. Without the quotes the blank would end the
        // program's path at /tmp/x/a.
        QVERIFY2(
            lines.contains(
                QStringLiteral("Exec=\"%1\" %F").arg(installed(QStringLiteral("bin/tessaly")))),
            qPrintable(lines.join(QLatin1Char('\n'))));
        QVERIFY(lines.contains(QStringLiteral("Icon=" TESSALY_APP_ID)));
    }

    // QTest calls this before the test of the same name and after initTestCase, so the paths in
    // the rows already hold the prefix.
    void validatorsAcceptTheDesktopEntryAndTheMetainfo_data()
    {
        QTest::addColumn<QString>("validator");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("desktop-file-validate")
            << "desktop-file-validate" << QStringList { desktopEntry() };
        QTest::newRow("appstreamcli")
            << "appstreamcli"
            << QStringList { "validate",
                             "--no-net",
                             installed(QStringLiteral("share/metainfo/" TESSALY_APP_ID
                                                      ".metainfo.xml")) };
    }

    void validatorsAcceptTheDesktopEntryAndTheMetainfo()
    {
        QFETCH(QString, validator);
        QFETCH(QStringList, arguments);
        const QString program = QStandardPaths::findExecutable(validator);
        QVERIFY2(!program.isEmpty(), qPrintable(validator + " is missing: run make test-deps"));
        QString output;
        QVERIFY2(runTool(program, arguments, &output), qPrintable(output));
        // desktop-file-validate passes warnings with exit status 0.
        QVERIFY2(!output.contains(QStringLiteral("warning:")), qPrintable(output));
    }

    void iconsShowTheSplashFigureOnAClearGround()
    {
        const QImage png(
            installed(QStringLiteral("share/icons/hicolor/256x256/apps/" TESSALY_APP_ID ".png")));
        QCOMPARE(png.size(), QSize(256, 256));
        QVERIFY(png.hasAlphaChannel());
        // The corner must be fully clear and the centre fully opaque; a picture with a solid
        // ground fails at the corner.
        QCOMPARE(qAlpha(png.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(png.pixel(128, 128)), 255);

        QSvgRenderer svg(
            installed(QStringLiteral("share/icons/hicolor/scalable/apps/" TESSALY_APP_ID ".svg")));
        QVERIFY(svg.isValid());
        QCOMPARE(svg.viewBox(), QRect(0, 0, 256, 256));
        QImage drawn(256, 256, QImage::Format_ARGB32);
        // A new QImage has undefined pixels, so without this the corner's alpha could be anything.
        drawn.fill(Qt::transparent);
        {
            QPainter p(&drawn);
            svg.render(&p);
        }
        QCOMPARE(qAlpha(drawn.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(drawn.pixel(128, 128)), 255);
    }

    // The real executable, offscreen: it makes the user's folder in the
    // temporary home, and nothing beside itself.
    void installedProgramStartsWithTheUsersFolder()
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(installed(QStringLiteral("bin/tessaly")), {});
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
        // The wait also ends when the program exits, so a crash at start is not waited out for 60
        // seconds; the next check then tells the two ends apart.
        QTRY_VERIFY_WITH_TIMEOUT(
            QFileInfo(userFile(QStringLiteral("Background/Project/Realism"))).isDir()
                || program.state() != QProcess::Running,
            60000);
        QCOMPARE(program.state(), QProcess::Running);
        program.kill();
        program.waitForFinished();
        QVERIFY(QFileInfo(userFile(QStringLiteral("Palette"))).isDir());
        // The start alone must not put a Notes file into the user's folder; the last test makes it
        // by writing a note.
        QVERIFY(!QFileInfo::exists(userFile(QStringLiteral("Notes/Notes"))));
        QVERIFY(!QFileInfo::exists(installed(QStringLiteral("bin/Data Files"))));
    }

    // The installed layout as the program finds it from its own folder.
    void noteWrittenIsTheUsersAndOutlivesReinstallAndUninstall()
    {
        const QString shippedNotes
            = installed(QStringLiteral("share/tessaly/Data Files/Notes/Notes"));
        // Read before the application runs, to compare byte for byte once the note is written.
        const QByteArray shipped = readTestFile(shippedNotes);
        {
            // The application is gone at the end of this block, so the checks after it read what
            // is on disk, not what a live object holds.
            ScriptedDesktop desktop;
            App app(desktop,
                    ContentFolders::locate(
                        installed(QStringLiteral("bin")),
                        QStringLiteral(TESSALY_SHIPPED_CONTENT),
                        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
            app.mainFrame()->show();
            app.start();
            QTRY_VERIFY(app.documents().existingStartupDocument()->isOpen());

            QVERIFY(app.dispatch(QStringLiteral("CoverLetterGuideline")));
            auto *guideline = qobject_cast<StaticTextWin *>(app.windows().frontWindow());
            QVERIFY(guideline);
            const QString text = TextCoding::decodeMacRoman(readTestFile(
                installed(QStringLiteral("share/tessaly/Data Files/Guideline/Cover Letter"))));
            QVERIFY(!text.isEmpty());
            // The file's text is split at carriage returns while toPlainText gives line feeds, so
            // only the part before the first return is compared: for A, return, B that is A.
            QVERIFY(guideline->StaticTextField()->toPlainText().startsWith(
                text.section(QLatin1Char('\r'), 0, 0)));

            QVERIFY(app.dispatch(QStringLiteral("ShowNotes")));
            auto *notes = qobject_cast<EditTextWin *>(app.windows().frontWindow());
            QVERIFY(notes);
            notes->EditTextField()->setPlainText(QStringLiteral("Call the Kresge Foundation."));
            QVERIFY(app.dispatch(QStringLiteral("FileClose")));
            QCOMPARE(desktop.messages, QStringList());
        }
        const QByteArray note("Call the Kresge Foundation.");
        QCOMPARE(readTestFile(userFile(QStringLiteral("Notes/Notes"))), note);
        QCOMPARE(readTestFile(shippedNotes), shipped);

        install();
        QCOMPARE(readTestFile(userFile(QStringLiteral("Notes/Notes"))), note);

        uninstall();
        // The listing covers hidden files but no folders, so the next line checks that the folder
        // itself is gone.
        QCOMPARE(filesBelow(m_prefix), QStringList());
        QVERIFY(!QFileInfo::exists(installed(QStringLiteral("share/tessaly"))));
        QCOMPARE(readTestFile(userFile(QStringLiteral("Notes/Notes"))), note);
        QVERIFY(QFileInfo(userFile(QStringLiteral("Palette"))).isDir());
    }
};

QTEST_MAIN(tst_Install)
#include "tst_install.moc"
