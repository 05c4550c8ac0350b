/*
 * Holds a status label to the picture a plain QLabel gives of the same text. One helper dresses
 * either kind of label alike and grabs it as an image, so any difference comes from the label's
 * own drawing. One test grabs the label directly; another changes the text in a shown window and
 * reads the screen, so that leftovers of the old text would count. The remaining tests cover a
 * change of font and colour and the name given to screen readers, which relies on the accessible
 * factory installed before the first test.
 */
#include "kit/StatusAccessible.h"
#include "kit/StatusLabel.h"
#include "platform/DesignFont.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

namespace {

// The width a label of no fixed size would ask for its text.
int hintedWidth(const QString &text, const QFont &font)
{
    QLabel free(text);
    // The font goes in before the hint is read, because the hint is measured with the label's
    // current font.
    free.setFont(font);
    return free.sizeHint().width();
}

// Leaves the label dressed as asked, so a second call on the same label with the same look changes
// nothing but the text. The grab paints the label into a pixmap and works without showing it.
template<typename Label>
QImage drawn(Label &label,
             const QString &text,
             Qt::Alignment alignment,
             const QColor &colour,
             const QFont &font,
             const QSize &size)
{
    label.setFont(font);
    label.setAlignment(alignment);
    label.setAutoFillBackground(true);
    // QLabel paints its text in the WindowText role. The other roles stay as they were, so both
    // labels keep the same background.
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, colour);
    label.setPalette(palette);
    // Images of different sizes never compare equal, so the size is forced here and not left to
    // each label's own hint.
    label.setFixedSize(size);
    label.setText(text);
    return label.grab().toImage();
}

} // namespace

class StatusLabelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QAccessible::installFactory(&StatusAccessible::factory); }

    void drawsAsPlainLabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("width");
        // The flags travel through the table as a plain int and are turned back into Qt::Alignment
        // in the test.
        const int left = Qt::AlignLeft | Qt::AlignVCenter;
        const int right = Qt::AlignRight | Qt::AlignVCenter;
        QTest::newRow("count") << "Word Count: 0" << left << QColor(Qt::black) << 9 << 135;
        QTest::newRow("large count")
            << "Word Count: 1234567890" << left << QColor(Qt::black) << 9 << 135;
        QTest::newRow("over limit, red")
            << "Word Count: 1,204 of 1,000 (204 over)" << left << QColor(Qt::red) << 9 << 260;
        QTest::newRow("characters") << "Word Count: 12   Characters: 5,031 of 5,000 (31 over)"
                                    << left << QColor(Qt::red) << 9 << 330;
        // The 32 characters get only 60 pixels, so this row compares how the overflow is cut off.
        QTest::newRow("wider than the label")
            << "Word Count: 98765432109876543210" << left << QColor(Qt::black) << 9 << 60;
        QTest::newRow("selection")
            << "Selected: 1 word, 1 character" << right << QColor(Qt::black) << 9 << 280;
        QTest::newRow("selection, many")
            << "Selected: 2,406 words, 13,579 characters" << right << QColor(Qt::black) << 9 << 280;
        QTest::newRow("larger font")
            << "Word Count: 4711" << left << QColor(Qt::black) << 14 << 200;
        QTest::newRow("accented") << "Wörter: 3 – fertig" << right << QColor(Qt::black) << 9 << 200;
    }

    // What the label draws from its shaped pieces is, pixel for pixel,
    // what a plain label draws with the same text, font, colour and size.
    void drawsAsPlainLabel()
    {
        QFETCH(QString, text);
        QFETCH(int, alignment);
        QFETCH(QColor, colour);
        QFETCH(int, points);
        QFETCH(int, width);
        const QFont font = DesignFont::genevaPoints(points);
        // The height follows the font: 9 points give 12 pixels, 14 points give 17.
        const QSize size(width, points + 3);
        QLabel plain;
        StatusLabel status;
        // Drawn twice, so that the second comes from pieces already kept.
        drawn(
            status, QStringLiteral("Word Count: 1"), Qt::Alignment(alignment), colour, font, size);
        const QImage expected = drawn(plain, text, Qt::Alignment(alignment), colour, font, size);
        const QImage own = drawn(status, text, Qt::Alignment(alignment), colour, font, size);
        QCOMPARE(own, expected);
        // The width reported is that of the text, not of the label: the row fixed at 60 pixels
        // must still report the full width.
        QCOMPARE(status.textWidth(), hintedWidth(text, font));
    }

    void changedTextShowsAsPlainLabel_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("alignment");
        const int left = Qt::AlignLeft | Qt::AlignVCenter;
        const int right = Qt::AlignRight | Qt::AlignVCenter;
        // The first 16 characters, up to "1,23", are the same; only the 17th differs.
        QTest::newRow("last digit") << "Word Count: 1,234"
                                    << "Word Count: 1,235" << left;
        QTest::newRow("a digit more") << "Word Count: 999"
                                      << "Word Count: 1,000" << left;
        // The new text is two characters shorter, so the end of the old one has to be wiped out.
        QTest::newRow("a digit less") << "Word Count: 1,000"
                                      << "Word Count: 999" << left;
        QTest::newRow("narrow to wide digit") << "Word Count: 11"
                                              << "Word Count: 14" << left;
        // The old text is the whole beginning of the new one: no old character changes, some are
        // only added.
        QTest::newRow("a limit set") << "Word Count: 12"
                                     << "Word Count: 12 of 250" << left;
        QTest::newRow("a limit dropped") << "Word Count: 12 of 250"
                                         << "Word Count: 12" << left;
        QTest::newRow("from text drawn whole") << "Wörter: 3 – fertig"
                                               << "Word Count: 4" << left;
        QTest::newRow("to text drawn whole") << "Word Count: 4"
                                             << "Wörter: 3 – fertig" << left;
        // No glyph is left to draw, yet the old text must still go.
        QTest::newRow("emptied") << "Word Count: 5"
                                 << "" << left;
        // Both texts begin with "Selected: ", but the new one is longer and ends at the same right
        // edge, so even the unchanged beginning moves to the left.
        QTest::newRow("right aligned") << "Selected: 1 word, 4 characters"
                                       << "Selected: 2 words, 10 characters" << right;
    }

    // A new text is drawn again only from its first changed glyph on; what
    // the window then shows is what a plain label shows of the new text.
    void changedTextShowsAsPlainLabel()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, alignment);
        const QFont font = DesignFont::genevaPoints(9);
        const QSize size(220, 12);
        QWidget window;
        auto *status = new StatusLabel(&window);
        // Only the dressing matters here; the returned image is dropped. The window owns the label
        // and deletes it.
        drawn(*status, from, Qt::Alignment(alignment), Qt::black, font, size);
        status->move(4, 4);
        // With the label at (4, 4), this leaves a border of 4 pixels on each side.
        window.resize(size + QSize(8, 8));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The old text has to be painted before it is replaced. Without this the two changes could
        // merge into one first painting, and no redraw over old pixels would be tested.
        QApplication::processEvents();
        status->setText(to);
        QApplication::processEvents();
        // Reads back what the window shows. Grabbing the label would paint it afresh and hide any
        // remains of the old text.
        const QImage shown
            = window.screen()->grabWindow(window.winId()).toImage().copy(status->geometry());
        QLabel plain;
        const QImage expected = drawn(plain, to, Qt::Alignment(alignment), Qt::black, font, size);
        // Images in different formats compare unequal even when they look the same, so the
        // screen's format is brought to that of the expected image.
        QCOMPARE(shown.convertToFormat(expected.format()), expected);
    }

    // A new font, or a change from black to red, is drawn at once.
    void followsFontAndColour()
    {
        QLabel plain;
        StatusLabel status;
        const QString text = QStringLiteral("Word Count: 3,210");
        const QSize size(200, 20);
        // Gives the label the same text in 9 point black first, so that the next drawing differs
        // in font and colour alone.
        drawn(status,
              text,
              Qt::AlignLeft | Qt::AlignVCenter,
              Qt::black,
              DesignFont::genevaPoints(9),
              size);
        const QFont larger = DesignFont::genevaPoints(13);
        QCOMPARE(drawn(status, text, Qt::AlignLeft | Qt::AlignVCenter, Qt::red, larger, size),
                 drawn(plain, text, Qt::AlignLeft | Qt::AlignVCenter, Qt::red, larger, size));
        QCOMPARE(status.textWidth(), hintedWidth(text, larger));
    }

    // Screen readers are told the text that is shown.
    void readersGetShownText()
    {
        StatusLabel status;
        status.setText(QStringLiteral("Word Count: 2"));
        status.show();
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&status);
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Word Count: 2"));
        // The interface fetched earlier is asked again, so it must follow the label and not hold
        // on to the text it first saw.
        status.setText(QStringLiteral("Word Count: 40"));
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Word Count: 40"));
    }
};

QTEST_MAIN(StatusLabelTest)
#include "tst_statuslabel.moc"
