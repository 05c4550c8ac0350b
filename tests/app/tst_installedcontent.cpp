/*
 * Tests the installed layout, where texts are looked up in the user's folder first and in the
 * shipped one second, and everything is written to the user's. Each test ships a small tree, runs
 * the start-up and then works through menu commands, checking the files on both sides. The tree
 * must be in place before the start-up, which makes the user's folders after its pattern. Most
 * tests end by checking that no message was shown.
 */
#include "support/AppFixture.h"

#include "budget/workgroupWind.h"
#include "content/StaticTextWin.h"
#include "documents/ProposalPalette.h"
#include "documents/TextWindow.h"
#include "kit/EditFieldPlus.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

// The installed program: the shipped "Data Files" is read, the user's own
// folder is read first and takes every write.

namespace {

// Relative to a "Data Files" folder, so the same path names both the shipped worksheet and the
// user's copy.
const QString worksheet = QStringLiteral("Background/Organization/History/Editable");

// Takes the same relative paths as shippedFile(). Tests pass one path to both to see which side
// was read or written.
QString userFile(AppFixture &f, const QString &relative)
{
    return f.path(QStringLiteral("user/Data Files/") + relative);
}

QString shippedFile(AppFixture &f, const QString &relative)
{
    return f.path(QStringLiteral("shipped/Data Files/") + relative);
}

// A small shipped tree: texts, a starting worksheet and notes, empty folders.
void ship(AppFixture &f)
{
    // The texts use a bare carriage return as line end, which the windows must turn into a newline
    // when showing them.
    writeTestFile(shippedFile(f, QStringLiteral("Guideline/Cover Letter")),
                  "Cover Letter\rBe brief.");
    writeTestFile(shippedFile(f, QStringLiteral("Background/Organization/History/Static")),
                  "History\r");
    writeTestFile(shippedFile(f, worksheet), "Founded in ...");
    writeTestFile(shippedFile(f, QStringLiteral("Notes/Notes")), "Shipped notes.");
    // These folders hold no files, so they have to be made explicitly; writing a file would not
    // bring them about.
    for (const char *folder : { "Database", "Palette", "Work Group" })
        QVERIFY(QDir().mkpath(shippedFile(f, QString::fromLatin1(folder))));
}

// The whole start-up sequence, the splash closing by itself.
void startUp(AppFixture &f)
{
    // Call this only after the test's files are in place. It returns once the start-up document is
    // open, so commands chosen afterwards do not meet the splash.
    f.app().start();
    QTRY_VERIFY(f.app().documents().existingStartupDocument()->isOpen());
}

// Looks in the front window only and returns null if there is no window or it has no such field.
// Call it again after reopening, since the earlier pointer belongs to the closed window.
EditFieldPlus *editField(AppFixture &f)
{
    Window *window = f.app().windows().frontWindow();
    return window ? window->findChild<EditFieldPlus *>(QStringLiteral("EditTextField")) : nullptr;
}

} // namespace

class tst_InstalledContent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Includes folders that exist in the shipped tree only because a file lies in them, such as
    // Notes and Guideline.
    void startUpGivesTheUserTheShippedFoldersOnly()
    {
        AppFixture f(AppFixture::Layout::Installed);
        ship(f);
        startUp(f);
        for (const char *folder : { "Database",
                                    "Palette",
                                    "Work Group",
                                    "Notes",
                                    "Guideline",
                                    "Background/Organization/History" })
            QVERIFY2(QFileInfo(userFile(f, QString::fromLatin1(folder))).isDir(), folder);
        // Only folders are made, not copies of the files. An unedited text therefore still comes
        // from the shipped tree.
        QVERIFY(!QFileInfo::exists(userFile(f, QStringLiteral("Notes/Notes"))));
        QVERIFY(!QFileInfo::exists(userFile(f, worksheet)));
        QCOMPARE(f.desktop().messages, QStringList());
    }

    void shippedTextsAreFound()
    {
        AppFixture f(AppFixture::Layout::Installed);
        ship(f);
        startUp(f);
        QVERIFY(f.choose(QStringLiteral("CoverLetterGuideline")));
        auto *window = qobject_cast<StaticTextWin *>(f.app().windows().frontWindow());
        QVERIFY(window);
        // The shipped bytes hold a carriage return between the two lines; the field must show a
        // newline there.
        QCOMPARE(window->StaticTextField()->toPlainText(),
                 QStringLiteral("Cover Letter\nBe brief."));
    }

    // Qt Test pairs this with the test of the same name without _data and runs that once for each
    // row. The columns are the command, the file's relative path and its shipped text.
    void editableTextsStartShippedAndAreSavedAsTheUsers_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("shipped");
        QTest::newRow("worksheet") << "OrganizationHistory" << worksheet << "Founded in ...";
        QTest::newRow("notes") << "ShowNotes"
                               << "Notes/Notes"
                               << "Shipped notes.";
    }

    void editableTextsStartShippedAndAreSavedAsTheUsers()
    {
        QFETCH(QString, command);
        QFETCH(QString, file);
        QFETCH(QString, shipped);
        AppFixture f(AppFixture::Layout::Installed);
        ship(f);
        startUp(f);

        QVERIFY(f.choose(command));
        EditFieldPlus *field = editField(f);
        QVERIFY(field);
        QCOMPARE(field->toPlainText(), shipped);
        field->setPlainText(QStringLiteral("Ours since 1994."));
        // Closing the window is what saves the text; no save command is chosen.
        QVERIFY(f.choose(QStringLiteral("FileClose")));
        QCOMPARE(readTestFile(userFile(f, file)), QByteArray("Ours since 1994."));
        // The shipped file must still hold its first bytes, so a later reader without a copy of
        // their own sees the original text.
        QCOMPARE(readTestFile(shippedFile(f, file)), shipped.toUtf8());

        // From now on the user's text is the one read.
        QVERIFY(f.choose(command));
        // Fetched anew, because the command has opened the window again after the close.
        field = editField(f);
        QVERIFY(field);
        QCOMPARE(field->toPlainText(), QStringLiteral("Ours since 1994."));
        QCOMPARE(f.desktop().messages, QStringList());
    }

    void paletteDatabasesAndWorkGroupAreTheUsers()
    {
        AppFixture f(AppFixture::Layout::Installed);
        ship(f);
        // Written before the start-up, so the list is checked as the palette first fills it.
        writeTestFile(userFile(f, QStringLiteral("Palette/Cover Letter")), "Dear friends");
        writeTestFile(shippedFile(f, QStringLiteral("Palette/Shipped Entry")), "not listed");
        startUp(f);
        QListWidget *list = f.app().documents().proposalPalette()->paletteListbox();
        // Unlike the texts, the palette does not fall back on the shipped folder: of the two
        // entries, only the user's one is listed.
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QStringLiteral("Cover Letter"));

        // The file to import lies outside both trees, so finding it under Database proves that it
        // was copied there.
        QTemporaryDir sources;
        const QString source = sources.filePath(QStringLiteral("Donors"));
        writeTestFile(source, "Kresge\r\n");
        // Queued before the command, which asks for the file while it runs.
        f.desktop().openAnswers << source;
        QVERIFY(f.choose(QStringLiteral("ImportTextFile")));
        // The bytes must arrive unchanged, including the two-character line end.
        QCOMPARE(readTestFile(userFile(f, QStringLiteral("Database/Donors"))),
                 QByteArray("Kresge\r\n"));
        QVERIFY(!QFileInfo::exists(shippedFile(f, QStringLiteral("Database/Donors"))));

        QVERIFY(f.choose(QStringLiteral("WorkGroupCollaborators")));
        QVERIFY(qobject_cast<workgroupWind *>(f.app().windows().frontWindow()));
        QVERIFY(f.choose(QStringLiteral("FileClose")));
        // Nothing was typed, yet closing the window writes its file, and only on the user's side.
        QVERIFY(QFileInfo::exists(userFile(f, QStringLiteral("Work Group/Work Group"))));
        QVERIFY(!QFileInfo::exists(shippedFile(f, QStringLiteral("Work Group/Work Group"))));
        QCOMPARE(f.desktop().messages, QStringList());
    }

    // Said at start, before a note typed in could not be saved.
    void userFolderThatCannotBeMadeIsReported()
    {
        AppFixture f(AppFixture::Layout::Installed);
        ship(f);
        // A plain file named "user" stands where the folder should be, so "user/Data Files" cannot
        // be made. It has to be there before the start-up.
        writeTestFile(f.path(QStringLiteral("user")), "a file in the way");
        startUp(f);
        // One message in all, not one for each folder that could not be made.
        QCOMPARE(f.desktop().messages.size(), 1);
        // The message shows the path in the platform's own style, so the expected text is
        // converted in the same way.
        const QString folder = QDir::toNativeSeparators(f.path(QStringLiteral("user/Data Files")));
        QVERIFY2(f.desktop().messages.first().contains(folder),
                 qPrintable(f.desktop().messages.first()));
        // The failure is reported but does not stop the start-up: the document still opens.
        QVERIFY(f.app().documents().existingStartupDocument()->isOpen());
    }
};

QTEST_MAIN(tst_InstalledContent)
#include "tst_installedcontent.moc"
