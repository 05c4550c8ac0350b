/*
 * Runs each kind of save into the faults that apply to it and checks three things: the target is
 * as it was, the user was told, and the window does not pass for saved. Run holds one kind:
 * prepare() opens what the save needs, save() gives the command, unsavedProblem() looks at the
 * window afterwards. The order is fixed, as the fault is set up between prepare() and save(). Some
 * saves run in a forked child, which drops root's rights or takes a signal without ending the test
 * program, and reports by its exit code.
 */
#include "support/AppFixture.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"

#include "app/MainFrame.h"
#include "budget/spreadSheetWind.h"
#include "budget/workgroupWind.h"
#include "content/EditTextWin.h"
#include "documents/LimitDialog.h"
#include "documents/ProposalPalette.h"
#include "documents/TextWindow.h"
#include "grid/spreadSheet.h"
#include "grid/ssField.h"
#include "kit/EditFieldPlus.h"
#include "kit/core/Globals.h"
#include "kit/core/UserSettings.h"

#include <QApplication>
#include <QDir>
#include <QSpinBox>
#include <QTest>

#include <optional>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Every kind of save against every way a folder can refuse a file: the old
// file stays whole, the user is told, and the window does not count as saved.

namespace {

enum class Fault {
    ReadOnlyFolder,
    MissingFolder,
    FullDisk,
    FolderInPlace,
    // The file itself may be written, so it is written in place.
    ReadOnlyFolderFullDisk,
    // Another program wrote the file after it was opened; the user cancels
    // the question whether to write over it.
    ChangedByAnotherProgram,
};

struct Kind
{
    QString target; // relative to the program folder; none for the settings
    QByteArray old; // the target's content before the save
};

const QHash<QString, Kind> &kinds()
{
    // A kind added to the tests has to stand here too: the lookup on this const table gives an
    // empty Kind for an unknown name, and an empty target means the settings file. The work group
    // row gives its length of 9, three letters, five TABs and a NUL, because the NUL would be left
    // out otherwise.
    static const QHash<QString, Kind> table {
        { "document", { "Saved/Letter", "Dear Ms. Ortega,\r\n" } },
        { "palette copy", { "Data Files/Palette/Letter", "The old entry" } },
        { "budget", { "Saved/Budget", ":Rent\t:1200\t:\t:\t:\t:\r\n" } },
        { "export", { "Saved/Export", "Rent\t1200\t\t\t\t\r\n" } },
        { "work group", { "Data Files/Work Group/Work Group", QByteArray("Ann\t\t\t\t\t\0", 9) } },
        { "notes", { "Data Files/Notes/Notes", "Call the foundation\r\n" } },
        { "database import", { "Data Files/Database/Donors", "Old Trust\r\n" } },
        // The settings file, in a home folder inside the test's own.
        { "limit", { {}, "[Spelling]\nPersonalWords=Ortega\n" } },
        { "assembly memory", { {}, "[Spelling]\nPersonalWords=Ortega\n" } },
    };
    return table;
}

class Run
{
public:
    Run(AppFixture &f, const QString &kind)
        : m_f(f)
        , m_kind(kind)
        , m_oldHome(qgetenv("HOME"))
    {
        // HOME is changed before fileName() is asked, so that the settings file lies in the test's
        // folder and the user's own is not touched. The old value was read in the initialiser
        // list, ahead of this.
        if (kinds()[kind].target.isEmpty()) {
            qputenv("HOME", QFile::encodeName(f.path(QStringLiteral("home"))));
            m_target = UserSettings::fileName();
        } else {
            m_target = f.path(kinds()[kind].target);
        }
    }
    ~Run() { qputenv("HOME", m_oldHome); }

    QString target() const { return m_target; }

    // Opens the window the save starts from and makes a change to save.
    void prepare()
    {
        // The target gets its old content before any window opens, since the document and budget
        // are read from it. For those two kinds a line below writes the same bytes again.
        writeTestFile(m_target, kinds()[m_kind].old);
        writeTestFile(m_f.path(QStringLiteral("Saved/Letter")), "Dear Ms. Ortega,\r\n");
        writeTestFile(m_f.path(QStringLiteral("Saved/Budget")), ":Rent\t:1200\t:\t:\t:\t:\r\n");
        writeTestFile(m_f.path(QStringLiteral("Sources/Donors")), "New Foundation\r\n");
        QVERIFY(QDir().mkpath(m_f.path(QStringLiteral("Data Files/Palette"))));
        QVERIFY(m_f.app().documents().proposalPalette());
        if (m_kind == QLatin1String("assembly memory"))
            writeTestFile(m_f.path(QStringLiteral("Data Files/Palette/Needs")), "Seniors wait\r\n");
        if (m_kind == QLatin1String("document") || m_kind == QLatin1String("palette copy")
            || m_kind == QLatin1String("limit")) {
            m_document = open<TextWindow>(QStringLiteral("Saved/Letter"));
            QVERIFY(m_document);
            QTest::keyClicks(m_document->textField(), QStringLiteral("More"));
        } else if (m_kind == QLatin1String("budget") || m_kind == QLatin1String("export")) {
            m_budget = open<spreadSheetWind>(QStringLiteral("Saved/Budget"));
            QVERIFY(m_budget);
            QApplication::setActiveWindow(m_f.app().mainFrame());
            // Typing needs an active window and a cell being edited, so both are made sure of
            // first; otherwise a lost key would look like a save that had nothing to do.
            QVERIFY(QTest::qWaitForWindowActive(m_f.app().mainFrame()));
            m_budget->canvas1()->setCellFocus(1, 2);
            QVERIFY(m_budget->canvas1()->editing());
            QTest::keyClicks(m_budget->canvas1()->boundField(), QStringLiteral("Travel"));
        } else if (m_kind == QLatin1String("work group")) {
            QVERIFY(m_f.choose(QStringLiteral("WorkGroupCollaborators")));
            m_window = m_f.app().windows().frontWindow();
        } else if (m_kind == QLatin1String("notes")) {
            QVERIFY(m_f.choose(QStringLiteral("ShowNotes")));
            auto *notes = qobject_cast<EditTextWin *>(m_f.app().windows().frontWindow());
            QVERIFY(notes);
            notes->EditTextField()->insertPlainText(QStringLiteral("Ask about deadlines "));
            m_window = notes;
        }
    }

    // Runs the save; the program's own dialogs answer as a user would.
    void save()
    {
        Globals::dialogResult.clear();
        // The order of the branches matters. The limit kind has a document open as well, so it is
        // asked for before the bare m_document, which then can only mean palette copy; in the same
        // way the bare m_budget means export. What is left with no window at all is the database
        // import.
        if (m_document && m_kind == QLatin1String("document")) {
            m_f.choose(QStringLiteral("FileSave"));
        } else if (m_kind == QLatin1String("limit")) {
            m_f.desktop().modalAnswers << QStringLiteral("OK");
            m_f.desktop().modalInput = [](QDialog *dialog) {
                qobject_cast<LimitDialog *>(dialog)->countField()->setValue(250);
            };
            m_f.choose(QStringLiteral("FileSetLimit"));
        } else if (m_kind == QLatin1String("assembly memory")) {
            m_f.desktop().modalAnswers << QStringLiteral("Assemble");
            m_f.choose(QStringLiteral("FileAssemble"));
        } else if (m_document) {
            m_f.desktop().modalAnswers << QStringLiteral("Save") << QStringLiteral("Replace");
            m_f.choose(QStringLiteral("FileSaveToPalette"));
        } else if (m_budget && m_kind == QLatin1String("budget")) {
            m_budget->bringToFront();
            m_f.choose(QStringLiteral("FileSave"));
        } else if (m_budget) {
            m_f.desktop().saveAnswers << m_target;
            m_budget->bringToFront();
            m_f.choose(QStringLiteral("FileExport"));
        } else if (m_window) {
            // Closing is the save here: a window that let itself be closed would have given up its
            // text, so the result is kept for unsavedProblem().
            m_closed = m_window->requestClose();
        } else {
            m_f.desktop().openAnswers << m_f.path(QStringLiteral("Sources/Donors"));
            m_f.choose(QStringLiteral("ImportTextFile"));
        }
    }

    // Empty when the window still shows the change as unsaved.
    QString unsavedProblem() const
    {
        // Looks at the window only. For export, database import, limit and assembly memory there
        // is nothing to look at and the result is empty, so these rest on the file and the
        // message.
        if (m_document && m_kind == QLatin1String("document")) {
            if (!m_document->isChanged())
                return QStringLiteral("the document counts as saved");
            if (m_document->title() != QLatin1String("Letter"))
                return QStringLiteral("the title became ") + m_document->title();
        }
        if (m_document && m_kind == QLatin1String("palette copy")
            && !m_document->paletteFile().isEmpty())
            return QStringLiteral("the document is linked to a palette file not written");
        if (m_budget && m_kind == QLatin1String("budget") && !m_budget->isChanged())
            return QStringLiteral("the budget counts as saved");
        if (m_window && m_closed)
            return QStringLiteral("the window closed without its text saved");
        return {};
    }

private:
    template<class W> W *open(const QString &relative)
    {
        m_f.desktop().openAnswers << m_f.path(relative);
        m_f.choose(QStringLiteral("FileOpen"));
        return qobject_cast<W *>(m_f.app().windows().frontWindow());
    }

    AppFixture &m_f;
    QString m_kind;
    QByteArray m_oldHome;
    QString m_target;
    TextWindow *m_document = nullptr;
    spreadSheetWind *m_budget = nullptr;
    Window *m_window = nullptr;
    bool m_closed = false;
};

QByteArray stateOf(const QString &path)
{
    // The two marks let one comparison cover a target that is a folder or not there at all,
    // besides a file's bytes: a missing file has to stay missing.
    const QFileInfo info(path);
    if (info.isDir())
        return "<folder>";
    return info.exists() ? readTestFile(path) : QByteArray("<none>");
}

void setMode(const QString &path, mode_t mode)
{
    chmod(QFile::encodeName(path).constData(), mode);
}

} // namespace

Q_DECLARE_METATYPE(Fault)

class tst_SaveFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { Globals::dialogResult.clear(); }

    void nothingIsLostAndTheUserIsTold_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Fault>("fault");
        const QList<QPair<const char *, Fault>> faults {
            { "read-only folder", Fault::ReadOnlyFolder },
            { "missing folder", Fault::MissingFolder },
            { "full disk", Fault::FullDisk },
            { "folder in place of the file", Fault::FolderInPlace },
            { "read-only folder, writable file, full disk", Fault::ReadOnlyFolderFullDisk },
            { "changed by another program since opened", Fault::ChangedByAnotherProgram },
        };
        for (const char *kind : { "document",
                                  "palette copy",
                                  "budget",
                                  "export",
                                  "work group",
                                  "notes",
                                  "database import",
                                  "limit",
                                  "assembly memory" }) {
            // 9 kinds by 6 faults would be 54 rows; 3 drop out for a folder that is made again and
            // 7 for kinds whose target was not opened beforehand, which leaves 44.
            for (const auto &[name, fault] : faults) {
                // A missing "Work Group" or settings folder is made again,
                // so nothing fails.
                const bool madeAgain
                    = QByteArrayList { "work group", "limit", "assembly memory" }.contains(kind);
                if (madeAgain && fault == Fault::MissingFolder)
                    continue;
                const bool opened = QByteArrayList { "document", "budget" }.contains(kind);
                if (!opened && fault == Fault::ChangedByAnotherProgram)
                    continue;
                QTest::newRow(QByteArray(kind) + ", " + name) << QString::fromLatin1(kind) << fault;
            }
        }
    }

    void nothingIsLostAndTheUserIsTold()
    {
        QFETCH(QString, kind);
        QFETCH(Fault, fault);
        AppFixture f;
        Run run(f, kind);
        run.prepare();
        // A QVERIFY that fails inside prepare() only leaves prepare(), so the failure has to be
        // asked for here.
        if (QTest::currentTestFailed())
            return;
        const QString target = run.target();
        const QString folder = QFileInfo(target).path();
        switch (fault) {
        case Fault::ReadOnlyFolder:
            // Shuts both ways of saving: the file cannot be written in place, and the folder takes
            // no new file to put over it.
            setMode(target, 0444);
            setMode(folder, 0555);
            break;
        case Fault::ReadOnlyFolderFullDisk:
            // Here the folder takes no new file but the old one can be written in place, where the
            // size limit then stops the write. The old bytes have to be there afterwards all the
            // same.
            setMode(target, 0666);
            setMode(folder, 0555);
            break;
        case Fault::MissingFolder:
            QVERIFY(QDir(folder).removeRecursively());
            break;
        case Fault::FolderInPlace:
            QVERIFY(QFile::remove(target));
            QVERIFY(QDir().mkpath(target));
            break;
        case Fault::FullDisk:
            break;
        case Fault::ChangedByAnotherProgram:
            writeTestFile(target, "A colleague's version of the file\r\n");
            f.desktop().modalAnswers << QStringLiteral("Cancel");
            break;
        }
        // Read once the fault is in place, so for a changed file this is the colleague's text and
        // for a missing folder the mark for none: the save must leave that, not the content
        // prepare() wrote.
        const QByteArray before = stateOf(target);
        const int messagesBefore = int(f.desktop().messages.size());

        const bool full = fault == Fault::FullDisk || fault == Fault::ReadOnlyFolderFullDisk;
        const bool readOnly
            = fault == Fault::ReadOnlyFolder || fault == Fault::ReadOnlyFolderFullDisk;
        if (readOnly && geteuid() == 0) {
            // Root writes anywhere; the save runs as nobody in a child.
            setMode(f.folder(), 0755);
            // The child works on its own copy of the windows and messages, so what it saw comes
            // back as an exit code: 0 for all good, 1 for a check that failed, 2 if the rights
            // could not be dropped. The file on disk is the one thing the parent can check for
            // itself.
            const pid_t child = fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                // The group goes first, since setgid is refused once the user is no longer root.
                if (setgid(65534) != 0 || setuid(65534) != 0)
                    _exit(2);
                std::optional<FileSizeLimit> limit;
                if (full)
                    limit.emplace(2);
                run.save();
                const bool told = f.desktop().messages.size() > messagesBefore;
                _exit(told && run.unsavedProblem().isEmpty() && stateOf(target) == before ? 0 : 1);
            }
            int status = 0;
            QCOMPARE(waitpid(child, &status, 0), child);
            setMode(folder, 0755);
            QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0,
                     "the save as nobody lost the file, told nothing or counted as saved");
            QCOMPARE(stateOf(target), before);
            return;
        }

        if (full) {
            const FileSizeLimit limit(2);
            run.save();
        } else {
            run.save();
        }
        // Gives the folder its write permission back, so the files in it can be removed when the
        // test ends. For a missing folder the chmod fails, and its result is not looked at.
        setMode(folder, 0755);
        QCOMPARE(stateOf(target), before);
        // The question is what tells the user here, so no message is expected after it.
        if (fault == Fault::ChangedByAnotherProgram) {
            QVERIFY2(f.desktop().modalTitles.contains(u"File Changed"),
                     qPrintable(f.desktop().modalTitles.join(u',')));
            QCOMPARE(f.desktop().unexpectedDialogs, 0);
            QVERIFY2(run.unsavedProblem().isEmpty(), qPrintable(run.unsavedProblem()));
            return;
        }
        QVERIFY2(f.desktop().messages.size() > messagesBefore,
                 qPrintable(f.desktop().modalTitles.join(u',')));
        const QString message = f.desktop().messages.last();
        QVERIFY2(message.contains(QFileInfo(target).fileName()), qPrintable(message));
        QVERIFY2(run.unsavedProblem().isEmpty(), qPrintable(run.unsavedProblem()));
    }

    // The program's own disposition of the signal, not the test helper's:
    // a save past a file-size limit is told, and the program lives on.
    void fileSizeLimitAtTheSignalsDefaultIsTold()
    {
        // In a child because the signal, left at its default, would end the whole test program,
        // and because a lowered hard limit cannot be raised again without root's rights.
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // As at the program's start: the application object is made
            // with the signal at its default.
            std::signal(SIGXFSZ, SIG_DFL);
            int code = 1;
            {
                AppFixture f;
                Run run(f, QStringLiteral("document"));
                run.prepare();
                const QByteArray before = stateOf(run.target());
                const rlimit tiny { 2, 2 };
                setrlimit(RLIMIT_FSIZE, &tiny);
                run.save();
                // 3 when nothing was told, 4 when the document counts as saved or the file
                // changed; the number shows in the parent's failing comparison.
                if (f.desktop().messages.isEmpty())
                    code = 3;
                else if (!run.unsavedProblem().isEmpty() || stateOf(run.target()) != before)
                    code = 4;
                else
                    code = 0;
            }
            _exit(code);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY2(!WIFSIGNALED(status), "the signal ended the program");
        QCOMPARE(WEXITSTATUS(status), 0);
    }
};

QTEST_MAIN(tst_SaveFaults)
#include "tst_savefaults.moc"
