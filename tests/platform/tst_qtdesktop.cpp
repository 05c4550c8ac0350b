#include "platform/QtDesktop.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace {

// Answers the real file dialog once it is up, as the user would: notes
// where it starts, then picks a name in it.
void answerFileDialog(const QString &name, QString *startFolder, QString *startName)
{
    QTimer::singleShot(0, [=] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            answerFileDialog(name, startFolder, startName);
            return;
        }
        *startFolder = dialog->directory().absolutePath();
        const QStringList selected = dialog->selectedFiles();
        *startName = selected.isEmpty() ? QString() : QFileInfo(selected.first()).fileName();
        dialog->selectFile(dialog->directory().filePath(name));
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

} // namespace

class tst_QtDesktop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileDialogsStartWhereTheWorkIs()
    {
        QtDesktop desktop;
        QCOMPARE(desktop.startFolder(), QDir::homePath());
        QCOMPARE(desktop.startPath(QStringLiteral("Untitled")),
                 QDir::home().filePath(QStringLiteral("Untitled")));

        // The folder of the last file chosen in either dialog comes next.
        desktop.remember(QStringLiteral("/srv/grants/Letter"));
        QCOMPARE(desktop.startFolder(), QStringLiteral("/srv/grants"));
        QCOMPARE(desktop.startPath(QStringLiteral("Untitled")),
                 QStringLiteral("/srv/grants/Untitled"));
        // A cancelled dialog chose nothing.
        desktop.remember(QString());
        QCOMPARE(desktop.startFolder(), QStringLiteral("/srv/grants"));
        // A document's own file is where its Save As starts.
        QCOMPARE(desktop.startPath(QStringLiteral("/home/a/Budget")),
                 QStringLiteral("/home/a/Budget"));
    }

    // The real save dialog, twice: the second starts in the folder the
    // first one chose, with the name suggested.
    void theSaveDialogRemembersItsFolder()
    {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath(QStringLiteral("grants")));
        const QString grants = QDir(dir.filePath(QStringLiteral("grants"))).canonicalPath();
        QWidget window;
        window.show();
        QtDesktop desktop;
        QString startFolder;
        QString startName;
        answerFileDialog(QStringLiteral("Letter"), &startFolder, &startName);
        QCOMPARE(desktop.saveFileName(&window, grants + QStringLiteral("/Untitled")),
                 grants + QStringLiteral("/Letter"));
        QCOMPARE(startFolder, grants);
        QCOMPARE(startName, QStringLiteral("Untitled"));

        answerFileDialog(QStringLiteral("Budget"), &startFolder, &startName);
        QCOMPARE(desktop.saveFileName(&window, QStringLiteral("Budget")),
                 grants + QStringLiteral("/Budget"));
        QCOMPARE(startFolder, grants);
        QCOMPARE(startName, QStringLiteral("Budget"));
    }

    // At a large font the dialog's own size cuts the size, type and date
    // columns; it opens wide enough for all of them.
    void fileDialogsShowEveryColumn()
    {
        const QFont before = QApplication::font();
        QFont large = before;
        large.setPointSize(18);
        QApplication::setFont(large);
        QTemporaryDir dir;
        QWidget window;
        window.show();
        QtDesktop desktop;
        desktop.remember(dir.filePath(QStringLiteral("Letter")));
        QStringList cut;
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            auto *tree = dialog ? dialog->findChild<QTreeView *>() : nullptr;
            if (!tree)
                return;
            seen = true;
            QHeaderView *header = tree->header();
            const auto fits = [&] {
                cut.clear();
                for (int i = 0; i < header->count(); ++i) {
                    if (header->sectionPosition(i) + header->sectionSize(i)
                            > tree->viewport()->width()
                        || header->sectionSize(i) < header->sectionSizeHint(i))
                        cut << header->model()->headerData(i, Qt::Horizontal).toString();
                }
                return cut.isEmpty();
            };
            QTest::qWaitFor(fits, 2000);
            dialog->reject();
        });
        QCOMPARE(desktop.openFileName(&window), QString());
        QApplication::setFont(before);
        QVERIFY(seen);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String(", "))));
    }

    // A real modal dialog, closed by a timer as the splash closes itself:
    // afterwards the keyboard is back in the window that asked.
    void theKeyboardComesBackAfterAModalDialog()
    {
        QWidget window;
        auto *field = new QLineEdit(&window);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        QCOMPARE(QApplication::focusWidget(), field);

        QDialog dialog(&window);
        dialog.setWindowTitle(QStringLiteral("Splash"));
        auto *own = new QLineEdit(&dialog);
        own->setFocus();
        bool wasModal = false;
        QTimer::singleShot(100, &dialog, [&] {
            wasModal = QApplication::activeModalWidget() == &dialog;
            dialog.accept();
        });
        QtDesktop().runModal(&dialog);
        QVERIFY(wasModal);
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        QCOMPARE(QApplication::focusWidget(), field);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("typed"));
        QCOMPARE(field->text(), QStringLiteral("typed"));
    }
};

QTEST_MAIN(tst_QtDesktop)
#include "tst_qtdesktop.moc"
