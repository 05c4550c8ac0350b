#include "support/AppFixture.h"
#include "support/TestFiles.h"

#include "app/SingleInstance.h"
#include "documents/TextWindow.h"
#include "kit/core/Globals.h"

#include <QProcess>
#include <QTest>

#include <csignal>
#include <unistd.h>

// One program per "Data Files" folder: a second start hands its files to the
// first and ends; a lock left by a program that died does not stop the next.

namespace {

// The real program, run from a folder of its own with a writable "Data
// Files" beside it, so that it keeps its work there.
QString programIn(const QString &folder)
{
    const QString program = QDir(folder).filePath(QStringLiteral("tessaly"));
    QDir().mkpath(QDir(folder).filePath(QStringLiteral("Data Files")));
    // A hard link where the build allows it: the program is large.
    if (::link(TESSALY_BINARY, QFile::encodeName(program).constData()) != 0)
        QFile::copy(QStringLiteral(TESSALY_BINARY), program);
    return program;
}

QProcessEnvironment offscreen()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

} // namespace

class tst_SingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { Globals::dialogResult.clear(); }

    // The second start is the real program: it reaches the running one,
    // which opens its file, and ends at once.
    void aSecondStartHandsItsFilesOver()
    {
        QTemporaryDir dir(QStringLiteral(TESSALY_BUILD_FOLDER "/second-start-XXXXXX"));
        const QString program = programIn(dir.path());
        AppFixture f(dir.path());
        SingleInstance first(dir.path());
        QVERIFY(first.claim());
        connect(&first,
                &SingleInstance::filesHandedOver,
                &f.app().documents(),
                &DocumentsRegistrar::openFiles);
        const QString letter = f.path(QStringLiteral("Letter"));
        writeTestFile(letter, "Dear Ms. Ortega,");

        QProcess second;
        second.setProcessEnvironment(offscreen());
        second.start(program, { letter });
        QVERIFY(second.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 10000);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QTRY_VERIFY(f.app().documents().windowOnFile(letter));
        auto *document = qobject_cast<TextWindow *>(f.app().documents().windowOnFile(letter));
        QCOMPARE(document->text(), QStringLiteral("Dear Ms. Ortega,"));

        // Handed over again, the open window comes forward; nothing opens twice.
        f.app().documents().newDocument()->showWindow();
        const int windows = f.app().windows().windowCount();
        second.start(program, { letter });
        QVERIFY(second.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 10000);
        QCOMPARE(second.exitCode(), 0);
        QTRY_COMPARE(f.app().windows().frontWindow(), document);
        QCOMPARE(f.app().windows().windowCount(), windows);
    }

    // The real program holds the folder while it runs; killed, it leaves its
    // lock behind, and the next start takes it over.
    void aDeadProgramsLockIsTakenOver()
    {
        QTemporaryDir dir(QStringLiteral(TESSALY_BUILD_FOLDER "/stale-lock-XXXXXX"));
        const QString program = programIn(dir.path());
        QProcess running;
        running.setProcessEnvironment(offscreen());
        running.start(program, {});
        QVERIFY(running.waitForStarted());
        SingleInstance next(dir.path());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(next.lockPath()), 10000);
        QVERIFY(!next.claim());
        kill(pid_t(running.processId()), SIGKILL);
        QVERIFY(running.waitForFinished());
        QVERIFY(QFileInfo::exists(next.lockPath()));
        QVERIFY(next.claim());
        // This one now holds the folder.
        QVERIFY(!SingleInstance(dir.path()).claim());
    }

    void filesOnTheCommandLineOpenAtStart()
    {
        AppFixture f;
        const QString letter = f.path(QStringLiteral("Letter"));
        writeTestFile(letter, "Dear Ms. Ortega,");
        f.desktop().modalAnswers << ScriptedDesktop::waitUntilClosed;
        f.app().start({ letter, f.path(QStringLiteral("Missing")) });
        QTRY_VERIFY_WITH_TIMEOUT(f.app().documents().windowOnFile(letter), 10000);
        // A file that cannot be read is told, naming it.
        QCOMPARE(f.desktop().messages.size(), 1);
        QVERIFY(f.desktop().messages.first().contains(u"Missing"));
    }
};

QTEST_MAIN(tst_SingleInstance)
#include "tst_singleinstance.moc"
