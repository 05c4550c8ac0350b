#include "support/AppFixture.h"

#include "app/MainFrame.h"
#include "budget/spreadSheetWind.h"
#include "budget/workgroupWind.h"
#include "documents/FindWindow.h"
#include "documents/ProposalPalette.h"
#include "documents/SaveChanges.h"
#include "documents/TextWindow.h"
#include "documents/paletteNameWind.h"
#include "documents/replaceFileDialog.h"
#include "documents/saveToPaletteDialog.h"
#include "grid/spreadSheet.h"
#include "platform/PageSetupDialog.h"
#include "tools/checkListWindow.h"
#include "tools/databaseWindow.h"
#include "tools/removeDBwindow.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>

namespace {

bool isControl(const QWidget *widget)
{
    // Parts of a composite control are named by the control.
    if (qobject_cast<const QLineEdit *>(widget)
        && (qobject_cast<QAbstractSpinBox *>(widget->parentWidget())
            || qobject_cast<QComboBox *>(widget->parentWidget())))
        return false;
    if (auto *bar = qobject_cast<const QScrollBar *>(widget))
        return !qobject_cast<QAbstractScrollArea *>(bar->parentWidget()->parentWidget());
    return qobject_cast<const QAbstractButton *>(widget)
        || qobject_cast<const spreadSheet *>(widget)
        || qobject_cast<const QAbstractScrollArea *>(widget)
        || qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget);
}

QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name).trimmed() : QString();
}

// The controls of a window that a screen reader could not name.
QStringList unnamedControls(QWidget *window)
{
    QStringList missing;
    if (accessibleName(window).isEmpty())
        missing.append(QStringLiteral("the window itself"));
    const QList<QWidget *> children = window->findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (child->isVisibleTo(window) && isControl(child) && accessibleName(child).isEmpty())
            missing.append(QString::fromLatin1(child->metaObject()->className()) + QLatin1Char(' ')
                           + child->objectName());
    }
    return missing;
}

} // namespace

class tst_Accessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyMenuItemHasAName()
    {
        AppFixture f;
        QList<QAction *> pending = f.app().mainFrame()->menuBar()->actions();
        int items = 0;
        while (!pending.isEmpty()) {
            QAction *action = pending.takeFirst();
            if (action->menu())
                pending += action->menu()->actions();
            if (action->isSeparator())
                continue;
            ++items;
            QVERIFY2(!action->text().trimmed().isEmpty(), qPrintable(action->objectName()));
        }
        QVERIFY(items > 100);
    }

    void everyControlHasAName()
    {
        AppFixture f;
        TextWindow *document = f.app().newDocument();
        SaveChanges saveChanges;
        saveToPaletteDialog askPalette;
        replaceFileDialog askReplace;
        paletteNameWind askName;
        PageSetupDialog pageSetup(QPageLayout {});
        removeDBwindow removal(f.app());
        auto *list = new databaseWindow(f.app());
        f.app().adopt(list);
        auto *palette = new ProposalPalette(f.app());
        f.app().adopt(palette);
        const QList<QPair<const char *, QWidget *>> windows {
            { "TextWindow", document },
            { "SaveChanges", &saveChanges },
            { "saveToPaletteDialog", &askPalette },
            { "replaceFileDialog", &askReplace },
            { "paletteNameWind", &askName },
            { "PageSetupDialog", &pageSetup },
            { "removeDBwindow", &removal },
            { "FindWindow", f.app().findWindow() },
            { "checkListWindow", f.app().finalCheckList() },
            { "databaseWindow", list },
            { "ProposalPalette", palette },
            { "spreadSheetWind", f.app().newBudget() },
            { "workgroupWind", f.app().workGroup() },
            { "MainFrame", f.app().mainFrame() },
        };
        for (const auto &[name, window] : windows) {
            const QStringList missing = unnamedControls(window);
            QVERIFY2(missing.isEmpty(),
                     qPrintable(QString::fromLatin1(name) + QLatin1String(": ")
                                + missing.join(QLatin1String(", "))));
        }
    }
};

QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
