#include "kit/core/UserSettings.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

// A change of the settings is checked on a working copy before the file is
// replaced: a disk that fills while the copy is written leaves the old file
// whole and is told, wherever it cuts the copy.

namespace {

// Longer than the lock file the settings write beside their file, so that
// the copy is what the limit cuts.
const QByteArray oldSettings("[Limits]\n1\\path=/home/ann/Proposals/Needs Statement\n1\\count=250\n"
                             "1\\unit=words\n2\\path=/home/ann/Proposals/Budget Narrative\n"
                             "2\\count=1500\n2\\unit=characters\nsize=2\n");
const QByteArray lastLine("\nPersonalWords=Ortega\n");

void addWord(QSettings &settings)
{
    settings.setValue(QStringLiteral("Spelling/PersonalWords"), QStringLiteral("Ortega"));
}

enum Outcome { Changed = 10, Told = 20, ToldWithoutTheName = 30, CannotMount = 40 };

// In a forked child: adds the word to file and ends with what came of it.
[[noreturn]] void changeAndExit(const QString &file)
{
    QString told;
    if (UserSettings::change(file, addWord, &told))
        _exit(Changed);
    _exit(told.contains(file) ? Told : ToldWithoutTheName);
}

// The outcome the child ended with, or -1.
int outcomeOf(pid_t child)
{
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

class tst_UserSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aCopyCutShortIsTold_data()
    {
        QTest::addColumn<int>("cut");
        QTest::newRow("room for every byte") << 0;
        QTest::newRow("all but the closing line end") << 1;
        QTest::newRow("the last character of a value lost") << 2;
        QTest::newRow("the last line lost") << int(lastLine.size() - 1);
    }

    void aCopyCutShortIsTold()
    {
        QFETCH(int, cut);
        QTemporaryDir dir;
        const QString meantFile = dir.filePath(QStringLiteral("meant.ini"));
        const QString file = dir.filePath(QStringLiteral("Settings.ini"));
        writeTestFile(meantFile, oldSettings);
        writeTestFile(file, oldSettings);
        QString error;
        QVERIFY2(UserSettings::change(meantFile, addWord, &error), qPrintable(error));
        const QByteArray meant = readTestFile(meantFile);
        QVERIFY(meant.endsWith(lastLine));

        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            const FileSizeLimit limit(rlim_t(meant.size() - cut));
            changeAndExit(file);
        }
        QCOMPARE(outcomeOf(child), int(cut == 0 ? Changed : Told));
        QCOMPARE(readTestFile(file), cut == 0 ? meant : oldSettings);
    }

    // Written by hand, the file may lack its closing line end; a change
    // that leaves it as it is must not be taken for a copy cut short.
    void aFileWithoutItsClosingLineEnd_data()
    {
        QTest::addColumn<QString>("word");
        QTest::newRow("an edit that changes nothing") << QString();
        QTest::newRow("a new change") << "Okonkwo";
    }

    void aFileWithoutItsClosingLineEnd()
    {
        QFETCH(QString, word);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Settings.ini"));
        const QByteArray old = oldSettings + "[Spelling]\nPersonalWords=Ortega";
        writeTestFile(file, old);
        QString error;
        QVERIFY2(UserSettings::change(
                     file,
                     [&word](QSettings &settings) {
                         if (!word.isEmpty())
                             settings.setValue(QStringLiteral("Spelling/PersonalWords"), word);
                     },
                     &error),
                 qPrintable(error));
        UserSettings::read(file, [&word](const QSettings &settings) {
            QCOMPARE(settings.value(QStringLiteral("Spelling/PersonalWords")).toString(),
                     word.isEmpty() ? QStringLiteral("Ortega") : word);
        });
        if (word.isEmpty())
            QCOMPARE(readTestFile(file), old);
    }

    // The working copies are made in memory; a memory folder that is full
    // must not keep a disk with room from taking the change. Its own mount
    // of a full memory folder needs root and a namespace of its own.
    void aFullMemoryFolderLeavesTheDisk()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Settings.ini"));
        writeTestFile(file, oldSettings);
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            if (::unshare(CLONE_NEWNS) != 0
                || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
                || ::mount("tmpfs", "/dev/shm", "tmpfs", 0, "size=4k,nr_inodes=1") != 0)
                _exit(CannotMount);
            changeAndExit(file);
        }
        const int outcome = outcomeOf(child);
        if (outcome == CannotMount)
            QSKIP("no memory folder of its own can be mounted here (root only)");
        QCOMPARE(outcome, int(Changed));
        QVERIFY(readTestFile(file).endsWith(lastLine));
    }
};

QTEST_APPLESS_MAIN(tst_UserSettings)
#include "tst_usersettings.moc"
