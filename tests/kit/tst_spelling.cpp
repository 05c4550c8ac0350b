/*
 * Tests spell checking from splitting a line into words, through the marks and the context menu of
 * a text field, down to the red pixels of the waves. Most tests open a document through
 * documentWith, then ask its highlighter which positions are marked or choose an item from the
 * menu at a position. The helpers at the top turn marks, menus and painted images into plain
 * values to compare. Ignored and added words reach beyond one document, and the added ones go to
 * the settings file, which is therefore removed before the first test. Without an installed
 * dictionary all tests are skipped.
 */
#include "support/AppFixture.h"

#include "documents/TextWindow.h"
#include "kit/EditFieldPlus.h"
#include "kit/SpellHighlighter.h"
#include "kit/Spelling.h"
#include "kit/core/SpellingWords.h"
#include "kit/core/UserSettings.h"
#include "platform/HunspellChecker.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>

namespace {

// The text is given with CR LF line ends, but the field's plain text has one character for each
// break. Positions after a break are therefore smaller there: in "Teh grant\r\nwas" the last word
// starts at 11 in the string and at 10 in the field.
TextWindow *documentWith(AppFixture &f, const QString &text)
{
    TextWindow *doc = f.app().documents().newDocument();
    doc->showWindow();
    doc->textField()->setModelText(text);
    return doc;
}

// Looks at the second letter of the word's first occurrence. False also means that the word is not
// in the field or that the field has no highlighter, so a test for an unmarked word has to name
// one that is really there.
bool marked(EditFieldPlus *field, const QString &word)
{
    const int at = int(field->toPlainText().indexOf(word));
    return at >= 0 && field->spellHighlighter() && field->spellHighlighter()->isMarked(at + 1);
}

// The caller owns the menu that contextMenuAt returns, so it is deleted here once its texts are
// copied. Separators become "-" to keep their place in the list.
QStringList menuTexts(EditFieldPlus *field, int position)
{
    std::unique_ptr<QMenu> menu(field->contextMenuAt(position));
    QStringList texts;
    for (QAction *action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Triggers the first item with exactly this text. False means there was no such item, so callers
// verify the result rather than go on with nothing chosen.
bool chooseItem(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text) {
            action->trigger();
            return true;
        }
    }
    return false;
}

// Pixels of the wave's red within a rectangle of the image.
int redPixels(const QImage &image, const QRect &rect)
{
    int red = 0;
    // Clipped to the image, as asking for a pixel outside it is not valid.
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Each comparison adds 0 or 1. Pure red (255, 0, 0) counts, and so does a paler (255,
            // 100, 100); white has red above 200 too, but no lead over green and blue, so it does
            // not.
            red += qRed(pixel) > 200 && qRed(pixel) - qGreen(pixel) > 80
                && qRed(pixel) - qBlue(pixel) > 80;
        }
    }
    return red;
}

// The band under a run of a line's text, where the wave goes.
QRect underWord(EditFieldPlus *field, int position, int length)
{
    // The result is in viewport coordinates, so it holds only until the field scrolls or its text
    // moves. Both ends of the run have to lie on the same displayed line, since the width is the
    // distance between the two cursor places.
    QTextCursor cursor(field->document());
    cursor.setPosition(position);
    const QRect start = field->cursorRect(cursor);
    cursor.setPosition(position + length);
    const QRect end = field->cursorRect(cursor);
    return QRect(start.left(), start.top(), end.left() - start.left(), start.height() + 4);
}

// The field's viewport painted for a region only, as a partial update does.
QImage paintedFor(EditFieldPlus *field, const QRegion &region)
{
    QImage image(field->viewport()->size(), QImage::Format_RGB32);
    // Whatever lies outside the region is not painted, so it stays white and counts as free of
    // red.
    image.fill(Qt::white);
    field->viewport()->render(&image, QPoint(), region);
    return image;
}

} // namespace

class tst_Spelling : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Test mode points the standard paths at separate folders. It is switched on before the
        // settings file's name is asked for, since the next step deletes that file.
        QStandardPaths::setTestModeEnabled(true);
        // Words added by an earlier run would pass unmarked.
        QFile::remove(UserSettings::fileName());
        if (!HunspellChecker().isAvailable())
            QSKIP("the hunspell-en-us dictionary is not installed");
    }

    void words_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("plain") << "Teh grant" << QStringList { "Teh", "grant" };
        QTest::newRow("apostrophes inside stay")
            << "the board\u2019s 'own' plan"
            << QStringList { "the", "board\u2019s", "own", "plan" };
        // Each of "FY2024", "2024" and "3rd" holds a digit and is dropped whole, which leaves only
        // "in".
        QTest::newRow("digits are left alone") << "FY2024 in 2024, 3rd" << QStringList { "in" };
        // The accent is a character of its own after the e; breaking there would cut the word in
        // two.
        QTest::newRow("combining marks stay")
            << "cafe\u0301 plan" << QStringList { "cafe\u0301", "plan" };
        QTest::newRow("hyphens and marks split")
            << "non-profit (staff)." << QStringList { "non", "profit", "staff" };
        QTest::newRow("none") << " -- " << QStringList {};
    }

    void words()
    {
        QFETCH(QString, line);
        QStringList found;
        for (const SpellingWords::Span &span : SpellingWords::find(line))
            found.append(line.mid(span.start, span.length));
        QTEST(found, "words");
    }

    void misspelledWordsAreMarkedWithSuggestions()
    {
        AppFixture f;
        TextWindow *doc = documentWith(f, QStringLiteral("Teh grant\r\nwas recieved."));
        EditFieldPlus *field = doc->textField();
        QVERIFY(marked(field, QStringLiteral("Teh")));
        QVERIFY(marked(field, QStringLiteral("recieved")));
        QVERIFY(!marked(field, QStringLiteral("grant")));
        QVERIFY(!marked(field, QStringLiteral("was")));

        // Two characters into the word: it starts at 14, after the nine letters and spaces of the
        // first line, the break and "was ", so the menu is asked for at 16.
        const int recieved = int(field->toPlainText().indexOf(QStringLiteral("recieved"))) + 2;
        const QStringList texts = menuTexts(field, recieved);
        const qsizetype ignore = texts.indexOf(QStringLiteral("Ignore"));
        // The suggestions come first in the menu, so the index of Ignore is also their number. A
        // missing Ignore gives -1 and fails here too.
        QVERIFY(ignore >= 1 && ignore <= Spelling::maxSuggestions);
        QVERIFY(texts.mid(0, ignore).contains(QStringLiteral("received")));
        QCOMPARE(texts.value(ignore + 1), QStringLiteral("Add to Dictionary"));
        QCOMPARE(texts.value(ignore + 2), QStringLiteral("-"));
        // The editing commands follow; a correct word offers only those.
        QVERIFY(!menuTexts(field, 6).contains(QStringLiteral("Ignore")));

        // A suggestion replaces the word, as one step Undo takes back.
        std::unique_ptr<QMenu> menu(field->contextMenuAt(recieved));
        QVERIFY(chooseItem(menu.get(), QStringLiteral("received")));
        QCOMPARE(doc->text(), QStringLiteral("Teh grant\r\nwas received."));
        QVERIFY(!marked(field, QStringLiteral("received")));
        // A single undo has to bring the whole word back, not just remove or insert part of it.
        QVERIFY(field->undoStep());
        QCOMPARE(doc->text(), QStringLiteral("Teh grant\r\nwas recieved."));
    }

    void typographicApostrophesReadAsPlainOnes()
    {
        AppFixture f;
        // The menu position below is taken from this string less 1, as its CR LF is one character
        // in the field: the last line's "boards" starts at 22 here and at 21 there.
        const QString text = QStringLiteral("the board\u2019s plan\r\nour boards\u2019s plan");
        EditFieldPlus *field = documentWith(f, text)->textField();
        QVERIFY(!marked(field, QStringLiteral("board\u2019s")));
        QVERIFY(marked(field, QStringLiteral("boards\u2019s")));
        // Ignored as written, the word passes in either form.
        std::unique_ptr<QMenu> menu(field->contextMenuAt(int(text.indexOf(u"boards")) - 1));
        QVERIFY(chooseItem(menu.get(), QStringLiteral("Ignore")));
        // The mark may go only after the event loop has run, so the check is repeated until it
        // holds or times out.
        QTRY_VERIFY(!marked(field, QStringLiteral("boards\u2019s")));
        // The same word with the plain apostrophe, which was never ignored in this form.
        field->setModelText(QStringLiteral("our boards's plan"));
        QVERIFY(!marked(field, QStringLiteral("boards's")));
    }

    void ignoredWordsPassUntilTheProgramEnds()
    {
        AppFixture f;
        // The word stands in two documents and is ignored in the first; the second has to lose its
        // mark as well.
        TextWindow *first = documentWith(f, QStringLiteral("Tessaly writes"));
        TextWindow *second = documentWith(f, QStringLiteral("Ask Tessaly"));
        QVERIFY(marked(second->textField(), QStringLiteral("Tessaly")));
        std::unique_ptr<QMenu> menu(first->textField()->contextMenuAt(2));
        QVERIFY(chooseItem(menu.get(), QStringLiteral("Ignore")));
        QTRY_VERIFY(!marked(first->textField(), QStringLiteral("Tessaly")));
        QTRY_VERIFY(!marked(second->textField(), QStringLiteral("Tessaly")));
        // Not kept: the next run of the program marks it again.
        Spelling nextRun(std::make_unique<HunspellChecker>(), UserSettings::fileName());
        // A new Spelling on the same settings file stands for the next run of the program. If
        // ignoring had written the word there, it would pass here.
        QVERIFY(nextRun.isMisspelled(QStringLiteral("Tessaly")));
    }

    void addedWordsAreKeptInTheSettings()
    {
        AppFixture f;
        TextWindow *doc = documentWith(f, QStringLiteral("Submit through Fluxx"));
        // Position 16 is the second letter of "Fluxx", which starts at 15.
        std::unique_ptr<QMenu> menu(doc->textField()->contextMenuAt(16));
        QVERIFY(chooseItem(menu.get(), QStringLiteral("Add to Dictionary")));
        QTRY_VERIFY(!marked(doc->textField(), QStringLiteral("Fluxx")));
        Spelling nextRun(std::make_unique<HunspellChecker>(), UserSettings::fileName());
        QVERIFY(!nextRun.isMisspelled(QStringLiteral("Fluxx")));
        // Only the added word itself passes, not a longer one that begins with it. This also shows
        // that the new checker does find mistakes.
        QVERIFY(nextRun.isMisspelled(QStringLiteral("Fluxxy")));
    }

    // An edit inside a line looks up only the words it touched: the marks
    // after it are those of the same text checked whole.
    void editsInsideALineMarkAsAWholeCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("typed onto a wrong word") << "Teh grant" << 3 << 0 << "x";
        QTest::newRow("typed onto a right word") << "the grant" << 3 << 0 << "x";
        QTest::newRow("a space splits a word") << "grantplan is" << 5 << 0 << " ";
        QTest::newRow("a deleted space joins words") << "the grant" << 3 << 1 << "";
        // Position 7 is the i of "recieved"; replacing "ie" with "ei" gives "received".
        QTest::newRow("a word put right") << "was recieved" << 7 << 2 << "ei";
        QTest::newRow("marks after the edit move") << "a Teh b recieved" << 0 << 0 << "xyz ";
        QTest::newRow("marks before the edit stay") << "Teh plan recieved" << 9 << 8 << "grant";
        QTest::newRow("typed over a word") << "our grant Teh" << 4 << 5 << "grnt";
        QTest::newRow("an apostrophe ends a quote") << "teh 'plan" << 9 << 0 << "'";
        QTest::newRow("a digit takes the word out") << "Teh plan" << 3 << 0 << "2";
        // Positions count from the start of the document: 10 is the start of "recieved", the
        // seventh character of the second line.
        QTest::newRow("in a later line") << "Teh\ngrant recieved" << 10 << 0 << "s";
    }

    void editsInsideALineMarkAsAWholeCheck()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(int, removed);
        QFETCH(QString, inserted);
        AppFixture f;
        TextWindow *edited = documentWith(f, text);
        EditFieldPlus *field = edited->textField();
        QTextCursor cursor(field->document());
        cursor.setPosition(position);
        // Selecting the removed characters makes the insertion replace them in one edit. With none
        // to remove, nothing is selected and the text is simply inserted.
        cursor.setPosition(position + removed, QTextCursor::KeepAnchor);
        cursor.insertText(inserted);
        const QString result = field->toPlainText();
        // Makes sure that the edit did what the row describes before its marks are judged.
        QCOMPARE(result, QString(text).replace(position, removed, inserted));
        // The second document receives the finished text in one go, so its marks come from
        // checking the whole and serve as the expected result.
        TextWindow *whole = documentWith(f, result);
        QString marks;
        QString expected;
        for (int i = 0; i < result.size(); ++i) {
            // One character for each position, a caret where it is marked, so a failure prints
            // both patterns and shows where they part.
            marks += field->spellHighlighter()->isMarked(i) ? u'^' : u' ';
            expected += whole->textField()->spellHighlighter()->isMarked(i) ? u'^' : u' ';
        }
        QCOMPARE(marks, expected);
    }

    void onlyShownLinesAreChecked()
    {
        AppFixture f;
        QString text;
        for (int i = 0; i < 3000; ++i)
            text += QStringLiteral("Line %1 of teh plan\r\n").arg(i);
        TextWindow *doc = documentWith(f, text);
        EditFieldPlus *field = doc->textField();
        const QTextBlock last = field->document()->lastBlock().previous();
        QVERIFY(field->spellHighlighter()->isMarked(11));
        QVERIFY(!field->spellHighlighter()->isMarked(last.position() + 14));
        // Scrolling to the end brings the last line into view, and only then may its mark appear.
        field->verticalScrollBar()->setValue(field->verticalScrollBar()->maximum());
        QTRY_VERIFY(field->spellHighlighter()->isMarked(last.position() + 14));
    }

    void wavesAreDrawnUnderMisspelledWordsWithinTheRepaintedRegion()
    {
        AppFixture f;
        TextWindow *doc = documentWith(
            f, QStringLiteral("grant plan\r\nfunds\r\nfunds\r\nfunds\r\nthe Teh plan\r\nfunds"));
        EditFieldPlus *field = doc->textField();
        QTRY_VERIFY(marked(field, QStringLiteral("Teh")));
        const int teh = int(field->toPlainText().indexOf(QStringLiteral("Teh")));
        // Three places are measured: the wrong word, the right word after it on the same line, and
        // the first line, where nothing is misspelled.
        const QRect wrong = underWord(field, teh, 3);
        const QRect right = underWord(field, teh + 4, 4);
        const QRect firstLine = underWord(field, 0, 10);
        // The two lines have to lie apart, or a wave under one could be counted for the other.
        QVERIFY(wrong.top() > firstLine.bottom());

        // Two rectangles far apart: the line of the mark lies in the second.
        const QImage both = paintedFor(field, QRegion(firstLine) + QRegion(wrong.united(right)));
        QVERIFY(redPixels(both, wrong) > 3);
        // The right word was repainted as well, so no red here shows that the wave stops at the
        // end of its own word.
        QCOMPARE(redPixels(both, right), 0);
        QCOMPARE(redPixels(both, firstLine), 0);
        // A repaint elsewhere draws no wave, and leaves the mark's place alone.
        const QImage elsewhere = paintedFor(field, QRegion(firstLine));
        QCOMPARE(redPixels(elsewhere, elsewhere.rect()), 0);
        // Corrected, the word loses its wave.
        QTextCursor cursor(field->document());
        cursor.setPosition(teh);
        // The new word has as many letters as the old one and starts at the same place, so the
        // rectangle measured before still lies on it.
        cursor.setPosition(teh + 3, QTextCursor::KeepAnchor);
        cursor.insertText(QStringLiteral("The"));
        QTRY_VERIFY(!marked(field, QStringLiteral("The")));
        QCOMPARE(redPixels(paintedFor(field, QRegion(wrong)), wrong), 0);
    }

    // A wave runs from its word's first letter to its last, on the line
    // the word is on, when the line is drawn for the first time.
    void wavesLieUnderTheirWords_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("wrapped");
        QTest::newRow("at the start") << "Teh grant plan"
                                      << "Teh" << false;
        QTest::newRow("at the end") << "the grant was recieved"
                                    << "recieved" << false;
        QTest::newRow("after a quote") << "our \u2018ammount\u2019 plan"
                                       << "ammount" << false;
        // Forty words of filler, 240 characters with their spaces, push the misspelled one past
        // the width of the field.
        QTest::newRow("wrapped onto a later line")
            << QStringLiteral("grant ").repeated(40) + QStringLiteral("recieved funds")
            << "recieved" << true;
    }

    void wavesLieUnderTheirWords()
    {
        QFETCH(QString, line);
        QFETCH(QString, word);
        QFETCH(bool, wrapped);
        AppFixture f;
        const QString funds = QStringLiteral("funds\r\n").repeated(300);
        TextWindow *doc = documentWith(f, funds + line + QStringLiteral("\r\n") + funds);
        EditFieldPlus *field = doc->textField();
        // There are 300 lines above the tested one, so it has to be scrolled to. The check on its
        // rectangle below confirms that it came into view.
        field->verticalScrollBar()->setValue(297);
        // Each of the 300 lines has seven characters in the string, 2100 in all, but six in the
        // field, so the tested line starts at 1800.
        const int lineStart = int(funds.size()) - 300;
        const int at = lineStart + int(line.indexOf(word));
        const QRect under = underWord(field, at, int(word.size()));
        QVERIFY(under.top() > 0 && under.bottom() < field->viewport()->height());
        // The word lies lower than the first character of its line only if the line was wrapped
        // before it, so this checks that the row tests what it says.
        QCOMPARE(under.top() > underWord(field, lineStart, 1).top(), wrapped);
        // The picture is taken before the marks are asked for, so the wave has to be in it
        // already.
        const QImage image = paintedFor(field, field->viewport()->rect());
        QVERIFY(marked(field, word));

        // All the red lies in the word's line, from its first letter to its last.
        const QRect band(0, under.top(), image.width(), under.height());
        // The red in the band equals the red in the whole picture, so none lies on any other line.
        QCOMPARE(redPixels(image, band), redPixels(image, image.rect()));
        // Both start outside the picture, so a picture without red fails the two checks at the
        // end.
        int first = image.width();
        int last = -1;
        for (int x = 0; x < image.width(); ++x) {
            // Counts one column, a single pixel wide, at a time.
            if (redPixels(image, QRect(x, band.top(), 1, band.height())) > 0) {
                first = qMin(first, x);
                last = x;
            }
        }
        // One pixel of leeway at either end. The rectangle's right side is its last column, just
        // before the cursor's place after the word.
        QVERIFY2(qAbs(first - under.left()) <= 1, qPrintable(QString::number(first)));
        QVERIFY2(qAbs(last - under.right()) <= 1, qPrintable(QString::number(last)));
    }

    void nothingIsMarkedWithoutADictionary()
    {
        // Both paths lead nowhere, so no dictionary can be loaded. The object is declared before
        // the field that points to it and is therefore destroyed after it.
        Spelling none(std::make_unique<HunspellChecker>(QStringLiteral("/nonexistent/en_US.aff"),
                                                        QStringLiteral("/nonexistent/en_US.dic")),
                      UserSettings::fileName());
        QVERIFY(!none.isAvailable());
        EditFieldPlus field;
        field.setSpelling(&none);
        field.resize(300, 200);
        field.show();
        field.setModelText(QStringLiteral("Teh grant was recieved"));
        QVERIFY(!marked(&field, QStringLiteral("Teh")));
        QVERIFY(!marked(&field, QStringLiteral("recieved")));
        // Position 1 lies inside "Teh", where a working checker would offer Ignore.
        QVERIFY(!menuTexts(&field, 1).contains(QStringLiteral("Ignore")));
        QVERIFY(none.suggestions(QStringLiteral("Teh")).isEmpty());
    }

    void theDictionaryIsReadAtTheFirstWord()
    {
        // Copies, replaced after the checker is made: only a checker that
        // reads them late knows the replacement's one word.
        const QString folder = QDir::temp().filePath(QStringLiteral("tst_spelling_late"));
        // Clears what a failed run may have left: QFile::copy does not overwrite, so old files
        // would make the copies below fail.
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        const QString affix = folder + QStringLiteral("/en_US.aff");
        const QString words = folder + QStringLiteral("/en_US.dic");
        QVERIFY(QFile::copy(QStringLiteral("/usr/share/hunspell/en_US.aff"), affix));
        QVERIFY(QFile::copy(QStringLiteral("/usr/share/hunspell/en_US.dic"), words));
        HunspellChecker checker(affix, words);
        // Asked while the full word list is still in place. If this question read the files, the
        // checks on the replaced list would fail.
        QVERIFY(checker.isAvailable());
        QFile replacement(words);
        QVERIFY(replacement.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A Hunspell word list begins with the number of its words, here 1, followed by one word a
        // line.
        QVERIFY(replacement.write("1\nzqxv\n") > 0);
        // Closing writes out what is still buffered, so the checker's first look finds the
        // complete file.
        replacement.close();
        QVERIFY(checker.isCorrect(QStringLiteral("zqxv")));
        // An ordinary word that the replacement lacks. If it passed, the checker would have read
        // the list that was there when it was made.
        QVERIFY(!checker.isCorrect(QStringLiteral("grant")));
        QVERIFY(checker.isAvailable());
        QDir(folder).removeRecursively();
    }
};

QTEST_MAIN(tst_Spelling)
#include "tst_spelling.moc"
