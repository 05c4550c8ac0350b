#include "kit/core/FontFamilies.h"
#include "support/AppFixture.h"

#include "app/MainFrame.h"
#include "documents/TextWindow.h"
#include "kit/EditFieldPlus.h"
#include "kit/core/MenuModel.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

namespace {

enum Marks { None = 0, Plain = 1, Bold = 2, Italic = 4, Underline = 8 };

TextWindow *openWindow(AppFixture &f, const QString &modelText)
{
    TextWindow *doc = f.app().documents().newDocument();
    doc->showWindow();
    doc->textField()->setModelText(modelText);
    return doc;
}

// Styles characters directly in the document, given in model positions.
void styleRange(EditFieldPlus *field, int first, int end, int styles)
{
    QTextCursor cursor(field->document());
    cursor.setPosition(field->widgetPosition(first));
    cursor.setPosition(field->widgetPosition(end), QTextCursor::KeepAnchor);
    QTextCharFormat format;
    if (styles & Bold)
        format.setFontWeight(QFont::Bold);
    if (styles & Italic)
        format.setFontItalic(true);
    if (styles & Underline)
        format.setFontUnderline(true);
    cursor.mergeCharFormat(format);
}

// The font of each character of the widget text, line ends left out.
QList<QFont> characterFonts(EditFieldPlus *field)
{
    QList<QFont> fonts;
    const QFont base = field->document()->defaultFont();
    for (QTextBlock block = field->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            for (int i = 0; i < fragment.length(); ++i)
                fonts.append(fragment.charFormat().font().resolve(base));
        }
    }
    return fonts;
}

int styleMarks(AppFixture &f)
{
    f.app().refreshMenus();
    const MenuModel &menu = f.app().context().menu;
    int marks = None;
    if (menu.isChecked(QStringLiteral("StylePlainText")))
        marks |= Plain;
    if (menu.isChecked(QStringLiteral("StyleBold")))
        marks |= Bold;
    if (menu.isChecked(QStringLiteral("StyleItalic")))
        marks |= Italic;
    if (menu.isChecked(QStringLiteral("StyleUnderline")))
        marks |= Underline;
    return marks;
}

QList<int> checkedElements(AppFixture &f, const QString &array)
{
    QList<int> checked;
    const MenuModel &menu = f.app().context().menu;
    for (int index : menu.elementIndexes(array)) {
        if (menu.isElementChecked(array, index))
            checked.append(index);
    }
    return checked;
}

bool hasStyle(const QFont &font, int style)
{
    switch (style) {
    case Bold:
        return font.bold();
    case Italic:
        return font.italic();
    case Underline:
        return font.underline();
    }
    return false;
}

} // namespace

class tst_Formatting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plainTextMark_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("styledFirst"); // model positions
        QTest::addColumn<int>("styledEnd");
        QTest::addColumn<int>("styles");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionLength");
        QTest::addColumn<int>("marks");

        QTest::newRow("insertion point before a plain character")
            << "plain bold" << 6 << 10 << int(Bold) << 2 << 0 << int(Plain);
        QTest::newRow("insertion point before a bold character")
            << "plain bold" << 6 << 10 << int(Bold) << 6 << 0 << int(None);
        QTest::newRow("insertion point before an italic character")
            << "plain tilt" << 6 << 10 << int(Italic) << 6 << 0 << int(None);
        QTest::newRow("insertion point after bold types bold")
            << "bold plain" << 0 << 4 << int(Bold) << 4 << 0 << int(Bold);
        QTest::newRow("reported plain, holding a bold character")
            << "plain bold" << 6 << 10 << int(Bold) << 4 << 4 << int(None);
        QTest::newRow("all bold") << "plain bold" << 6 << 10 << int(Bold) << 6 << 4 << int(Bold);
        QTest::newRow("bold and italic")
            << "both here" << 0 << 4 << int(Bold | Italic) << 0 << 4 << int(Bold | Italic);
        QTest::newRow("plain, underlined character just past it")
            << "plain under" << 6 << 11 << int(Underline) << 0 << 6 << int(None);
        QTest::newRow("plain, plain character just past it")
            << "plain under" << 6 << 11 << int(Underline) << 0 << 5 << int(Plain);
        QTest::newRow("insertion point before a line end")
            << "first\r\nbold" << 7 << 11 << int(Bold) << 5 << 0 << int(Plain);
        QTest::newRow("lines selected up to a bold character")
            << "plain\r\nbold" << 7 << 11 << int(Bold) << 0 << 7 << int(None);
        QTest::newRow("several lines, bold far past the selection")
            << "a\r\nb\r\nc bold" << 8 << 12 << int(Bold) << 3 << 3 << int(Plain);
    }

    void plainTextMark()
    {
        QFETCH(QString, text);
        QFETCH(int, styledFirst);
        QFETCH(int, styledEnd);
        QFETCH(int, styles);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(int, marks);

        AppFixture f;
        TextWindow *doc = openWindow(f, text);
        styleRange(doc->textField(), styledFirst, styledEnd, styles);
        doc->textField()->setModelSelection(selectionStart, selectionLength);
        QCOMPARE(styleMarks(f), marks);
        // Looking one character further leaves the selection alone.
        QCOMPARE(doc->textField()->modelSelectionStart(), selectionStart);
        QCOMPARE(doc->textField()->modelSelectionLength(), selectionLength);
    }

    void styleCommands_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("style");
        QTest::newRow("bold") << "StyleBold" << int(Bold);
        QTest::newRow("italic") << "StyleItalic" << int(Italic);
        QTest::newRow("underline") << "StyleUnderline" << int(Underline);
    }

    void styleCommands()
    {
        QFETCH(QString, item);
        QFETCH(int, style);

        AppFixture f;
        TextWindow *doc = openWindow(f, QStringLiteral("Dear Ms. Ortega"));
        EditFieldPlus *field = doc->textField();
        // Two characters already styled make the selection mixed.
        styleRange(field, 5, 7, style);
        field->setModelSelection(5, 3);
        f.app().refreshMenus();
        QVERIFY(!f.app().context().menu.isChecked(item));

        doc->wordCount()->setText(QStringLiteral("untouched"));
        QVERIFY(f.choose(item));
        QList<bool> styled;
        for (const QFont &font : characterFonts(field))
            styled.append(hasStyle(font, style));
        QList<bool> expected(15, false);
        expected[5] = expected[6] = expected[7] = true;
        QCOMPARE(styled, expected);
        QCOMPARE(styleMarks(f), style);

        QVERIFY(f.choose(item));
        styled.clear();
        for (const QFont &font : characterFonts(field))
            styled.append(hasStyle(font, style));
        QCOMPARE(styled, QList<bool>(15, false));
        QCOMPARE(styleMarks(f), int(Plain));
        // Formatting neither recounts nor changes the text.
        QCOMPARE(doc->wordCount()->text(), QStringLiteral("untouched"));
        QCOMPARE(doc->text(), QStringLiteral("Dear Ms. Ortega"));
    }

    void formattingIsNoChange()
    {
        AppFixture f;
        TextWindow *doc = f.app().documents().openDocument(
            f.path(QStringLiteral("Summary")), QStringLiteral("Saved text"), false);
        QVERIFY(!doc->isChanged());
        doc->wordCount()->setText(QStringLiteral("untouched"));
        doc->textField()->setModelSelection(0, 5);
        for (const char *item : { "StyleBold", "StyleItalic", "StyleUnderline", "StylePlainText" })
            QVERIFY(f.choose(QString::fromLatin1(item)));
        QVERIFY(f.choose(QStringLiteral("SizeM"), 7));
        QVERIFY(f.choose(QStringLiteral("FontName"), 0));
        QVERIFY(!doc->isChanged());
        QVERIFY(!f.isEnabled(QStringLiteral("FileSave")));
        QCOMPARE(doc->wordCount()->text(), QStringLiteral("untouched"));
        // A real edit afterwards still counts, with the right total.
        doc->textField()->setModelSelection(0, 0);
        QTest::keyClicks(doc->textField(), QStringLiteral("My "));
        QVERIFY(doc->isChanged());
        QCOMPARE(doc->wordCount()->text(), QStringLiteral("Word Count: 3"));
    }

    void plainTextCommandClearsEveryStyle()
    {
        AppFixture f;
        TextWindow *doc = openWindow(f, QStringLiteral("all styled"));
        EditFieldPlus *field = doc->textField();
        styleRange(field, 0, 10, Bold | Italic | Underline);
        field->setModelSelection(4, 6);
        QCOMPARE(styleMarks(f), int(Bold | Italic | Underline));
        QVERIFY(f.choose(QStringLiteral("StylePlainText")));
        const QList<QFont> fonts = characterFonts(field);
        for (int i = 0; i < fonts.size(); ++i) {
            const bool styled = fonts[i].bold() && fonts[i].italic() && fonts[i].underline();
            const bool plain = !fonts[i].bold() && !fonts[i].italic() && !fonts[i].underline();
            QVERIFY2(i < 4 ? styled : plain, qPrintable(QString::number(i)));
        }
        QCOMPARE(styleMarks(f), int(Plain));
    }

    void styleAtTheInsertionPointAppliesToTyping()
    {
        AppFixture f;
        TextWindow *doc = openWindow(f, QStringLiteral("ab"));
        EditFieldPlus *field = doc->textField();
        field->setModelSelection(1, 0);
        QVERIFY(f.choose(QStringLiteral("StyleBold")));
        QCOMPARE(styleMarks(f), int(Bold));
        QTest::keyClicks(field, QStringLiteral("X"));
        QCOMPARE(doc->text(), QStringLiteral("aXb"));
        const QList<QFont> fonts = characterFonts(field);
        QCOMPARE((QList<bool> { fonts[0].bold(), fonts[1].bold(), fonts[2].bold() }),
                 (QList<bool> { false, true, false }));
    }

    void sizeMarks_data()
    {
        QTest::addColumn<QList<int>>("sizes"); // of "one", "two" and "three"
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionLength");
        QTest::addColumn<QList<int>>("marked");
        QTest::newRow("design size") << QList<int> { 12, 12, 12 } << 0 << 3 << QList<int> { 2 };
        QTest::newRow("size 11 is not in the menu")
            << QList<int> { 11, 11, 11 } << 0 << 3 << QList<int> {};
        QTest::newRow("mixed sizes") << QList<int> { 9, 18, 18 } << 0 << 7 << QList<int> {};
        QTest::newRow("insertion point after 18")
            << QList<int> { 9, 18, 48 } << 7 << 0 << QList<int> { 4 };
        QTest::newRow("48 up to a line end")
            << QList<int> { 48, 48, 9 } << 0 << 9 << QList<int> { 7 };
    }

    void sizeMarks()
    {
        QFETCH(QList<int>, sizes);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(QList<int>, marked);

        AppFixture f;
        TextWindow *doc = openWindow(f, QStringLiteral("one two\r\nthree"));
        EditFieldPlus *field = doc->textField();
        const QList<QPair<int, int>> words { { 0, 4 }, { 4, 7 }, { 9, 14 } };
        for (int i = 0; i < 3; ++i) {
            QTextCursor cursor(field->document());
            cursor.setPosition(field->widgetPosition(words[i].first));
            cursor.setPosition(field->widgetPosition(words[i].second), QTextCursor::KeepAnchor);
            QTextCharFormat format;
            format.setFontPointSize(sizes[i]);
            cursor.mergeCharFormat(format);
        }
        field->setModelSelection(selectionStart, selectionLength);
        f.app().refreshMenus();
        QCOMPARE(checkedElements(f, QStringLiteral("SizeM")), marked);
    }

    void choosingASize()
    {
        AppFixture f;
        TextWindow *doc = openWindow(f, QStringLiteral("Goals and objectives"));
        EditFieldPlus *field = doc->textField();
        field->setModelSelection(6, 3);
        f.app().refreshMenus();
        QCOMPARE(checkedElements(f, QStringLiteral("SizeM")), QList<int> { 2 });
        QVERIFY(f.choose(QStringLiteral("SizeM"), 5));
        // Marked at once, before any menu is shown again.
        QCOMPARE(checkedElements(f, QStringLiteral("SizeM")), QList<int> { 5 });
        QList<int> points;
        for (const QFont &font : characterFonts(field))
            points.append(font.pointSize());
        QList<int> expected(20, 12);
        expected[6] = expected[7] = expected[8] = 24;
        QCOMPARE(points, expected);
        f.app().refreshMenus();
        QCOMPARE(checkedElements(f, QStringLiteral("SizeM")), QList<int> { 5 });
    }

    // Every size has an access key: "24" and "48", whose digits "12" and
    // "14" hold already, share them, and a second press moves on to them.
    void sizesAreChosenByTheirKeys_data()
    {
        QTest::addColumn<QList<Qt::Key>>("keys");
        QTest::addColumn<int>("points");
        QTest::newRow("9") << QList<Qt::Key> { Qt::Key_9 } << 9;
        QTest::newRow("12") << QList<Qt::Key> { Qt::Key_2, Qt::Key_Return } << 12;
        QTest::newRow("24") << QList<Qt::Key> { Qt::Key_2, Qt::Key_2, Qt::Key_Return } << 24;
        QTest::newRow("48") << QList<Qt::Key> { Qt::Key_4, Qt::Key_4, Qt::Key_Return } << 48;
    }

    void sizesAreChosenByTheirKeys()
    {
        QFETCH(QList<Qt::Key>, keys);
        QFETCH(int, points);
        AppFixture f;
        TextWindow *doc = openWindow(f, QStringLiteral("Goals"));
        QApplication::setActiveWindow(f.app().mainFrame());
        QVERIFY(QTest::qWaitForWindowActive(f.app().mainFrame()));
        doc->textField()->setFocus();
        doc->textField()->selectAll();
        QMenuBar *bar = f.app().mainFrame()->menuBar();
        auto *format = bar->findChild<QMenu *>(QStringLiteral("FormatMenu"));
        auto *size = bar->findChild<QMenu *>(QStringLiteral("sizeMenu"));
        QTest::keyClick(doc->textField(), Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY(format->isVisible());
        QTest::keyClick(format, Qt::Key_I);
        QTRY_VERIFY(size->isVisible());
        for (Qt::Key key : keys)
            QTest::keyClick(size, key);
        QTRY_VERIFY(!size->isVisible());
        QCOMPARE(doc->textField()->textCursor().charFormat().fontPointSize(), qreal(points));
    }

    void arialMarkOnOpen_data()
    {
        QTest::addColumn<QStringList>("fonts");
        QTest::addColumn<QList<int>>("marked");
        QTest::newRow("among others")
            << QStringList { "Courier", "Arial", "Times" } << QList<int> { 1 };
        QTest::newRow("case ignored") << QStringList { "ARIAL", "Courier" } << QList<int> { 0 };
        QTest::newRow("exact name only")
            << QStringList { "Arial Black", "Arial Narrow" } << QList<int> {};
    }

    void arialMarkOnOpen()
    {
        QFETCH(QStringList, fonts);
        QFETCH(QList<int>, marked);
        AppFixture f;
        FontFamilies::fillMenu(f.app().context().menu, fonts);
        openWindow(f, QString());
        QCOMPARE(checkedElements(f, QStringLiteral("FontName")), marked);
        f.app().refreshMenus(); // the document's enabling leaves the Font marks alone
        QCOMPARE(checkedElements(f, QStringLiteral("FontName")), marked);
    }

    void choosingAFont()
    {
        AppFixture f;
        FontFamilies::fillMenu(
            f.app().context().menu,
            { QStringLiteral("Courier"), QStringLiteral("Arial"), QStringLiteral("Times") });
        TextWindow *doc = openWindow(f, QStringLiteral("Needs statement"));
        EditFieldPlus *field = doc->textField();
        field->setModelSelection(0, 5);
        QVERIFY(f.choose(QStringLiteral("FontName"), 2));
        QCOMPARE(checkedElements(f, QStringLiteral("FontName")), QList<int> { 2 });
        const QList<QFont> fonts = characterFonts(field);
        for (int i = 0; i < fonts.size(); ++i) {
            const QStringList families = fonts[i].families();
            QCOMPARE(families.value(0) == QLatin1String("Times"), i < 5);
        }
        QVERIFY(f.choose(QStringLiteral("FontName"), 0));
        QCOMPARE(checkedElements(f, QStringLiteral("FontName")), QList<int> { 0 });

        // A new window marks Arial and leaves the chosen font marked.
        openWindow(f, QString());
        QCOMPARE(checkedElements(f, QStringLiteral("FontName")), (QList<int> { 0, 1 }));
        f.app().refreshMenus();
        QCOMPARE(checkedElements(f, QStringLiteral("FontName")), (QList<int> { 0, 1 }));
    }

    void formatItemsEnabledInADocument()
    {
        AppFixture f;
        FontFamilies::fillMenu(f.app().context().menu,
                               { QStringLiteral("Courier"), QStringLiteral("Arial") });
        QVERIFY(!f.isEnabled(QStringLiteral("StyleBold")));
        openWindow(f, QString());
        f.app().refreshMenus();
        const MenuModel &menu = f.app().context().menu;
        for (const char *name : { "fontMenu",
                                  "stylemenu",
                                  "StylePlainText",
                                  "StyleBold",
                                  "StyleItalic",
                                  "StyleUnderline",
                                  "sizeMenu",
                                  "EditFind",
                                  "FilePrint" })
            QVERIFY2(menu.isEnabled(QString::fromLatin1(name)), name);
        for (int i = 0; i < 8; ++i)
            QVERIFY(menu.isElementEnabled(QStringLiteral("SizeM"), i));
        for (int i = 0; i < 2; ++i)
            QVERIFY(menu.isElementEnabled(QStringLiteral("FontName"), i));
    }

    void printOpensOnlyThePrintDialog()
    {
        AppFixture f;
        openWindow(f, QStringLiteral("text"));
        QVERIFY(f.choose(QStringLiteral("FilePrint")));
        QCOMPARE(f.desktop().printDialogs, 1);
        QVERIFY(f.desktop().messages.isEmpty());
        QVERIFY(f.desktop().modalTitles.isEmpty());
        QVERIFY(f.desktop().pageSetupStarts.isEmpty());
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
    }
};

QTEST_MAIN(tst_Formatting)
#include "tst_formatting.moc"
