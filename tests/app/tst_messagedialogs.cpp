/*
 * Checks that the message dialogs are big enough for their texts. A table of factories, one for
 * each case, feeds a single test that shows the dialog, measures the label named StaticText1 and
 * compares it with the dialog's edge and the other widgets. The dialogs are built inside the test,
 * so each row gets a fresh one and frees it at its end.
 */
#include "documents/QuestionDialog.h"
#include "documents/replaceFileDialog.h"
#include "documents/saveToPaletteDialog.h"
#include "kit/ChangedFileQuestion.h"
#include "kit/EncodingQuestion.h"
#include "kit/SaveChanges.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

using MakeDialog = std::function<QDialog *()>;
// Lets a factory travel through a column of the test table: QFETCH gets the value back by its meta
// type.
Q_DECLARE_METATYPE(MakeDialog)

namespace {

// A long file name for the dialogs that take one, since a label sized for a short name could cut
// this one off.
const QString longName = QStringLiteral("Budget narrative for the county arts council.txt");

} // namespace

class tst_MessageDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each message shows its whole text: its label holds every line the
    // text takes at the dialog's font, inside the dialog, clear of the
    // buttons and the icon.
    void everyMessageFitsItsLabel_data()
    {
        QTest::addColumn<MakeDialog>("make");
        QTest::newRow("encoding") << MakeDialog([] { return new EncodingQuestion(longName); });
        QTest::newRow("changed before save") << MakeDialog(
            [] { return new ChangedFileQuestion(ChangedFileQuestion::BeforeSave, longName); });
        QTest::newRow("changed, reload") << MakeDialog(
            [] { return new ChangedFileQuestion(ChangedFileQuestion::Reload, longName); });
        QTest::newRow("save changes") << MakeDialog([] { return new SaveChanges(longName); });
        QTest::newRow("replace") << MakeDialog([] { return new replaceFileDialog; });
        QTest::newRow("save to palette") << MakeDialog([] { return new saveToPaletteDialog; });
        QTest::newRow("question") << MakeDialog([] {
            return new QuestionDialog(QStringLiteral("Deadlines"),
                                      QStringLiteral("\u201CArts\u201D and \u201CYouth Music\u201D "
                                                     "are due within the week; the overview "
                                                     "lists what each still lacks."),
                                      QStringLiteral("Open Overview"),
                                      QStringLiteral("OK"));
        });
    }

    void everyMessageFitsItsLabel()
    {
        QFETCH(MakeDialog, make);
        std::unique_ptr<QDialog> dialog(make());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        auto *label = dialog->findChild<QLabel *>(QStringLiteral("StaticText1"));
        QVERIFY(label);
        const QRect text = label->geometry();
        // heightForWidth gives the height the text needs at the label's present width; a label of
        // 40 pixels whose text needs 54 fails here with both numbers in the message.
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                 qPrintable(QStringLiteral("%1 needs %2 pixels, has %3")
                                .arg(label->text())
                                .arg(label->heightForWidth(label->width()))
                                .arg(label->height())));
        QVERIFY(dialog->rect().contains(text));
        // Only direct children: a widget's geometry is in its parent's coordinates, so a deeper
        // one could not be compared with the dialog's rect or the label.
        for (QWidget *other : dialog->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (other == label)
                continue;
            QVERIFY2(!other->geometry().intersects(text), qPrintable(other->objectName()));
            QVERIFY2(dialog->rect().contains(other->geometry()), qPrintable(other->objectName()));
        }
        // Shown again, it stays as it was.
        const QSize size = dialog->size();
        dialog->hide();
        dialog->show();
        QCOMPARE(dialog->size(), size);
    }
};

QTEST_MAIN(tst_MessageDialogs)
#include "tst_messagedialogs.moc"
