#include "support/AppFixture.h"

#include "documents/LimitDialog.h"
#include "documents/TextWindow.h"
#include "documents/core/CountText.h"
#include "documents/core/LimitStore.h"
#include "kit/EditFieldPlus.h"
#include "kit/core/Globals.h"
#include "kit/core/UserSettings.h"
#include "support/AccessibleEvents.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include <optional>

namespace {

// Answers the Set Limit dialog with a count and a unit.
void answerLimit(AppFixture &f, int count, DocumentLimit::Unit unit, const QString &button = "OK")
{
    f.desktop().modalAnswers << button;
    f.desktop().modalInput = [count, unit](QDialog *dialog) {
        auto *limits = qobject_cast<LimitDialog *>(dialog);
        QVERIFY(limits);
        limits->countField()->setValue(count);
        (unit == DocumentLimit::Words ? limits->wordsButton() : limits->charactersButton())
            ->setChecked(true);
    };
}

TextWindow *openFile(AppFixture &f, const QString &path)
{
    f.desktop().openAnswers << path;
    f.choose(QStringLiteral("FileOpen"));
    return qobject_cast<TextWindow *>(f.app().windows().frontWindow());
}

bool shownRed(const QWidget *label)
{
    return label->palette().color(QPalette::WindowText) == QColor(Qt::red);
}

} // namespace

class tst_Limits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(UserSettings::fileName());
    }

    void init() { Globals::dialogResult.clear(); }

    void countLabel_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("characters");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("inCharacters");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("over");
        QTest::newRow("no limit") << 1231 << 9000 << 0 << false << "Word Count: 1231" << false;
        QTest::newRow("words under")
            << 231 << 1480 << 250 << false << "Word Count: 231 of 250" << false;
        QTest::newRow("words at the limit")
            << 250 << 1480 << 250 << false << "Word Count: 250 of 250" << false;
        QTest::newRow("words past")
            << 251 << 1480 << 250 << false << "Word Count: 251 of 250 (1 over)" << true;
        QTest::newRow("characters under")
            << 231 << 1480 << 1500 << true << "Word Count: 231   Characters: 1,480 of 1,500"
            << false;
        QTest::newRow("characters past, words do not matter")
            << 1 << 1501 << 1500 << true << "Word Count: 1   Characters: 1,501 of 1,500 (1 over)"
            << true;
        QTest::newRow("far past") << 3110 << 0 << 100 << false
                                  << "Word Count: 3,110 of 100 (3,010 over)" << true;
        QTest::newRow("millions") << 1234567 << 0 << 2000000 << false
                                  << "Word Count: 1,234,567 of 2,000,000" << false;
    }

    void countLabel()
    {
        QFETCH(int, words);
        QFETCH(int, characters);
        QFETCH(int, limit);
        QFETCH(bool, inCharacters);
        const DocumentLimit set { limit,
                                  inCharacters ? DocumentLimit::Characters : DocumentLimit::Words };
        QTEST(CountText::label(words, characters, set), "label");
        QTEST(CountText::isOverLimit(words, characters, set), "over");
    }

    void limitInTheWindow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("inCharacters");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("over");
        QTest::newRow("words") << "one two three" << 3 << false << "Word Count: 3 of 3" << false;
        QTest::newRow("words past")
            << "one two three" << 2 << false << "Word Count: 3 of 2 (1 over)" << true;
        // Spaces count; a line end is one character, as online forms count it.
        QTest::newRow("characters")
            << "one two\r\nsix" << 11 << true << "Word Count: 3   Characters: 11 of 11" << false;
        QTest::newRow("characters past") << "one two\r\nsix!" << 11 << true
                                         << "Word Count: 3   Characters: 12 of 11 (1 over)" << true;
    }

    void limitInTheWindow()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(bool, inCharacters);
        AppFixture f;
        TextWindow *doc = f.app().documents().newDocument();
        doc->showWindow();
        doc->textField()->setModelText(text);
        QVERIFY(doc->wordCount()->width() >= doc->wordCount()->sizeHint().width());
        answerLimit(f, limit, inCharacters ? DocumentLimit::Characters : DocumentLimit::Words);
        QVERIFY(f.choose(QStringLiteral("FileSetLimit")));
        QCOMPARE(f.desktop().modalTitles, QStringList { "Set Limit" });
        QTEST(doc->wordCount()->text(), "label");
        QTEST(doc->isOverLimit(), "over");
        QTEST(shownRed(doc->wordCount()), "over");
        // The label is wide enough for its text.
        QVERIFY(doc->wordCount()->width() >= doc->wordCount()->sizeHint().width());

        // A screen reader reads the same words, and hears each change.
        QAccessibleInterface *count = QAccessible::queryAccessibleInterface(doc->wordCount());
        QTEST(count->text(QAccessible::Name), "label");

        // Typing moves the count and the colour with it.
        AccessibleEvents events;
        doc->textField()->moveCursor(QTextCursor::End);
        QTest::keyClicks(doc->textField(), QStringLiteral(" more words here"));
        QVERIFY(doc->isOverLimit());
        QVERIFY(shownRed(doc->wordCount()));
        QVERIFY(doc->wordCount()->text().endsWith(QStringLiteral(" over)")));
        QCOMPARE(count->text(QAccessible::Name), doc->wordCount()->text());
        const QList<AccessibleEvents::Event> named = events.ofType(QAccessible::NameChanged);
        QVERIFY(!named.isEmpty());
        QCOMPARE(named.last().object, doc->wordCount());
        QCOMPARE(named.last().name, doc->wordCount()->text());

        // 0 removes the limit; Cancel leaves it as it was.
        answerLimit(f, 9, DocumentLimit::Words, QStringLiteral("Cancel"));
        QVERIFY(f.choose(QStringLiteral("FileSetLimit")));
        QVERIFY(doc->isOverLimit());
        answerLimit(f, 0, DocumentLimit::Words);
        QVERIFY(f.choose(QStringLiteral("FileSetLimit")));
        QVERIFY(!doc->isOverLimit());
        QVERIFY(!shownRed(doc->wordCount()));
        QVERIFY(doc->wordCount()->text().startsWith(QStringLiteral("Word Count: ")));
        QVERIFY(!doc->wordCount()->text().contains(QStringLiteral(" of ")));
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
    }

    void limitIsKeptForTheFileAcrossRuns()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Summary"));
        writeTestFile(path, "Our mission");
        {
            AppFixture f;
            TextWindow *doc = openFile(f, path);
            QVERIFY(doc);
            answerLimit(f, 250, DocumentLimit::Words);
            QVERIFY(f.choose(QStringLiteral("FileSetLimit")));
        }
        // The document's bytes stay the user's text.
        QCOMPARE(readTestFile(path), QByteArray("Our mission"));
        {
            AppFixture f;
            TextWindow *doc = openFile(f, path);
            QVERIFY(doc);
            QCOMPARE(doc->wordCount()->text(), QStringLiteral("Word Count: 2 of 250"));
            QVERIFY(!doc->isChanged());
            answerLimit(f, 0, DocumentLimit::Words);
            QVERIFY(f.choose(QStringLiteral("FileSetLimit")));
        }
        AppFixture f;
        QCOMPARE(openFile(f, path)->limit(), DocumentLimit());
    }

    void limitGoesWithANewlySavedFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Needs"));
        {
            AppFixture f;
            TextWindow *doc = f.app().documents().newDocument();
            doc->showWindow();
            doc->textField()->setModelText(QStringLiteral("Families wait"));
            answerLimit(f, 1500, DocumentLimit::Characters);
            QVERIFY(f.choose(QStringLiteral("FileSetLimit")));
            f.desktop().saveAnswers << path;
            f.desktop().modalAnswers << QStringLiteral("No");
            QVERIFY(f.choose(QStringLiteral("FileSave")));
        }
        AppFixture f;
        QCOMPARE(openFile(f, path)->limit(), (DocumentLimit { 1500, DocumentLimit::Characters }));
    }

    // A new run forgets the limit of a file that is gone from its folder,
    // and keeps it while the folder itself is missing (a disk not mounted).
    void startUpForgetsOnlyFilesGoneFromTheirFolder_data()
    {
        QTest::addColumn<bool>("folderGone");
        QTest::newRow("file deleted") << false;
        QTest::newRow("folder missing") << true;
    }

    void startUpForgetsOnlyFilesGoneFromTheirFolder()
    {
        QFETCH(bool, folderGone);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Stick"));
        const QString path = folder + QStringLiteral("/Old draft");
        writeTestFile(path, "text");
        LimitStore store(UserSettings::fileName());
        QVERIFY(store.setLimit(path, { 100, DocumentLimit::Words }));
        if (folderGone)
            QVERIFY(QDir(folder).removeRecursively());
        else
            QVERIFY(QFile::remove(path));
        {
            AppFixture f;
        }
        // The file of that name, back again.
        writeTestFile(path, "text");
        const DocumentLimit kept
            = folderGone ? DocumentLimit { 100, DocumentLimit::Words } : DocumentLimit();
        QCOMPARE(store.limitFor(path), kept);
        QVERIFY(store.setLimit(path, {}));
    }

    // A limit set again as it is leaves the file as it was; a new one that
    // does not fit fails, is told, and leaves the old file whole.
    void aLimitSetAgainAsItIsWritesNothing()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Needs"));
        writeTestFile(path, "text");
        const QString settings = UserSettings::fileName();
        LimitStore store(settings);
        QVERIFY(store.setLimit(path, { 250, DocumentLimit::Words }));
        const QByteArray old = readTestFile(settings);
        const ino_t written = testFileNumber(settings);
        QVERIFY(written != 0);
        QVERIFY(store.setLimit(path, { 250, DocumentLimit::Words }));
        QCOMPARE(testFileNumber(settings), written);
        QString error;
        {
            const FileSizeLimit full(rlim_t(old.size()));
            QVERIFY(!store.setLimit(path, { 250, DocumentLimit::Characters }, &error));
        }
        QVERIFY2(error.contains(settings), qPrintable(error));
        QCOMPARE(readTestFile(settings), old);
        QCOMPARE(store.limitFor(path), (DocumentLimit { 250, DocumentLimit::Words }));
        QVERIFY(store.setLimit(path, {}));
    }

    // Limits set one after another, faster than the clock ticks, each read
    // back as set: what was read before never stands in for the new file.
    void aLimitReadRightAfterItWasSetIsTheNewOne()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Needs"));
        writeTestFile(path, "text");
        LimitStore store(UserSettings::fileName());
        for (int count = 100; count < 200; ++count) {
            QVERIFY(store.setLimit(path, { count, DocumentLimit::Words }));
            QCOMPARE(store.limitFor(path).count, count);
        }
        QVERIFY(store.setLimit(path, {}));
    }

    // The settings file is replaced only by a complete one, one with lines
    // that cannot be read is not rewritten without them, and each failure
    // is told.
    void settingsThatCannotBeWrittenWholeStayAsTheyWere_data()
    {
        QTest::addColumn<QByteArray>("old");
        QTest::addColumn<int>("room"); // bytes a file may grow to, 0 for no limit
        QByteArray many = "[Limits]\n";
        for (int i = 0; i < 128; ++i) {
            const QByteArray key = QByteArray::number(i).rightJustified(40, 'a');
            many += key + "\\count=250\n" + key + "\\path=/media/stick/Part "
                + QByteArray::number(i) + "\n" + key + "\\unit=words\n";
        }
        QTest::newRow("22 KB of limits, 20 KB of room") << many << 20480;
        QTest::newRow("a line that cannot be read")
            << QByteArray("[Limits]\nnot a setting\n[Spelling]\nPersonalWords=Ortega\n") << 0;
        QTest::newRow("a folder where the file should be") << QByteArray() << 0;
    }

    void settingsThatCannotBeWrittenWholeStayAsTheyWere()
    {
        QFETCH(QByteArray, old);
        QFETCH(int, room);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Budget note"));
        writeTestFile(path, "text");
        AppFixture f;
        TextWindow *doc = openFile(f, path);
        QVERIFY(doc);
        const QString settings = UserSettings::fileName();
        QFile::remove(settings);
        if (old.isEmpty())
            QVERIFY(QDir().mkpath(settings));
        else
            writeTestFile(settings, old);
        answerLimit(f, 100, DocumentLimit::Words);
        {
            std::optional<FileSizeLimit> full;
            if (room > 0)
                full.emplace(rlim_t(room));
            QVERIFY(f.choose(QStringLiteral("FileSetLimit")));
        }
        const bool folderInPlace = QFileInfo(settings).isDir();
        const QByteArray after = folderInPlace ? QByteArray() : readTestFile(settings);
        if (folderInPlace)
            QVERIFY(QDir(settings).removeRecursively());
        QFile::remove(settings);
        QCOMPARE(folderInPlace, old.isEmpty());
        QCOMPARE(after, old);
        QCOMPARE(f.desktop().messages.size(), 1);
        QVERIFY2(f.desktop().messages.first().contains(settings),
                 qPrintable(f.desktop().messages.first()));
        // The window keeps the limit for this run all the same.
        QCOMPARE(doc->wordCount()->text(), QStringLiteral("Word Count: 1 of 100"));
    }

    void selectionCounts_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("label");
        QTest::newRow("none") << 3 << 0 << "";
        QTest::newRow("one word") << 0 << 4 << "Selected: 1 word, 4 characters";
        QTest::newRow("part of a word counts") << 2 << 6 << "Selected: 2 words, 6 characters";
        // A line end is one character and separates words.
        QTest::newRow("across lines") << 5 << 12 << "Selected: 3 words, 11 characters";
        QTest::newRow("all") << 0 << 27 << "Selected: 6 words, 26 characters";
    }

    void selectionCounts()
    {
        QFETCH(int, start);
        QFETCH(int, length);
        AppFixture f;
        TextWindow *doc = f.app().documents().newDocument();
        doc->showWindow();
        doc->textField()->setModelText(QStringLiteral("Rent paid\r\nin May  and June"));
        doc->textField()->setModelSelection(start, length);
        QTEST(doc->selectionCount()->text(), "label");
        // The selection does not hide the document's own count.
        QCOMPARE(doc->wordCount()->text(), QStringLiteral("Word Count: 6"));
        doc->textField()->setModelSelection(0, 0);
        QCOMPARE(doc->selectionCount()->text(), QString());
    }

    void copyForPortal_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("message");
        const QString all = QStringLiteral("Rent paid\nin May  and June");
        QTest::newRow("no limit") << 0 << 0 << 0 << int(DocumentLimit::Words) << all
                                  << "Copied for a portal: 26 characters.";
        // A line end is one character, as the form's box counts it.
        QTest::newRow("within characters") << 0 << 0 << 26 << int(DocumentLimit::Characters) << all
                                           << "Copied for a portal: 26 of 26 characters.";
        QTest::newRow("over characters")
            << 0 << 0 << 20 << int(DocumentLimit::Characters) << all
            << "Copied for a portal: 26 of 20 characters, 6 over the limit.";
        QTest::newRow("a selection across lines, in words")
            << 5 << 12 << 2 << int(DocumentLimit::Words) << QStringLiteral("paid\nin May")
            << "Copied for a portal: 11 characters; 3 of 2 words, 1 over the limit.";
    }

    void copyForPortal()
    {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(int, limit);
        QFETCH(int, unit);
        QFETCH(QString, copied);
        QFETCH(QString, message);
        AppFixture f;
        TextWindow *doc = f.app().documents().newDocument();
        doc->showWindow();
        doc->textField()->setModelText(QStringLiteral("Rent paid\r\nin May  and June"));
        // Bold on screen, plain in the box.
        QTextCursor bold(doc->textField()->document());
        bold.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setFontWeight(QFont::Bold);
        bold.mergeCharFormat(format);
        doc->setLimit({ limit, DocumentLimit::Unit(unit) });
        doc->textField()->setModelSelection(start, length);
        QApplication::clipboard()->clear();
        QVERIFY(f.choose(QStringLiteral("EditCopyForPortal")));
        QCOMPARE(QApplication::clipboard()->text(), copied);
        QVERIFY(!QApplication::clipboard()->mimeData()->hasHtml());
        QCOMPARE(f.desktop().messages, QStringList { message });
    }
};

QTEST_MAIN(tst_Limits)
#include "tst_limits.moc"
