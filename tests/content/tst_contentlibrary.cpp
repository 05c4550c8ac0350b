/*
 * Runs menu commands against files written into a test data folder and checks the windows, texts,
 * messages and saved bytes that result. Most tests follow one path: write the content files, build
 * or reuse an AppFixture, call choose() with a command name, then inspect the front window and the
 * messages collected by the scripted desktop. Files have to be in place before the command that
 * reads them is chosen. Read-only texts, tables, background worksheets and notes are covered both
 * when they open and when their files are missing or unreadable. For the two editable kinds the
 * tests also type text, close the window and compare the file byte for byte.
 */
#include "support/AppFixture.h"

#include "app/MainFrame.h"
#include "content/EditTextWin.h"
#include "content/SplitTextWindow.h"
#include "content/StaticTextWin.h"
#include "documents/TextWindow.h"
#include "kit/EditFieldPlus.h"
#include "kit/core/ContentMap.h"
#include "kit/core/TextCoding.h"
#include "support/TestFiles.h"
#include "tools/core/DBListModel.h"
#include "tools/databaseWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QTreeView>

namespace {

// Only builds the path and creates nothing. The folder may have several levels, such as
// Background/Project/Target Group, because it is pasted in unchanged between "Data Files/" and the
// file name.
QString contentFile(AppFixture &f, const QString &folder, const QString &name)
{
    return f.path(QStringLiteral("Data Files/") + folder + QLatin1Char('/') + name);
}

// Gives null both when no window is open and when the front window is of another class, so a
// QVERIFY on the result checks the window's kind as well as its presence.
template<class W> W *front(AppFixture &f)
{
    return qobject_cast<W *>(f.app().windows().frontWindow());
}

// A stretch of text with one character format. Positions count from the start of the document and
// a line break takes one place, so in "Heading\nBody text" the heading covers 0 to 6 and the body
// starts at 8.
struct Run
{
    int start;
    int length;
    bool bold;
    QColor colour;
};

// The character formats of the field, run by run.
QList<Run> runsOf(EditFieldPlus *field)
{
    // Line breaks belong to no fragment and an empty line has no fragments at all, so neither adds
    // a run. Text in one format still gives one run or more for each line that is not empty.
    QList<Run> runs;
    for (QTextBlock block = field->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            runs.append({ fragment.position(),
                          fragment.length(),
                          format.fontWeight() >= QFont::Bold,
                          format.foreground().color() });
        }
    }
    return runs;
}

} // namespace

// Qt Test calls a slot ending in _data first and then runs the slot of the same name once for each
// row. Tests that open windows build their own application inside the function, so windows,
// messages and files do not carry over from one row to the next.
class tst_ContentLibrary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyCommandOpensItsText_data()
    {
        QTest::addColumn<QString>("command");
        // The rows come from the content map itself, so a command added there is tested without a
        // change here, as long as its shape is handled in both switches below.
        for (const ContentItem &item : ContentMap::items())
            QTest::newRow(item.command.toUtf8().constData()) << item.command;
    }

    // Each command reads its own file(s) and opens its kind of window under its title.
    void everyCommandOpensItsText()
    {
        QFETCH(QString, command);
        const ContentItem *item = ContentMap::find(command);
        QVERIFY(item);
        AppFixture f;
        const QString folder = item->folder();
        // The command name is part of the text, so a command that opened another command's file
        // would show the wrong mark and fail.
        const QString mark = QStringLiteral("text of ") + command;
        // Writes just the files this shape reads. They must exist before the command is chosen, as
        // a missing text would bring up a message and fail the check for an empty message list.
        switch (item->shape) {
        case ContentItem::ReadOnlyText:
            // Byte A5 must come out as a bullet (U+2022) and each CR as a line break. The final CR
            // leaves an empty last line, which the comparison below includes.
            writeTestFile(contentFile(f, folder, item->component),
                          mark.toLatin1() + "\r\xA5 first point\r");
            break;
        case ContentItem::Table:
            // The first row has three fields and the second only two, so the checks cover a short
            // row as well as a field beyond the last column.
            writeTestFile(contentFile(f, folder, item->component),
                          mark.toLatin1() + "\tone\tsix\r\nBudget\t9\r\n");
            break;
        case ContentItem::Background:
            // The two halves of a background window are coded differently: the advice uses the
            // single byte D0 for an en dash, while the worksheet is UTF-8, where C3 A9 is one
            // accented e.
            writeTestFile(contentFile(f, folder, QStringLiteral("Static")),
                          "Advice \xD0 " + mark.toLatin1() + "\r");
            writeTestFile(contentFile(f, folder, QStringLiteral("Editable")),
                          "Mine: " + mark.toUtf8() + "\r\nCaf\xC3\xA9");
            break;
        case ContentItem::Notes:
            writeTestFile(contentFile(f, folder, QStringLiteral("Notes")), mark.toUtf8() + "\r\n");
            break;
        }

        QVERIFY(f.choose(command));
        Window *window = f.app().windows().frontWindow();
        QVERIFY(window);
        // The title is held by the window and shown by its frame, so both are compared; either
        // could be left behind if only one were set.
        QCOMPARE(window->title(), item->title());
        QCOMPARE(window->frame()->windowTitle(), item->title());
        QVERIFY(window->isOpen());
        QCOMPARE(f.desktop().messages, QStringList());

        switch (item->shape) {
        case ContentItem::ReadOnlyText: {
            auto *text = qobject_cast<StaticTextWin *>(window);
            QVERIFY(text);
            QCOMPARE(text->StaticTextField()->toPlainText(),
                     mark + QStringLiteral("\n\u2022 first point\n"));
            break;
        }
        case ContentItem::Table: {
            auto *list = qobject_cast<databaseWindow *>(window);
            QVERIFY(list);
            // BudgetExample is the one table with three columns. In the others the third field,
            // "six", has no column, and asking for cell (0, 2) must give an empty string.
            const int columns = command == QLatin1String("BudgetExample") ? 3 : 2;
            QCOMPARE(list->model()->columnCount(), columns);
            // Two lines were written, but the CRLF after the second one starts a further, empty
            // row, which makes three.
            QCOMPARE(list->model()->rowCount(), 3);
            QCOMPARE(list->model()->cell(0, 0), mark);
            QCOMPARE(list->model()->cell(0, 1), QStringLiteral("one"));
            QCOMPARE(list->model()->cell(0, 2), columns == 3 ? QStringLiteral("six") : QString());
            QCOMPARE(list->model()->cell(1, 1), QStringLiteral("9"));
            break;
        }
        case ContentItem::Background: {
            auto *split = qobject_cast<SplitTextWindow *>(window);
            QVERIFY(split);
            QCOMPARE(split->StaticTextField()->toPlainText(),
                     QStringLiteral("Advice \u2013 ") + mark + QLatin1Char('\n'));
            // modelText() gives the text with the line ends of the file, CRLF here, whereas
            // toPlainText() in the checks above shows each line end as a plain newline.
            QCOMPARE(split->EditTextField()->modelText(),
                     QStringLiteral("Mine: ") + mark + QStringLiteral("\r\nCaf\u00E9"));
            QCOMPARE(split->hidePath(), folder);
            break;
        }
        case ContentItem::Notes: {
            auto *notes = qobject_cast<EditTextWin *>(window);
            QVERIFY(notes);
            QCOMPARE(notes->EditTextField()->modelText(), mark + QStringLiteral("\r\n"));
            break;
        }
        }
    }

    void headingIsTheFirstLineInBoldBlue_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("headingLength"); // -1: no heading
        QTest::newRow("no line end: no heading")
            << QByteArray("One line only") << "One line only" << -1;
        // The heading length leaves out the line end: "Heading" is 7 characters, at positions 0 to
        // 6, and the body run starting at 8 must be plain.
        QTest::newRow("two lines") << QByteArray("Heading\rBody text") << "Heading\nBody text" << 7;
        QTest::newRow("bullet 165")
            << QByteArray("Points\r\xA5 one\r\xA5 two") << "Points\n\u2022 one\n\u2022 two" << 6;
        // An empty first line is a heading of length 0. No run can start before 0, so "Body",
        // which starts at 1, must be neither bold nor blue.
        QTest::newRow("empty first line") << QByteArray("\rBody") << "\nBody" << 0;
    }

    void headingIsTheFirstLineInBoldBlue()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QFETCH(int, headingLength);
        AppFixture f;
        writeTestFile(contentFile(f, QStringLiteral("Outline"), QStringLiteral("Timetable")),
                      bytes);
        QVERIFY(f.choose(QStringLiteral("TimetableOutline")));
        auto *window = front<StaticTextWin>(f);
        QVERIFY(window);
        EditFieldPlus *field = window->StaticTextField();
        QCOMPARE(field->toPlainText(), shown);
        QCOMPARE(field->font().family(), QStringLiteral("Arial"));
        QVERIFY(field->isReadOnly());
        // Filling and formatting the field must not leave the cursor at the end or the heading
        // selected; the reader starts at the top.
        QCOMPARE(field->textCursor().position(), 0);
        QVERIFY(!field->textCursor().hasSelection());

        const QColor blue(36, 59, 179);
        // With a heading length of -1 or 0 no run counts as heading, so all of them must be plain.
        // Otherwise bold and blue must go together, run by run.
        for (const Run &run : runsOf(field)) {
            const bool inHeading = run.start < headingLength;
            QCOMPARE(run.bold, inHeading);
            QCOMPARE(run.colour == blue, inHeading);
            // A heading run has to reach exactly to the end of the first line. This fails if the
            // format spills into the body, and also if the heading is split into several runs.
            if (inHeading)
                QCOMPARE(run.start + run.length, headingLength);
        }
    }

    // Laid out at a width it does not keep, a text would be laid out again
    // line by line when its window is shown.
    void contentTextArrivesAtTheFieldsFinalWidth()
    {
        AppFixture f;
        QString text = QStringLiteral("Heading");
        for (int i = 0; i < 200; ++i)
            text += QStringLiteral("\nA line of guidance long enough to wrap in the field, twice.");
        // The window is made directly instead of through a command, so that the listener can be
        // connected before the text goes in.
        auto *window = f.app().windows().adoptNew<StaticTextWin>(f.app().context());
        EditFieldPlus *field = window->StaticTextField();
        QList<int> widths;
        // Notes the width of the viewport at each insertion of text. A pure format change reports
        // as many characters removed as added, so making the heading bold and blue is not counted.
        QObject::connect(field->document(),
                         &QTextDocument::contentsChange,
                         field,
                         [&widths, field](int, int removed, int added) {
                             // The text itself, not the heading's format.
                             if (added > removed)
                                 widths.append(field->viewport()->width());
                         });
        window->setContent(text);
        window->showWindow();
        QApplication::processEvents();
        QCOMPARE(field->toPlainText(), text);
        // A list with a single entry proves two things: the text went in with one insertion, and
        // the field already had the width it still has after being shown.
        QCOMPARE(widths, QList<int> { field->viewport()->width() });
        // Keeps the test from passing with a field that stayed tiny from beginning to end, where
        // the widths would agree but mean nothing.
        QVERIFY(field->viewport()->width() > 300);
    }

    void sameTitleRaisesTheOpenWindow()
    {
        AppFixture f;
        writeTestFile(contentFile(f, QStringLiteral("Guideline"), QStringLiteral("Budget")),
                      "Budget\rText");
        const QString command = QStringLiteral("BudgetGuideline");

        // Alone on screen, a window is not looked up: a second copy opens.
        QVERIFY(f.choose(command));
        QVERIFY(f.choose(command));
        QCOMPARE(f.app().windows().windows().size(), 2);

        // With a document in front, the next choice does look for an open window by title. The
        // count goes from 2 to 3 through the document alone, and a guideline window comes forward.
        TextWindow *doc = f.app().documents().newDocument();
        doc->showWindow();
        QCOMPARE(f.app().windows().frontWindow(), doc);
        QVERIFY(f.choose(command));
        QCOMPARE(f.app().windows().windows().size(), 3);
        QVERIFY(front<StaticTextWin>(f));
        QCOMPARE(f.app().windows().frontWindow()->title(), QStringLiteral("Budget Guideline"));
    }

    void documentWithAContentTitleIsRaisedInstead()
    {
        AppFixture f;
        TextWindow *saved = f.app().documents().newDocument();
        // The lookup goes by title, not by kind of window, and the lower-case "notes" is enough to
        // match. The saved document therefore comes to the front in place of the notes.
        saved->setTitle(QStringLiteral("notes"));
        saved->showWindow();
        // A second window has to be in front of the titled one, since the lookup is skipped when a
        // window is alone on screen.
        f.app().documents().newDocument()->showWindow();
        QVERIFY(f.choose(QStringLiteral("ShowNotes")));
        QCOMPARE(f.app().windows().frontWindow(), saved);
        QCOMPARE(f.app().windows().windows().size(), 2);
    }

    void exampleTablesOpenAsLists()
    {
        AppFixture f;
        // No line end follows the last row, so this gives exactly two rows, unlike a file that
        // closes with CRLF.
        writeTestFile(contentFile(f, QStringLiteral("Example"), QStringLiteral("Budget")),
                      "Item\tRequested\tMatching\r\nRent\t1200\t0");
        writeTestFile(
            contentFile(f, QStringLiteral("Example"), QStringLiteral("Table Of Contents")),
            "Cover Letter\t1\rTitle Page\t2");
        f.app().documents().newDocument()->showWindow();

        QVERIFY(f.choose(QStringLiteral("BudgetExample")));
        auto *budget = front<databaseWindow>(f);
        QVERIFY(budget);
        QCOMPARE(budget->width(), 596);
        QCOMPARE(budget->model()->rowCount(), 2);
        // The cells of an example table must not offer themselves for dragging.
        QVERIFY(!(budget->model()->flags(budget->model()->index(0, 0)) & Qt::ItemIsDragEnabled));
        // Column widths are shares of the visible list width in whole numbers, rounded down: a
        // width of 575 would give 287 for the first column and 143 for the third. The
        // multiplication must come before the division, or the share would be 0.
        const int listWidth = budget->DBList()->viewport()->width();
        QCOMPARE(budget->DBList()->header()->sectionSize(0), listWidth * 50 / 100);
        QCOMPARE(budget->DBList()->header()->sectionSize(2), listWidth * 25 / 100);

        // Tables are not looked up: every choice opens a new list.
        QVERIFY(f.choose(QStringLiteral("TableOfContentsExample")));
        QVERIFY(f.choose(QStringLiteral("TableOfContentsExample")));
        // One document, one budget table and two copies of the contents table make four.
        QCOMPARE(f.app().windows().windows().size(), 4);
        auto *contents = front<databaseWindow>(f);
        QCOMPARE(contents->title(), QStringLiteral("Table of Contents Example"));
        QCOMPARE(contents->model()->rowCount(), 1); // CR alone ends no row
        // The row is split at tabs only, so the CR stays inside the second field, and the "2"
        // after the next tab falls beyond the two columns.
        QCOMPARE(contents->model()->cell(0, 1), QStringLiteral("1\rTitle Page"));
        QCOMPARE(contents->DBList()->header()->sectionSize(0),
                 contents->DBList()->viewport()->width() * 75 / 100);
    }

    void editableTextsAreWrittenOnEveryClose_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("existed");
        const QString history = QStringLiteral("Background/Organization/History/Editable");
        const QString budget = QStringLiteral("Background/Budget/Editable");
        const QString notes = QStringLiteral("Notes/Notes");
        QTest::newRow("background, Close")
            << "OrganizationHistory" << history << "FileClose" << true;
        QTest::newRow("background, close box") << "OrganizationHistory" << history << "box" << true;
        QTest::newRow("background, Quit") << "OrganizationHistory" << history << "Quit" << true;
        // Rows with existed set to false start without the editable file, though its folder is
        // there; closing the window must create it.
        QTest::newRow("budget background, created")
            << "BackgroundBudget" << budget << "FileClose" << false;
        QTest::newRow("notes, Close") << "ShowNotes" << notes << "FileClose" << true;
        QTest::newRow("notes, close box") << "ShowNotes" << notes << "box" << true;
        QTest::newRow("notes, Quit") << "ShowNotes" << notes << "Quit" << true;
        QTest::newRow("notes, created") << "ShowNotes" << notes << "Quit" << false;
    }

    void editableTextsAreWrittenOnEveryClose()
    {
        QFETCH(QString, command);
        QFETCH(QString, file);
        QFETCH(QString, how);
        QFETCH(bool, existed);
        AppFixture f;
        const QString path = f.path(QStringLiteral("Data Files/") + file);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        // Background windows report a missing advice text, which would spoil the empty message
        // list checked at the end. For the notes rows the file simply lies unused beside the
        // notes.
        writeTestFile(QFileInfo(path).path() + QStringLiteral("/Static"), "Advice\r");
        if (existed)
            writeTestFile(path, "Founded 1998.");

        QVERIFY(f.choose(command));
        Window *window = f.app().windows().frontWindow();
        QVERIFY(window);
        auto *field = window->findChild<EditFieldPlus *>(QStringLiteral("EditTextField"));
        QVERIFY(field);
        // Typed text goes in at the cursor, so it is moved to the end first; the expected bytes
        // are the old content followed by the new.
        field->moveCursor(QTextCursor::End);
        field->insertPlainText(QStringLiteral("\nCaf\u00E9 staff\t3"));

        // Becomes null when the window is deleted. The raw pointer may dangle after closing, so
        // from then on it is only compared with the list entries and not followed.
        QPointer<Window> guard(window);
        if (how == QLatin1String("FileClose"))
            QVERIFY(f.choose(QStringLiteral("FileClose")));
        else if (how == QLatin1String("box"))
            QVERIFY(window->frame()->close());
        else
            QVERIFY(f.app().quit());

        QVERIFY(!f.app().windows().windows().contains(window));
        // Deletion may wait for the event loop, so this check is retried while events are
        // processed rather than made once.
        QTRY_VERIFY(!guard); // the closed window is discarded
        const QByteArray before = existed ? QByteArray("Founded 1998.") : QByteArray();
        // The old content is plain ASCII without a line end, so nothing in it sets a style: the
        // typed newline is saved as CRLF and the accented e as UTF-8, C3 A9. A file that did not
        // exist starts with that CRLF.
        QCOMPARE(readTestFile(path), before + "\r\nCaf\xC3\xA9 staff\t3");
        QCOMPARE(f.desktop().messages, QStringList());
    }

    // A worksheet or the notes read in Windows-1252 with CR line ends are
    // written back so: untouched lines as they were, typed ones in the same
    // coding and style.
    void editableTextsKeepTheirCodingAndLineEnds_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file");
        QTest::newRow("worksheet") << "OrganizationHistory"
                                   << "Background/Organization/History/Editable";
        QTest::newRow("notes") << "ShowNotes"
                               << "Notes/Notes";
    }

    void editableTextsKeepTheirCodingAndLineEnds()
    {
        QFETCH(QString, command);
        QFETCH(QString, file);
        AppFixture f;
        const QString path = f.path(QStringLiteral("Data Files/") + file);
        writeTestFile(QFileInfo(path).path() + QStringLiteral("/Static"), "Advice\r");
        // E9 followed by a space is not valid UTF-8, which marks the file as Windows-1252. The
        // line ends are mixed on purpose: two CRs and a single LF between them.
        writeTestFile(path, "Caf\xe9 opened\rin 1998\nand grew\r");
        QVERIFY(f.choose(command));
        Window *window = f.app().windows().frontWindow();
        QVERIFY(window);
        auto *field = window->findChild<EditFieldPlus *>(QStringLiteral("EditTextField"));
        QVERIFY(field);
        field->moveCursor(QTextCursor::End);
        field->insertPlainText(QStringLiteral("\u2022 na\u00efve\n"));
        QVERIFY(window->requestClose());
        // The lone LF survives although CR is the prevailing style, and the typed newline becomes
        // CR. The bullet is saved as 95, its Windows-1252 code, not as the A5 used in the
        // read-only texts.
        QCOMPARE(readTestFile(path),
                 QByteArray("Caf\xe9 opened\rin 1998\nand grew\r\x95 na\xefve\r"));
    }

    void failedWriteKeepsTheWindowOpenOnce_data()
    {
        QTest::addColumn<bool>("byQuit");
        QTest::newRow("Close") << false;
        QTest::newRow("Quit") << true;
    }

    void failedWriteKeepsTheWindowOpenOnce()
    {
        QFETCH(bool, byQuit);
        AppFixture f;
        // No "Notes" folder: the notes cannot be written.
        QVERIFY(f.choose(QStringLiteral("ShowNotes")));
        auto *notes = front<EditTextWin>(f);
        QVERIFY(notes);
        notes->EditTextField()->insertPlainText(QStringLiteral("call the foundation"));
        // Both ways of closing return whether they went through, so the same checks serve for
        // Close and for Quit.
        auto close = [&] { return byQuit ? f.app().quit() : notes->requestClose(); };

        // The first attempt is refused and reported once, which leaves the user a chance to rescue
        // the text. The count of one also shows that opening the notes without a file gave no
        // message.
        QVERIFY(!close());
        QVERIFY(notes->isOpen());
        QCOMPARE(f.desktop().messages.size(), 1);
        QVERIFY2(f.desktop().messages.first().contains(QStringLiteral("Notes")),
                 qPrintable(f.desktop().messages.first()));

        // The second attempt goes through without another message and the text is given up;
        // otherwise a folder that cannot be written would keep the program from ever quitting. The
        // missing folder is not created along the way.
        QVERIFY(close());
        QVERIFY(!f.app().windows().windows().contains(notes));
        QCOMPARE(f.desktop().messages.size(), 1);
        QVERIFY(!QFileInfo::exists(f.path(QStringLiteral("Data Files/Notes"))));
    }

    void unreadableWorksheetIsLeftAlone()
    {
        AppFixture f;
        const QString folder = QStringLiteral("Data Files/Background/Project/Realism");
        writeTestFile(f.path(folder + QStringLiteral("/Static")), "Advice\r");
        // A folder where the worksheet should be: it exists but cannot be read.
        QVERIFY(QDir().mkpath(f.path(folder + QStringLiteral("/Editable/inside"))));
        QVERIFY(f.choose(QStringLiteral("ProjectRealism")));
        // An unreadable worksheet differs from a missing one: no window opens at all, because an
        // empty one would write over the existing content when closed.
        QCOMPARE(f.app().windows().windows().size(), 0);
        QCOMPARE(f.desktop().messages.size(), 1);
        QVERIFY(f.desktop().messages.first().contains(QStringLiteral("Project Realism")));
        QVERIFY(QFileInfo::exists(f.path(folder + QStringLiteral("/Editable/inside"))));
    }

    void missingContentIsReported_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("windows");
        QTest::newRow("read-only text") << "CoverLetterGuideline"
                                        << "Cover Letter Guideline" << 0;
        QTest::newRow("example table") << "BudgetExample"
                                       << "Budget Example" << 0;
        // The worksheet stays reachable although its advice is missing.
        QTest::newRow("background advice") << "ProjectSupport"
                                           << "Project Support advice" << 1;
    }

    void missingContentIsReported()
    {
        QFETCH(QString, command);
        QFETCH(QString, title);
        QFETCH(int, windows);
        AppFixture f;
        // No content files are written beforehand. The command still counts as handled, and the
        // failure shows only in the message and the number of windows.
        QVERIFY(f.choose(command));
        QCOMPARE(f.app().windows().windows().size(), windows);
        // A background window has neither of its files here, yet just one message appears: the
        // absent advice is reported, the absent worksheet is not.
        QCOMPARE(f.desktop().messages.size(), 1);
        QVERIFY2(f.desktop().messages.first().contains(title),
                 qPrintable(f.desktop().messages.first()));
    }

    void missingProgramFolderBeeps()
    {
        // The application is built by hand to give it a content folder that does not exist. The
        // desktop is declared first so that it outlives the application using it.
        ScriptedDesktop desktop;
        App app(desktop, ContentFolders(QStringLiteral("/nonexistent/tessaly")));
        QCOMPARE(app.content().getTextFile(QStringLiteral("Notes"), QStringLiteral("Notes")),
                 QString());
        QCOMPARE(desktop.beeps, 1);
        QVERIFY(app.dispatch(QStringLiteral("CoverLetterGuideline")));
        QVERIFY(app.dispatch(QStringLiteral("ShowNotes")));
        // One beep from the direct read and one from each command make three. A missing program
        // folder is signalled by sound alone, with no message and no window, and the commands
        // still count as handled.
        QCOMPARE(desktop.beeps, 3);
        QCOMPARE(app.windows().windows().size(), 0);
        QCOMPARE(desktop.messages, QStringList());
    }

    void windowsEnableTheirItems()
    {
        AppFixture f;
        writeTestFile(contentFile(f, QStringLiteral("Guideline"), QStringLiteral("Staffing")),
                      "Staff\rText");
        writeTestFile(contentFile(f,
                                  QStringLiteral("Background/Project/Target Group"),
                                  QStringLiteral("Static")),
                      "Who\r");

        QVERIFY(f.choose(QStringLiteral("StaffingGuideline")));
        QVERIFY(f.isEnabled(QStringLiteral("FileClose")));
        // A read-only text can be closed but offers neither fonts nor saving.
        QVERIFY(!f.isEnabled(QStringLiteral("fontMenu")));
        QVERIFY(!f.isEnabled(QStringLiteral("FileSave")));

        QVERIFY(f.choose(QStringLiteral("ProjectTarget")));
        auto *split = front<SplitTextWindow>(f);
        QVERIFY(split);
        // The background window turns on the format menus that were off for the guideline before
        // it. The name doubles as the failure text, to show which item was wrong.
        for (const char *name : { "FileClose", "fontMenu", "stylemenu", "StyleBold", "sizeMenu" })
            QVERIFY2(f.isEnabled(QString::fromLatin1(name)), name);
        QVERIFY(f.app().context().menu.isElementEnabled(QStringLiteral("SizeM"), 7));
        QVERIFY(!f.isEnabled(QStringLiteral("EditFind")));
        // Format items reach nobody while a background window is in front.
        split->EditTextField()->setPlainText(QStringLiteral("worksheet"));
        // Everything is selected so that a size or style that did get through would change visible
        // text and show up in the checks below.
        split->EditTextField()->selectAll();
        const QFont before = split->EditTextField()->font();
        QVERIFY(f.choose(QStringLiteral("SizeM"), 4));
        QVERIFY(f.choose(QStringLiteral("StyleBold")));
        QCOMPARE(split->EditTextField()->font(), before);
        const QList<Run> runs = runsOf(split->EditTextField());
        // A single run that is not bold shows that the style reached no part of the text, and a
        // point size of 0 means that no size was ever set on the characters.
        QCOMPARE(runs.size(), 1);
        QVERIFY(!runs.first().bold);
        QCOMPARE(split->EditTextField()->currentCharFormat().fontPointSize(), 0.0);
    }

    void tabKeyTypesATabOnlyInTheNotes_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("typed");
        QTest::newRow("notes accept tabs") << "ShowNotes"
                                           << "a\tb";
        QTest::newRow("worksheet passes the focus on") << "OrganizationAwards"
                                                       << "ab";
    }

    void tabKeyTypesATabOnlyInTheNotes()
    {
        QFETCH(QString, command);
        QFETCH(QString, typed);
        AppFixture f;
        // Only the worksheet row needs this advice text; the notes open without any file.
        writeTestFile(contentFile(f,
                                  QStringLiteral("Background/Organization/Awards"),
                                  QStringLiteral("Static")),
                      "Awards\r");
        QVERIFY(f.choose(command));
        Window *window = f.app().windows().frontWindow();
        QVERIFY(window);
        auto *field = window->findChild<EditFieldPlus *>(QStringLiteral("EditTextField"));
        QVERIFY(field);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A);
        QTest::keyClick(field, Qt::Key_Tab);
        // Key events go straight to the given field, whether or not it has the focus. The b
        // therefore arrives even after Tab has moved the focus on, which gives "ab" for the
        // worksheet and "a", tab, "b" for the notes.
        QTest::keyClick(field, Qt::Key_B);
        QCOMPARE(field->toPlainText(), typed);
    }

    void readOnlyTextCopiesButDoesNotEdit()
    {
        AppFixture f;
        writeTestFile(contentFile(f, QStringLiteral("Example"), QStringLiteral("Resumes")),
                      "Resume\rJane Doe");
        QVERIFY(f.choose(QStringLiteral("resumesExample")));
        auto *window = front<StaticTextWin>(f);
        QVERIFY(window);
        // A widget holds the keyboard focus only inside the active window, and the Edit commands
        // checked below depend on the focused field.
        QApplication::setActiveWindow(f.app().mainFrame());
        window->StaticTextField()->setFocus();
        QVERIFY(f.choose(QStringLiteral("EditSelectAll")));
        // "Resume" has 6 characters, the line break counts as 1 and the second line has 8, which
        // makes 15: the heading is part of the selection.
        QCOMPARE(window->StaticTextField()->textCursor().selectedText().size(), 15);
        QVERIFY(f.isEnabled(QStringLiteral("EditCopy")));
        // Cut and Clear stay off even with text selected, so it is the read-only state that
        // disables them and not an empty selection.
        QVERIFY(!f.isEnabled(QStringLiteral("EditCut")));
        QVERIFY(!f.isEnabled(QStringLiteral("EditClear")));
        QVERIFY(!f.isEnabled(QStringLiteral("EditPaste")));
    }
};

// Supplies main() with an application object and runs the slots of the class. Since the class with
// Q_OBJECT is declared in a source file, its generated moc code has to be included after it.
QTEST_MAIN(tst_ContentLibrary)
#include "tst_contentlibrary.moc"
