/*
 * Builds three palette dialogs and checks how they look and what they answer when closed. One data
 * table serves both checks: a row's kind tells makeDialog which dialog to build, and the other
 * columns hold the expected texts, size and answers. The dialogs answer through the shared string
 * Globals::dialogResult, which init() fills with junk so that an earlier answer cannot pass for a
 * new one. A last test types into the name dialog and shows the same object again with other
 * names.
 */
#include "documents/paletteNameWind.h"
#include "documents/replaceFileDialog.h"
#include "documents/saveToPaletteDialog.h"
#include "kit/core/Globals.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// A kind that is neither of the two compared here falls through to the name dialog. The preset
// name Untitled is what the table's expected answer 1Untitled is made from.
std::unique_ptr<QDialog> makeDialog(const QString &kind)
{
    if (kind == QLatin1String("saveToPaletteDialog"))
        return std::make_unique<saveToPaletteDialog>();
    if (kind == QLatin1String("replaceFileDialog"))
        return std::make_unique<replaceFileDialog>();
    auto name = std::make_unique<paletteNameWind>();
    name->setName(QStringLiteral("Untitled"));
    return name;
}

QPushButton *button(QDialog &dialog, const char *name)
{
    // The name must match a child's object name: findChild gives null otherwise, and the callers
    // use the result straight away.
    return dialog.findChild<QPushButton *>(QString::fromLatin1(name));
}

} // namespace

class tst_PaletteDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function, and again for each data row.
    void init() { Globals::dialogResult = QStringLiteral("left over"); }

    void design_data()
    {
        // Rows are filled by position, so their values must follow the order of these columns.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("defaultCaption");
        QTest::addColumn<QString>("defaultAnswer");
        QTest::addColumn<QString>("cancelCaption");
        QTest::addColumn<QString>("cancelAnswer");
        QTest::newRow("save to palette") << "saveToPaletteDialog"
                                         << "Save To Palette" << QSize(344, 112)
                                         << "Would you also like to save this file to the palette?"
                                         << "Yes"
                                         << "saveToPalette"
                                         << "No"
                                         << "dontSaveToPalette";
        QTest::newRow("replace") << "replaceFileDialog"
                                 << "File Exists" << QSize(344, 112)
                                 << "Replace existing file in palette?"
                                 << "Replace"
                                 << "doReplace"
                                 << "Cancel"
                                 << "dontReplace";
        // This dialog answers with a mark and a text in one string: 1 and the name when saved, a
        // bare 0 when cancelled.
        QTest::newRow("name") << "paletteNameWind"
                              << "Save to Palette" << QSize(295, 78) << "Save As:"
                              << "Save"
                              << "1Untitled"
                              << "Cancel"
                              << "0";
    }

    void design()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QSize, size);
        QFETCH(QString, text);
        QFETCH(QString, defaultCaption);
        QFETCH(QString, cancelCaption);
        std::unique_ptr<QDialog> dialog = makeDialog(kind);
        QCOMPARE(dialog->windowTitle(), title);
        QCOMPARE(dialog->accessibleName(), title);
        // The size is read before the dialog is ever shown, so it must be settled by the time
        // construction ends.
        QCOMPARE(dialog->size(), size);
        // Only a title bar: no close, grow or zoom box.
        const Qt::WindowFlags boxes = Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint
            | Qt::WindowMinimizeButtonHint;
        QVERIFY(!(dialog->windowFlags() & boxes));
        // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        auto *canvas = dialog->findChild<QLabel *>(QStringLiteral("Canvas1"));
        QVERIFY(canvas && !canvas->pixmap().isNull());
        QVERIFY(!canvas->accessibleName().isEmpty());
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("StaticText1"))->text(), text);
        QPushButton *first = button(*dialog, "PushButton1");
        QPushButton *second = button(*dialog, "PushButton2");
        QCOMPARE(first->text(), defaultCaption);
        QCOMPARE(first->accessibleName(), defaultCaption);
        QVERIFY(first->isDefault());
        QCOMPARE(second->text(), cancelCaption);
        QVERIFY(!second->isDefault());
    }

    // Same rows as design(), which fetches the captions where this test fetches the answers.
    void answers_data() { design_data(); }

    void answers()
    {
        QFETCH(QString, kind);
        QFETCH(QString, defaultAnswer);
        QFETCH(QString, cancelAnswer);
        // For the two button entries, how is also the object name that button() looks up; the
        // other entries are matched by text in the loop.
        const struct
        {
            const char *how;
            bool cancels;
        } ways[] = { { "PushButton1", false },
                     { "Return", false },
                     { "PushButton2", true },
                     { "Escape", true },
                     { "window manager close", true } };
        for (const auto &way : ways) {
            std::unique_ptr<QDialog> dialog = makeDialog(kind);
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            const QString how = QString::fromLatin1(way.how);
            // Return goes to the widget that has the focus, as a real key press would, and to the
            // dialog itself if none has it.
            if (how == QLatin1String("Return"))
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                            : dialog.get(),
                                Qt::Key_Return);
            else if (how == QLatin1String("Escape"))
                QTest::keyClick(dialog.get(), Qt::Key_Escape);
            else if (how == QLatin1String("window manager close"))
                dialog->close();
            else
                button(*dialog, way.how)->click();
            // Escape and the window manager's close must give the same answer as the cancel
            // button, so the caller need not tell them apart.
            QCOMPARE(Globals::dialogResult, way.cancels ? cancelAnswer : defaultAnswer);
            QVERIFY2(!dialog->isVisible(), way.how);
        }
    }

    void nameDialogAnswersWithTheTypedName()
    {
        paletteNameWind dialog;
        dialog.setName(QStringLiteral("Cover Letter"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The suggested name is selected, so typing replaces it.
        QTest::keyClicks(dialog.nameField(), QStringLiteral("Needs 0"));
        QTest::keyClick(dialog.nameField(), Qt::Key_Return);
        QCOMPARE(Globals::dialogResult, QStringLiteral("1Needs 0"));

        // Reused: the next caller's name replaces the last one.
        dialog.setName(QStringLiteral("Budget"));
        dialog.show();
        button(dialog, "PushButton1")->click();
        QCOMPARE(Globals::dialogResult, QStringLiteral("1Budget"));

        // An empty name is still a save: the answer is 1 with nothing after it, which stays
        // distinct from the 0 of a cancel.
        dialog.setName(QString());
        dialog.show();
        button(dialog, "PushButton1")->click();
        QCOMPARE(Globals::dialogResult, QStringLiteral("1"));
    }
};

QTEST_MAIN(tst_PaletteDialogs)
#include "tst_palettedialogs.moc"
