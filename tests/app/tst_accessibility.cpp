/*
 * Opens the program's windows, menus, dialogs and grids in a test fixture and compares what Qt's
 * accessibility interfaces report with what the widgets show, then drives them by key and by
 * reader action. The helpers walk widget trees and accessible trees and gather faults as text, so
 * an empty list means a pass and a failed check can report several faults at once. EveryWindow
 * builds a broad set of open windows, over which three tests loop. Each test makes its own
 * AppFixture first, and whatever refers to the application is declared after it, so that it is
 * destroyed before it. Test files are written before the command or window that reads them, and
 * event recorders are made or cleared just before the step they observe.
 */
#include "kit/core/FontFamilies.h"
#include "support/AccessibleEvents.h"
#include "support/AppFixture.h"
#include "support/TestFiles.h"

#include "app/MainFrame.h"
#include "app/MenuBar.h"
#include "app/RecoverDialog.h"
#include "budget/spreadSheetWind.h"
#include "budget/workgroupWind.h"
#include "content/StaticTextWin.h"
#include "documents/AssembleDialog.h"
#include "documents/FindWindow.h"
#include "documents/LimitDialog.h"
#include "documents/ProposalDesk.h"
#include "documents/ProposalDetailsDialog.h"
#include "documents/ProposalOverview.h"
#include "documents/ProposalPalette.h"
#include "documents/ProposalTitleDialog.h"
#include "documents/QuestionDialog.h"
#include "documents/TextWindow.h"
#include "documents/paletteNameWind.h"
#include "documents/replaceFileDialog.h"
#include "documents/saveToPaletteDialog.h"
#include "grid/spreadSheet.h"
#include "grid/ssField.h"
#include "kit/EncodingQuestion.h"
#include "kit/SaveChanges.h"
#include "kit/StatusLabel.h"
#include "kit/core/ContentMap.h"
#include "kit/core/Globals.h"
#include "kit/core/MenuMnemonics.h"
#include "platform/PageSetupDialog.h"
#include "tools/AboutWindow.h"
#include "tools/checkListWindow.h"
#include "tools/databaseWindow.h"
#include "tools/removeDBwindow.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <QWindow>
#include <memory>
#include <set>

namespace {

// The exclusions have to come before the general list at the end, because a QLineEdit is itself
// accepted there. For a spin box, the box counts as a control and must have a name, while the line
// edit inside it returns false here.
bool isControl(const QWidget *widget)
{
    // Parts of a composite control are named by the control.
    if (qobject_cast<const QLineEdit *>(widget)
        && (qobject_cast<QAbstractSpinBox *>(widget->parentWidget())
            || qobject_cast<QComboBox *>(widget->parentWidget())))
        return false;
    // QAbstractScrollArea puts its scroll bars into a small container widget, so the area is the
    // bar's grandparent, not its parent. A bar found that way belongs to the area and needs no
    // name; a bar that stands alone does.
    if (auto *bar = qobject_cast<const QScrollBar *>(widget))
        return !qobject_cast<QAbstractScrollArea *>(bar->parentWidget()->parentWidget());
    // Text editors and item views are covered by QAbstractScrollArea, which they derive from.
    // Labels and plain containers match none of these classes, so they may stay without a name.
    return qobject_cast<const QAbstractButton *>(widget)
        || qobject_cast<const spreadSheet *>(widget)
        || qobject_cast<const QAbstractScrollArea *>(widget)
        || qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget);
}

// A widget without an accessible interface gives an empty name, as does a name made of spaces
// only, so both count as unnamed in unnamedControls.
QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name).trimmed() : QString();
}

// The controls of a window that a screen reader could not name.
QStringList unnamedControls(QWidget *window)
{
    // Each entry is the class name and object name of one control, which is enough to find it in
    // the source. The window's own name is tested separately because findChildren does not return
    // the window itself.
    QStringList missing;
    if (accessibleName(window).isEmpty())
        missing.append(QStringLiteral("the window itself"));
    const QList<QWidget *> children = window->findChildren<QWidget *>();
    for (QWidget *child : children) {
        // isVisibleTo asks whether the child would show if the window did, so controls on hidden
        // pages are left out even when the window is not on the screen at the moment.
        if (child->isVisibleTo(window) && isControl(child) && accessibleName(child).isEmpty())
            missing.append(QString::fromLatin1(child->metaObject()->className()) + QLatin1Char(' ')
                           + child->objectName());
    }
    return missing;
}

// The interface stays in the care of Qt's accessibility cache, so callers must not delete it.
// Unlike accessibleName, this passes a null result on, and a test that is not sure of its object
// has to check for it.
QAccessibleInterface *face(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Everything a reader can say about an object.
QString heard(QAccessibleInterface *face)
{
    // The parts are joined by line breaks and then simplified, which turns each run of white space
    // into one space. The shown text is simplified in the same way before the comparison, so
    // "We\nneed." on the screen matches "We need." here.
    QStringList texts { face->text(QAccessible::Name),
                        face->text(QAccessible::Description),
                        face->text(QAccessible::Value) };
    // The contents of an editor are reached through the text interface, so they are added to the
    // name, description and value. Objects without that interface simply contribute nothing here.
    if (QAccessibleTextInterface *text = face->textInterface())
        texts.append(text->text(0, text->characterCount()));
    return texts.join(QLatin1Char('\n')).simplified();
}

// A caption as shown on the screen: "&" marks an access key.
QString shownCaption(QString caption)
{
    // A doubled "&" stands for a real one, so it is parked as the character 1 while the single
    // marks are removed, and put back afterwards. "Save && &Close" becomes "Save \x01 &Close",
    // then "Save \x01 Close", and ends as "Save & Close". Removing the single marks first would
    // lose the real one as well.
    return caption.replace(QLatin1String("&&"), QLatin1String("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// What the control shows on the screen, which a reader must be able to say.
QString shownText(QObject *object)
{
    if (auto *label = qobject_cast<QLabel *>(object))
        // A label for a control shows its access key underlined, not as "&".
        return label->buddy() ? shownCaption(label->text()) : label->text();
    // A button's text is passed through shownCaption in every case, while a label's is only when
    // it has a buddy, since without one QLabel shows the "&" as it is.
    if (auto *button = qobject_cast<QAbstractButton *>(object))
        return shownCaption(button->text());
    if (auto *edit = qobject_cast<QPlainTextEdit *>(object))
        return edit->toPlainText();
    if (auto *line = qobject_cast<QLineEdit *>(object))
        return line->text();
    // An empty result tells collectUnheard that there is nothing to compare. A null object ends
    // here too, because qobject_cast of null gives null, so accessible nodes without a QObject
    // behind them are passed over.
    return QString();
}

// Walks the accessible tree below a window and lists what a reader would
// miss: shown texts it cannot hear, list rows without their text.
void collectUnheard(QAccessibleInterface *node, const QString &path, QStringList *unheard)
{
    // An invisible node ends the walk for its whole subtree. A window that was not shown would
    // therefore yield no faults at all, which is why EveryWindow shows what it lists.
    if (!node || !node->isValid() || node->state().invisible)
        return;
    QObject *object = node->object();
    const QString shown = shownText(object).simplified();
    // The test is for containment, not equality, because a reader may say more than the screen
    // shows, such as a description beside the caption.
    if (!shown.isEmpty() && !heard(node).contains(shown))
        unheard->append(path + QLatin1String(": \"") + shown + QLatin1String("\" heard as \"")
                        + heard(node) + QLatin1Char('"'));
    // This case has to stand before the one for QAbstractItemView, since a QTableView is one of
    // those as well and would be compared as a flat list of rows.
    if (auto *table = qobject_cast<QTableView *>(object); table && node->tableInterface()) {
        // A table is read cell by cell, as it shows them.
        const QAbstractItemModel *model = table->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            for (int c = 0; c < model->columnCount(); ++c) {
                QAccessibleInterface *cell = node->tableInterface()->cellAt(r, c);
                const QString shownCell = model->index(r, c).data().toString();
                // A cell must be named exactly by its display text; containing it is not enough
                // here. An empty cell passes only if the reader hears an empty name for it.
                if (!cell || cell->text(QAccessible::Name) != shownCell)
                    unheard->append(
                        path + QStringLiteral(": cell %1, %2 \"%3\"").arg(r).arg(c).arg(shownCell));
            }
        }
        // The cells were compared above, so the walk does not go down into them a second time.
        return;
    }
    // The names heard are taken in child order and compared as a whole with the model's texts,
    // read row by row. A view of two rows and two columns has to give a1, a2, b1, b2, so a
    // missing, doubled or misplaced row is a fault. Column headers are left out, since they are
    // not part of the model's rows.
    if (auto *list = qobject_cast<QAbstractItemView *>(object)) {
        QStringList rows;
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface *row = node->child(i);
            if (row && row->role() != QAccessible::ColumnHeader)
                rows.append(row->text(QAccessible::Name));
        }
        // A list view shows one column of its model, the others all of them.
        auto *oneColumn = qobject_cast<QListView *>(list);
        QStringList texts;
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            for (int c = 0; c < list->model()->columnCount(); ++c) {
                // Without this filter, a QListView on a model of several columns would be expected
                // to say texts that it does not display.
                if (!oneColumn || c == oneColumn->modelColumn())
                    texts.append(list->model()->index(r, c).data().toString());
            }
        }
        if (rows != texts)
            unheard->append(path + QLatin1String(": rows ") + rows.join(QLatin1Char('|')));
        return;
    }
    // The path grows by the object name of each child, so a fault shows where it lies in the tree;
    // a child without a name leaves an empty step. A null child may be passed on, because the
    // guard at the top of the function takes it.
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        const QString name = child && child->object() ? child->object()->objectName() : QString();
        collectUnheard(child, path + QLatin1Char('/') + name, unheard);
    }
}

// One of each window and dialog of the program, shown.
struct EveryWindow
{
    // The dialogs are members and live as long as this object, while the other windows come from
    // the application and are only pointed to. The object must therefore be declared after the
    // fixture and go before it. The removal dialog is built in the initialiser list because it
    // needs the running application's context and its number of databases.
    explicit EveryWindow(AppFixture &f)
        : removal(f.app().context(), f.app().tools().databases().databaseCount())
    {
        // These files have to exist before the palette is opened and before the budget example is
        // chosen below, so that both have contents to be checked.
        writeTestFile(f.path(QStringLiteral("Data Files/Palette/Needs")), "We need.");
        writeTestFile(f.path(QStringLiteral("Data Files/Example/Budget")),
                      "Item\tRequested\tMatching\r\nRent\t1200\t0");
        // The document gets some text because collectUnheard passes over empty texts; an empty
        // editor would succeed without having been compared with anything.
        TextWindow *document = f.app().documents().newDocument();
        document->showWindow();
        document->textField()->insertPlainText(QStringLiteral("Two words"));
        auto *list = new databaseWindow(f.app().context());
        f.app().windows().adopt(list);
        list->setLines({ QStringLiteral("Ford Foundation"), QStringLiteral("Kellogg") });
        list->showWindow();
        spreadSheetWind *budget = f.app().budgets().newBudget();
        budget->showWindow();
        ProposalPalette *palette = f.app().documents().proposalPalette();
        palette->showWindow();
        f.app().documents().findWindow()->showWindow();
        f.app().budgets().workGroup()->showWindow();
        f.choose(QStringLiteral("BudgetExample"));
        // The example is known only as the window in front, so it must be fetched straight after
        // the command, before another window opens. The cast gives null if a different kind of
        // window came up.
        auto *example = qobject_cast<databaseWindow *>(f.app().windows().frontWindow());
        // QVERIFY leaves only the constructor. The failure is recorded, but the calling test goes
        // on with whatever the list of windows holds by then.
        QVERIFY(example);
        const QStringList content { QStringLiteral("CoverLetterGuideline"),
                                    QStringLiteral("OrganizationHistory"),
                                    QStringLiteral("ShowNotes") };
        for (const QString &command : content) {
            const ContentItem *item = ContentMap::find(command);
            const QString folder = f.path(QStringLiteral("Data Files/") + item->folder());
            // A content command may read any of several files, so each of these names gets its own
            // text, such as "Advice for Static". The component is added only if the item has one,
            // because an empty name would point at the folder itself.
            QStringList names { QStringLiteral("Static"),
                                QStringLiteral("Editable"),
                                QStringLiteral("Notes") };
            if (!item->component.isEmpty())
                names.append(item->component);
            for (const QString &name : names)
                writeTestFile(folder + QLatin1Char('/') + name, "Advice for " + name.toUtf8());
            QVERIFY(f.choose(command));
            // The front window is taken inside the loop, right after the command that opened it;
            // after the loop only the last of the three could be found this way. They share one
            // label in failure messages.
            windows.append({ "content window", f.app().windows().frontWindow() });
        }
        AboutWindow *about = f.app().tools().aboutWindow();
        about->dialog()->show();
        QVERIFY(f.choose(QStringLiteral("ProposalOverview")));
        // The label of each pair is a plain C string, which lets the tests pass it directly to
        // QVERIFY2 as the message. A new window class belongs in this list, and it also has to be
        // shown, or the tree walk finds it invisible and skips it.
        windows += {
            { "ProposalOverview", f.app().documents().proposals()->overview() },
            { "ProposalDetailsDialog", &details },
            { "ProposalTitleDialog", &title },
            { "QuestionDialog", &question },
            { "TextWindow", document },
            { "SaveChanges", &saveChanges },
            { "saveToPaletteDialog", &askPalette },
            { "replaceFileDialog", &askReplace },
            { "paletteNameWind", &askName },
            { "PageSetupDialog", &pageSetup },
            { "removeDBwindow", &removal },
            { "FindWindow", f.app().documents().findWindow() },
            { "checkListWindow", f.app().tools().finalCheckList() },
            { "databaseWindow", list },
            { "example table", example },
            { "ProposalPalette", palette },
            { "spreadSheetWind", budget },
            { "workgroupWind", f.app().budgets().workGroup() },
            { "AboutWindow", about->dialog() },
            { "MainFrame", f.app().mainFrame() },
        };
        // The dialogs are opened with show, which returns at once, so that all of them can be open
        // together. Running them with exec would wait for an answer at the first one.
        for (QDialog *dialog : std::initializer_list<QDialog *> { &saveChanges,
                                                                  &askPalette,
                                                                  &askReplace,
                                                                  &askName,
                                                                  &pageSetup,
                                                                  &removal,
                                                                  &details,
                                                                  &title,
                                                                  &question })
            dialog->show();
        f.app().tools().finalCheckList()->showWindow();
    }

    // The widget the desktop shows as the window: a document's frame in the
    // main frame, or the window itself.
    static QWidget *frameOf(QWidget *widget)
    {
        // Anything that is not a Window, such as the dialogs held as members, comes back
        // unchanged. The tests for titles and heard texts start from this result, because a frame
        // carries the title and encloses the contents.
        auto *window = qobject_cast<Window *>(widget);
        return window ? window->frame() : widget;
    }

    // These members are built in the order in which they are declared, and the removal dialog
    // comes after those with fixed arguments. Their sample titles and texts are not empty, so
    // there is something to be heard in them.
    SaveChanges saveChanges { QStringLiteral("Untitled") };
    ProposalDetailsDialog details { QStringLiteral("Proposal Details"), ProposalDetails() };
    ProposalTitleDialog title { QStringLiteral("Rename Proposal"), QStringLiteral("Arts") };
    QuestionDialog question { QStringLiteral("Deadlines"),
                              QStringLiteral("\u201CArts\u201D is due today."),
                              QStringLiteral("Open Overview"),
                              QStringLiteral("OK") };
    saveToPaletteDialog askPalette;
    replaceFileDialog askReplace;
    paletteNameWind askName;
    PageSetupDialog pageSetup { QPageLayout {} };
    removeDBwindow removal;
    // The list does not own the widgets in it. Some of the pointers lead to members of this same
    // object, so the list must not be used once the object is gone.
    QList<QPair<const char *, QWidget *>> windows;
};

// The controls Tab reaches from the window's first focus, once round.
QList<QWidget *> tabWalk(QWidget *window)
{
    // The caller has to activate the window first. If the focus is missing or in another window,
    // the result is empty, which the test reports as nothing taking the keyboard.
    QList<QWidget *> walk;
    QWidget *first = QApplication::focusWidget();
    if (!first || first->window() != window)
        return walk;
    walk.append(first);
    // The limit of 60 steps ends the walk even if Tab never comes back to the first control.
    // Normally it stops on the return: starting at A, with B and C after it, the fourth stop would
    // be A again, and the result is A, B, C.
    for (int i = 0; i < 60; ++i) {
        // The key goes to whichever widget has the focus at that moment, as a real key press
        // would. Sending it to the window instead could pass by a control that handles Tab itself.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        if (!now || now == first)
            break;
        walk.append(now);
    }
    return walk;
}

// Where a control stands in its window.
QRect placeIn(QWidget *window, QWidget *control)
{
    // Controls may sit in different nested containers, so their own coordinates cannot be
    // compared. Mapping them all to the window gives one common origin; the window must be an
    // ancestor of the control.
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

// Why b after a breaks reading order: b stands above a (unless it starts a
// column to the right), or on a's line to its left. Empty when it does not.
QString readingFault(QWidget *window, QWidget *a, QWidget *b)
{
    const QRect ra = placeIn(window, a);
    const QRect rb = placeIn(window, b);
    const bool above = rb.bottom() < ra.top();
    // Sharing a single pixel row is enough to be on the same line, so controls of different
    // heights set side by side are compared from left to right, not from top to bottom.
    const bool sameLine = rb.top() <= ra.bottom() && rb.bottom() >= ra.top();
    const bool left = rb.right() < ra.left();
    const bool nextColumn = rb.left() > ra.right();
    if (!(above && !nextColumn) && !(sameLine && left))
        return {};
    // The explicitly set accessible name is preferred in the message; without one, the object name
    // and class identify the control.
    auto name = [](QWidget *w) {
        const QString n = w->accessibleName();
        return n.isEmpty() ? w->objectName() + QLatin1Char('/') + w->metaObject()->className() : n;
    };
    return name(b) + QLatin1String(" comes after ") + name(a);
}

// The menus of the menu bar and their items, as the accessible tree has them.
void collectMenuFaults(QAccessibleInterface *menu,
                       const QHash<QAction *, const MenuModel::Entry *> &entries,
                       const QString &path,
                       QStringList *faults)
{
    // The set belongs to one level, because access keys need to differ only among the items of one
    // open menu. The recursive call for a submenu starts with a set of its own.
    std::set<QChar> keys;
    QList<std::pair<QString, QString>> shared; // where, name
    for (int i = 0; i < menu->childCount(); ++i) {
        QAccessibleInterface *item = menu->child(i);
        if (!item || item->role() == QAccessible::Separator)
            continue;
        // The accessible item leads back to its QAction, and the table leads from there to the
        // model entry, which holds the text the item ought to have. An object that is no action
        // counts as missing from the table.
        auto *action = qobject_cast<QAction *>(item->object());
        const MenuModel::Entry *entry = action ? entries.value(action) : nullptr;
        const QString name = item->text(QAccessible::Name);
        const QString where = path + QLatin1Char('/') + name;
        if (!entry) {
            faults->append(where + QLatin1String(": not in the menu table"));
            // The later checks read the entry, so they must not be reached without one. An unknown
            // item's submenu is left out as well.
            continue;
        }
        if (name != entry->text)
            faults->append(where + QLatin1String(": named, not \"") + entry->text + u'"');
        // The key is read from the action's own text, which still has the "&" in it. The
        // accessible name has already lost the mark, as the comparison with the entry's text
        // requires.
        const QChar key = MenuMnemonics::keyOf(action->text());
        const bool hasCharacter
            = std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetterOrNumber(); });
        if (key.isNull() && hasCharacter)
            faults->append(where + QLatin1String(": no access key"));
        // insert reports false in its second part if the key was already there. Such an item is
        // only noted for now, because whether it had a free character to use is known only after
        // all items of the level have been read.
        if (!key.isNull() && !keys.insert(key).second)
            shared.append({ where, name });
        // The first accessible child of an item that has a submenu is the submenu itself, and its
        // children are the items for the next level.
        if (item->childCount() > 0)
            collectMenuFaults(item->child(0), entries, where, faults);
    }
    // A key is shared only by an item whose every character another item holds.
    for (const auto &[where, name] : std::as_const(shared)) {
        // With the keys a and b taken, an item "Bab" may share one, since it has no other
        // character. An item "Cab" may not, because c is still free. The characters are looked up
        // in lower case, so MenuMnemonics::keyOf has to return its keys in lower case as well.
        for (QChar c : name) {
            if (c.isLetterOrNumber() && !keys.count(c.toLower())) {
                faults->append(where + QLatin1String(": shares a key though ") + c + " is free");
                break;
            }
        }
    }
}

} // namespace

// Qt Test runs the private slots one after another. A slot ending in _data fills the rows for the
// test of the same name, which then runs once for each row and reads it with QFETCH.
class tst_Accessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyMenuItemHasAName()
    {
        AppFixture f;
        // The list serves as a queue: actions are taken from the front and the items of submenus
        // added at the back, so menus at any depth are reached without recursion.
        QList<QAction *> pending = f.app().mainFrame()->menuBar()->actions();
        int items = 0;
        while (!pending.isEmpty()) {
            QAction *action = pending.takeFirst();
            // As a screen reader meets it: a submenu has its items once open.
            if (QMenu *menu = action->menu()) {
                menu->popup(QPoint(0, 0));
                menu->close();
                // The items are read only after the menu has been opened and closed, since a menu
                // may fill itself while it opens.
                pending += menu->actions();
            }
            if (action->isSeparator())
                continue;
            ++items;
            QVERIFY2(!action->text().trimmed().isEmpty(), qPrintable(action->objectName()));
        }
        // The loop would also succeed on an empty menu bar. This lower bound proves that the walk
        // really reached the items inside the menus.
        QVERIFY(items > 100);
    }

    void everyControlHasAName()
    {
        AppFixture f;
        EveryWindow every(f);
        for (const auto &[name, window] : every.windows) {
            // All unnamed controls of one window are collected before the check, so a single
            // failure lists them together with the window's label.
            const QStringList missing = unnamedControls(window);
            QVERIFY2(missing.isEmpty(),
                     qPrintable(QString::fromLatin1(name) + QLatin1String(": ")
                                + missing.join(QLatin1String(", "))));
        }
    }

    void everyWindowIsAnnouncedWithItsTitle()
    {
        AppFixture f;
        EveryWindow every(f);
        for (const auto &[name, widget] : every.windows) {
            // The title belongs to the frame for a document window, so the role and the name are
            // asked of the frame and not of the contents.
            QWidget *shown = EveryWindow::frameOf(widget);
            QAccessibleInterface *window = face(shown);
            QVERIFY2(window, name);
            const QAccessible::Role role = window->role();
            QVERIFY2(role == QAccessible::Window || role == QAccessible::Dialog,
                     qPrintable(QString::fromLatin1(name) + QLatin1String(": role ")
                                + QString::number(role)));
            QCOMPARE(window->text(QAccessible::Name), shown->windowTitle());
            // The comparison before this would also hold if title and name were both empty, so the
            // name is checked for contents separately.
            QVERIFY2(!window->text(QAccessible::Name).isEmpty(), name);
        }
        // The floating ones are windows of their own, not panels of the frame.
        QCOMPARE(face(f.app().documents().proposalPalette())->role(), QAccessible::Window);
        QCOMPARE(face(f.app().documents().findWindow())->role(), QAccessible::Window);
        QCOMPARE(face(f.app().tools().finalCheckList())->role(), QAccessible::Dialog);
        QCOMPARE(face(f.app().documents().proposalPalette())->text(QAccessible::Name),
                 QStringLiteral("Palette"));
    }

    // Tab goes through a dialog's controls as the eye reads them: line by
    // line, each left to right, and misses none.
    void everyDialogTabsInReadingOrder_data()
    {
        QTest::addColumn<QString>("dialog");
        // These names choose the branch in the test below. There the last else stands for the
        // check list, so a name added here without a branch of its own would test the check list a
        // second time.
        for (const char *name : { "SaveChanges",
                                  "saveToPaletteDialog",
                                  "replaceFileDialog",
                                  "paletteNameWind",
                                  "PageSetupDialog",
                                  "removeDBwindow",
                                  "AssembleDialog",
                                  "LimitDialog",
                                  "EncodingQuestion",
                                  "FindWindow",
                                  "checkListWindow",
                                  "ProposalDetailsDialog",
                                  "ProposalTitleDialog",
                                  "QuestionDialog",
                                  "RecoverDialog" })
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void everyDialogTabsInReadingOrder()
    {
        QFETCH(QString, dialog);
        AppFixture f;
        // The database file is written before the menu is filled, and both come before the removal
        // dialog is built, since that dialog is given the number of databases at its construction.
        writeTestFile(f.path(QStringLiteral("Data Files/Database/Foundations")), "Ford");
        f.app().tools().databases().fillDatabaseMenu();
        // Dialogs made by this test are held here and deleted at its end, before the fixture that
        // was declared earlier. The Find window and the check list come from the application, so
        // they are only pointed to and must not be put here.
        std::unique_ptr<QWidget> owned;
        QWidget *window = nullptr;
        if (dialog == QLatin1String("SaveChanges"))
            owned = std::make_unique<SaveChanges>(
                QStringLiteral("Letter of inquiry to the Kellogg Foundation, second draft"));
        else if (dialog == QLatin1String("saveToPaletteDialog"))
            owned = std::make_unique<saveToPaletteDialog>();
        else if (dialog == QLatin1String("replaceFileDialog"))
            owned = std::make_unique<replaceFileDialog>();
        else if (dialog == QLatin1String("paletteNameWind"))
            owned = std::make_unique<paletteNameWind>();
        else if (dialog == QLatin1String("PageSetupDialog"))
            owned = std::make_unique<PageSetupDialog>(QPageLayout {});
        else if (dialog == QLatin1String("removeDBwindow"))
            owned = std::make_unique<removeDBwindow>(f.app().context(),
                                                     f.app().tools().databases().databaseCount());
        else if (dialog == QLatin1String("AssembleDialog"))
            owned = std::make_unique<AssembleDialog>(QList<AssemblyOrder::Part> {
                { QStringLiteral("Needs"), true }, { QStringLiteral("Budget"), false } });
        else if (dialog == QLatin1String("LimitDialog"))
            owned = std::make_unique<LimitDialog>(DocumentLimit {});
        else if (dialog == QLatin1String("EncodingQuestion"))
            owned = std::make_unique<EncodingQuestion>(QStringLiteral("Letter"));
        else if (dialog == QLatin1String("ProposalDetailsDialog"))
            owned = std::make_unique<ProposalDetailsDialog>(QStringLiteral("Proposal Details"),
                                                            ProposalDetails());
        else if (dialog == QLatin1String("ProposalTitleDialog"))
            owned = std::make_unique<ProposalTitleDialog>(QStringLiteral("Rename Proposal"),
                                                          QStringLiteral("Arts"));
        else if (dialog == QLatin1String("QuestionDialog"))
            owned = std::make_unique<QuestionDialog>(QStringLiteral("Deadlines"),
                                                     QStringLiteral("Due today."),
                                                     QStringLiteral("Open Overview"),
                                                     QStringLiteral("OK"));
        else if (dialog == QLatin1String("RecoverDialog")) {
            RecoveryFolder::Entry entry;
            entry.copy.title = QStringLiteral("Needs Statement");
            entry.copy.text = QStringLiteral("Our county served 4,000 families last year.");
            entry.copy.time = QDateTime::currentDateTime();
            owned = std::make_unique<RecoverDialog>(QList<RecoveryFolder::Entry> { entry });
        } else if (dialog == QLatin1String("FindWindow"))
            window = f.app().documents().findWindow();
        else
            window = f.app().tools().finalCheckList();
        // An empty holder means that a branch above has already set the pointer to one of the
        // application's own windows.
        if (owned)
            window = owned.get();
        // Classes derived from Window are opened by their own showWindow, the others by the
        // ordinary show of a widget.
        if (auto *own = qobject_cast<Window *>(window))
            own->showWindow();
        else
            window->show();
        // tabWalk starts from the focused control, so the window must be active before the walk
        // begins.
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));

        QList<QWidget *> walk = tabWalk(window);
        QVERIFY2(!walk.isEmpty(), "nothing takes the keyboard");
        // Read round from the control that stands first: the leftmost of
        // the top line.
        auto first = std::min_element(walk.begin(), walk.end(), [window](auto *a, auto *b) {
            return placeIn(window, a).top() < placeIn(window, b).top();
        });
        // The top line is fixed here from the highest control and does not change while the search
        // below moves on. Suppose the highest stands at y 10, x 200 and is 20 high, so its line
        // reaches to y 29. A control at y 12, x 10 still belongs to it and becomes the first.
        const QRect topLine = placeIn(window, *first);
        for (auto it = walk.begin(); it != walk.end(); ++it) {
            const QRect place = placeIn(window, *it);
            if (place.top() <= topLine.bottom() && place.left() < placeIn(window, *first).left())
                first = it;
        }
        // The initial focus may be in the middle of the dialog, as on a default button. A walk of
        // C, D, A, B with A standing first becomes A, B, C, D. Without this turn, the step from
        // the last control back up to the top would be reported as a fault.
        std::rotate(walk.begin(), first, walk.end());
        for (qsizetype i = 1; i < walk.size(); ++i) {
            const QString fault = readingFault(window, walk.at(i - 1), walk.at(i));
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
        // Every control that takes Tab is on the walk; of a group of radio
        // buttons, Tab stops at one.
        const QList<QWidget *> all = window->findChildren<QWidget *>();
        for (QWidget *control : all) {
            // A control with a focus proxy hands the focus on to another widget, so it cannot
            // appear on the walk itself. Hidden and disabled controls are passed over by Tab.
            if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisibleTo(window)
                || !control->isEnabled() || control->focusProxy()
                || qobject_cast<QRadioButton *>(control))
                continue;
            QVERIFY2(walk.contains(control),
                     qPrintable(control->objectName() + QLatin1String(" is never reached")));
        }
        // Every wrapped text shows whole at the fonts in use.
        for (QLabel *label : window->findChildren<QLabel *>()) {
            // heightForWidth gives the height the text needs once it is wrapped at the label's
            // present width. If that is more than the label's height, the last lines are cut off.
            if (label->wordWrap() && label->isVisibleTo(window))
                QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                         qPrintable(label->text() + QLatin1String(" is cut")));
        }
        // Every button of a dialog has an access key of its own; the Find
        // window and the check list's many Yes and No keep their captions.
        if (dialog == QLatin1String("FindWindow") || dialog == QLatin1String("checkListWindow"))
            return;
        QSet<QChar> keys;
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            // A button without text, such as one with only an icon, has no character to mark, so
            // no key is asked of it.
            if (!button->isVisibleTo(window) || button->text().isEmpty())
                continue;
            const QChar key = MenuMnemonics::keyOf(button->text());
            QVERIFY2(!key.isNull(), qPrintable(button->text() + QLatin1String(" has no key")));
            // The check comes before the insertion, otherwise each key would already be found as
            // its own duplicate.
            QVERIFY2(!keys.contains(key), qPrintable(button->text() + QLatin1String(" shares")));
            keys.insert(key);
        }
    }

    // An access key presses its button; Return and Escape keep the default
    // and cancel answers.
    void accessKeysAnswerADialog_data()
    {
        // Key and modifiers travel through the table as plain integers and are turned back into
        // Qt's types when the key is sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("answer");
        QTest::newRow("Alt+D") << int(Qt::Key_D) << int(Qt::AltModifier) << "Don't Save";
        QTest::newRow("Alt+C") << int(Qt::Key_C) << int(Qt::AltModifier) << "Cancel";
        QTest::newRow("Alt+S") << int(Qt::Key_S) << int(Qt::AltModifier) << "Save";
        QTest::newRow("Return") << int(Qt::Key_Return) << 0 << "Save";
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << "Cancel";
    }

    void accessKeysAnswerADialog()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, answer);
        AppFixture f;
        SaveChanges dialog(QStringLiteral("Untitled"));
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // The result is global and outlasts the dialog, so a value left by an earlier row could
        // satisfy the comparison below without this key having done anything.
        Globals::dialogResult.clear();
        // The key is sent to the focused widget, not to the dialog, so it takes the way of a real
        // key press, through shortcuts and the handling of default buttons.
        QTest::keyClick(
            QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // A key's button is pressed as a click would show it, a moment later.
        QTRY_COMPARE(Globals::dialogResult, answer);
        QVERIFY(!dialog.isVisible());
        // The captions as the design has them, to the eye and to readers.
        QCOMPARE(face(dialog.dontSaveButton())->text(QAccessible::Name),
                 QStringLiteral("Don't Save"));
    }

    void readersHearWhatEveryWindowShows()
    {
        AppFixture f;
        EveryWindow every(f);
        for (const auto &[name, widget] : every.windows) {
            QStringList unheard;
            // The walk starts at the frame, so title bar and contents are both covered. Its faults
            // are joined one to a line, and the label of the window begins each path.
            collectUnheard(face(EveryWindow::frameOf(widget)), QString::fromLatin1(name), &unheard);
            QVERIFY2(unheard.isEmpty(), qPrintable(unheard.join(QLatin1String("\n"))));
        }
    }

    void theWordCountIsReadAsShown()
    {
        AppFixture f;
        TextWindow *document = f.app().documents().newDocument();
        document->showWindow();
        auto *count = document->findChild<StatusLabel *>(QStringLiteral("wordCount"));
        QVERIFY(count);
        document->textField()->insertPlainText(QStringLiteral("Two words"));
        // The name is compared at once, without waiting, so the label has to be updated during the
        // insertion itself.
        QCOMPARE(face(count)->text(QAccessible::Name), QStringLiteral("Word Count: 2"));
        // The text goes in at the cursor, after "Two words". The leading space keeps the words
        // apart: "Two words and three" has four, while "Two wordsand three" would have three.
        document->textField()->insertPlainText(QStringLiteral(" and three"));
        QCOMPARE(face(count)->text(QAccessible::Name), QStringLiteral("Word Count: 4"));
    }

    void everyMenuItemReadsItsTextAndHasAKeyOfItsOwn()
    {
        AppFixture f;
        // A real font list and a few databases, so that the arrays are full.
        FontFamilies::fillMenu(f.app().context().menu, QFontDatabase::families());
        const QString db = QStringLiteral("databaseSubMenu");
        for (const char *name : { "Foundations", "Federal grants", "Family trusts" })
            f.app().context().menu.appendElement(db, QString::fromLatin1(name));
        // The model's entries are held by pointer, so all items have to be appended before this
        // table is built; adding more afterwards could move them.
        QHash<QAction *, const MenuModel::Entry *> entries;
        const MenuModel &model = f.app().context().menu;
        for (int id = 0; id < model.size(); ++id) {
            // An entry of the model may have no action, and then it is left out. In the other
            // direction, an action missing from this table is reported by collectMenuFaults.
            if (QAction *action = f.app().mainFrame()->menus()->action(id))
                entries.insert(action, &model.entry(id));
        }
        QAccessibleInterface *bar = face(f.app().mainFrame()->menuBar());
        QVERIFY(bar);
        QCOMPARE(bar->role(), QAccessible::MenuBar);
        QStringList faults;
        collectMenuFaults(bar, entries, QString(), &faults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("\n"))));

        QStringList labels;
        for (QAction *menu : f.app().mainFrame()->menuBar()->actions())
            labels.append(menu->text());
        // The ten marked letters must all differ. Format uses o because F is taken by File, and
        // Window uses i because W belongs to Work Group.
        QCOMPARE(labels,
                 QStringList({ "&File",
                               "&Edit",
                               "F&ormat",
                               "&Components",
                               "&Background",
                               "&Work Group",
                               "&Notes",
                               "&Proposal",
                               "W&indow",
                               "&Help" }));
    }

    void keysFollowTheItemsThatComeAndGo()
    {
        AppFixture f;
        const QString db = QStringLiteral("databaseSubMenu");
        MenuModel &menu = f.app().context().menu;
        const int first = menu.appendElement(db, QStringLiteral("Foundations"));
        menu.appendElement(db, QStringLiteral("Family trusts"));
        // The action is looked up anew on each call, from the position in the submenu to the
        // identifier and on to the action, so the text is the one in force after the latest
        // change.
        auto text = [&f, &menu, db](int index) {
            return f.app().mainFrame()->menus()->action(menu.findElement(db, index))->text();
        };
        // The first item takes its initial F. "Family trusts" finds F in use and moves on to its
        // next letter, a.
        QCOMPARE(text(first), QStringLiteral("&Foundations"));
        QCOMPARE(text(first + 1), QStringLiteral("F&amily trusts"));
        // A removed item's key goes to the next item that wants it.
        QVERIFY(menu.removeElement(db, first));
        // With "Foundations" gone, F is free again, so "Federal" can have its initial. Had the key
        // stayed reserved, the mark would stand on a later letter.
        const int next = menu.appendElement(db, QStringLiteral("Federal"));
        QCOMPARE(text(next), QStringLiteral("&Federal"));
    }

    void f10AndArrowsWalkTheMenus()
    {
        AppFixture f;
        QMenuBar *bar = f.app().mainFrame()->menuBar();
        // The menus are found by object name, so the test does not depend on their captions or
        // access keys.
        auto menu = [bar](const char *name) {
            return bar->findChild<QMenu *>(QString::fromLatin1(name));
        };
        // The frame has to be the active window before F10 is sent, since the key is meant for the
        // menu bar of the window in use.
        f.app().mainFrame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.app().mainFrame()));
        QTest::keyClick(f.app().mainFrame(), Qt::Key_F10);
        QTRY_VERIFY(menu("FileMenu")->isVisible());
        // An open menu is a popup that takes the keyboard, so the arrow is sent to the menu and no
        // longer to the frame.
        QTest::keyClick(menu("FileMenu"), Qt::Key_Right);
        QTRY_VERIFY(menu("EditMenu")->isVisible());
        QVERIFY(!menu("FileMenu")->isVisible());
        QTest::keyClick(menu("EditMenu"), Qt::Key_Left);
        QTRY_VERIFY(menu("FileMenu")->isVisible());
        // The keyboard stands on the first item, New; Down and Up move it.
        QCOMPARE(menu("FileMenu")->activeAction()->objectName(), QStringLiteral("FileNew"));
        QTest::keyClick(menu("FileMenu"), Qt::Key_Down);
        QCOMPARE(menu("FileMenu")->activeAction()->objectName(), QStringLiteral("FileOpen"));
        QTest::keyClick(menu("FileMenu"), Qt::Key_Up);
        QCOMPARE(menu("FileMenu")->activeAction()->objectName(), QStringLiteral("FileNew"));
        QTest::keyClick(menu("FileMenu"), Qt::Key_Return);
        QTRY_VERIFY(!menu("FileMenu")->isVisible());
        QTRY_VERIFY(qobject_cast<TextWindow *>(f.app().windows().frontWindow()));
        // The count is taken after the first New has opened its document, so that the access key
        // below has to add exactly one more.
        const int windows = f.app().windows().windowCount();

        // Inside a menu an item's access key chooses it: N for New.
        QTest::keyClick(f.app().mainFrame(), Qt::Key_F10);
        QTRY_VERIFY(menu("FileMenu")->isVisible());
        QTest::keyClick(menu("FileMenu"), Qt::Key_N);
        QTRY_COMPARE(f.app().windows().windowCount(), windows + 1);
    }

    // Right from one open menu to the next ends on the next menu's item for
    // the reader, though the toolkit hands the focus back to the document
    // behind while the menu opens.
    void rightBetweenMenusEndsOnTheNextMenusItem()
    {
        AppFixture f;
        QApplication::setActiveWindow(f.app().mainFrame());
        QVERIFY(QTest::qWaitForWindowActive(f.app().mainFrame()));
        TextWindow *doc = f.app().documents().newDocument();
        doc->showWindow();
        QTRY_COMPARE(QApplication::focusWidget(), doc->textField());
        // Text is entered and selected so that Copy has something to act on; the check that it is
        // enabled while the menu is open depends on that.
        doc->textField()->insertPlainText(QStringLiteral("Dear"));
        doc->textField()->selectAll();
        QMenuBar *bar = f.app().mainFrame()->menuBar();
        auto *file = bar->findChild<QMenu *>(QStringLiteral("FileMenu"));
        auto *edit = bar->findChild<QMenu *>(QStringLiteral("EditMenu"));
        QTest::keyClick(doc->textField(), Qt::Key_F10);
        QTRY_VERIFY(file->isVisible());

        // Recording starts only now, with the File menu open, so the events of the document and of
        // the first opening are not in the list.
        AccessibleEvents events;
        QTest::keyClick(file, Qt::Key_Right);
        QTRY_VERIFY(edit->isVisible());
        // Announcements may wait in the event queue. Delivering them first makes the last focus
        // event the final one and not one from the middle of the change.
        QCoreApplication::sendPostedEvents();
        // Object and name are checked as a pair: the event is sent for the menu, but the name it
        // gives is that of the item within it.
        QCOMPARE(events.lastFocus().object, edit);
        QCOMPARE(events.lastFocus().name, QStringLiteral("Undo"));
        QCOMPARE(edit->activeAction()->objectName(), QStringLiteral("EditUndo"));
        // The items still serve the document the menus were opened from.
        auto *copy = edit->findChild<QAction *>(QStringLiteral("EditCopy"));
        QVERIFY(copy && copy->isEnabled());

        events.clear();
        QTest::keyClick(edit, Qt::Key_Left);
        QTRY_VERIFY(file->isVisible());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(events.lastFocus().object, file);
        QCOMPARE(events.lastFocus().name, QStringLiteral("New"));
        // Escape closes the menu, so no open popup is left holding the keyboard when the fixture
        // is taken down.
        QTest::keyClick(file, Qt::Key_Escape);
    }

    // A window opened from a menu has the keyboard, and the reader is told
    // of its control last, after the menu has closed.
    void aNewWindowTakesTheFocusAndTellsTheReader()
    {
        AppFixture f;
        const ContentItem *item = ContentMap::find(QStringLiteral("CoverLetterGuideline"));
        // The guideline's file has to be there before the menu command reads it, and its path is
        // put together from the same content item that the command uses.
        writeTestFile(f.path(QStringLiteral("Data Files/") + item->folder() + QLatin1Char('/')
                             + item->component),
                      "Cover Letter\rWrite it last.");
        QApplication::setActiveWindow(f.app().mainFrame());
        QVERIFY(QTest::qWaitForWindowActive(f.app().mainFrame()));
        // A document with the focus is opened first, so the new window has to take the keyboard
        // from a control that really held it.
        TextWindow *doc = f.app().documents().newDocument();
        doc->showWindow();
        QTRY_COMPARE(QApplication::focusWidget(), doc->textField());

        AccessibleEvents events;
        QMenuBar *bar = f.app().mainFrame()->menuBar();
        auto *components = bar->findChild<QMenu *>(QStringLiteral("ComponentsMenu"));
        QVERIFY(components);
        // Alt and C open the Components menu by its access key, while the focus is in the
        // document's text field.
        QTest::keyClick(doc->textField(), Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(components->isVisible());
        QTest::keyClick(components, Qt::Key_Right); // Cover Letter's submenu
        auto *cover = components->findChild<QMenu *>(QStringLiteral("CoverLetter"));
        QVERIFY(cover);
        QTRY_VERIFY(cover->isVisible());
        QTest::keyClick(cover, Qt::Key_Return); // Guideline
        auto *guideline = qobject_cast<StaticTextWin *>(f.app().windows().frontWindow());
        QTRY_VERIFY(guideline);
        QCoreApplication::sendPostedEvents();
        // A short wait with the event loop running lets delayed steps that follow the closing of
        // the menu take place before the focus is looked at.
        QTest::qWait(50);
        QApplication::setActiveWindow(f.app().mainFrame());
        QTRY_COMPARE(QApplication::focusWidget(), guideline->StaticTextField());
        QCOMPARE(events.lastFocus().object, guideline->StaticTextField());

        // The window manager activates the frame again only after the
        // window has taken the focus; a reader follows the activation to the
        // bare frame unless the control is told again after it.
        events.clear();
        // The frame is already active, so asking for it again need not produce an activation. The
        // event is therefore sent by hand, and the queue is emptied after it so that any delayed
        // announcement arrives.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(f.app().mainFrame(), &activate);
        QCoreApplication::sendPostedEvents();
        const QList<AccessibleEvents::Event> &heard = events.events();
        // Searching from the back finds the latest activation of the frame. The flag in the
        // event's changes tells a change of the active state from other changes of state.
        const auto activated = std::find_if(heard.rbegin(), heard.rend(), [&f](const auto &e) {
            return e.type == QAccessible::StateChanged && e.object == f.app().mainFrame()
                && e.changes.active;
        });
        QVERIFY(activated != heard.rend());
        // This search runs from the newest event back to the activation and stops there, so only
        // what came later counts. Focus, activation, focus succeeds; focus, activation gives back
        // the end of the range and fails.
        const auto told = std::find_if(heard.rbegin(), activated, [guideline](const auto &e) {
            return e.type == QAccessible::Focus && e.object == guideline->StaticTextField();
        });
        QVERIFY2(told != activated, "the control was not told after the activation");
    }

    void aReadersChoiceIsAnsweredLikeAClick_data()
    {
        // The four rows are four ways to make the same choice. The test branches on these words,
        // and anything other than the first three is treated as the press action.
        QTest::addColumn<QString>("how");
        QTest::newRow("mouse click") << "click";
        QTest::newRow("Space key") << "space";
        QTest::newRow("reader's toggle action") << "toggle";
        QTest::newRow("reader's press action") << "press";
    }

    void aReadersChoiceIsAnsweredLikeAClick()
    {
        QFETCH(QString, how);
        AppFixture f;
        QVERIFY(f.choose(QStringLiteral("checkList")));
        checkListWindow *list = f.app().tools().finalCheckList();
        list->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(list));
        QRadioButton *no = list->noButton(2);
        // The same steps run twice, so they are kept in one function. A QVERIFY that fails inside
        // it leaves only this function, not the test, though the failure is recorded all the same.
        auto answer = [&] {
            if (how == QLatin1String("click")) {
                QTest::mouseClick(no, Qt::LeftButton);
            } else if (how == QLatin1String("space")) {
                no->setFocus();
                QTest::keyClick(no, Qt::Key_Space);
            } else {
                QAccessibleActionInterface *actions = face(no)->actionInterface();
                QVERIFY(actions);
                const QString action = how == QLatin1String("toggle")
                    ? QAccessibleActionInterface::toggleAction()
                    : QAccessibleActionInterface::pressAction();
                // Only the toggle action has to be offered in the list of action names. Press is
                // carried out here without asking whether it is listed.
                if (how == QLatin1String("toggle"))
                    QVERIFY(actions->actionNames().contains(action));
                actions->doAction(action);
            }
        };
        answer();
        QTRY_VERIFY(no->isChecked());
        QVERIFY(face(no)->state().checked);
        // Checking the size for exactly one message also shows that one choice does not warn
        // twice, for instance once for the click and once for the changed state.
        QTRY_COMPARE(f.desktop().messages.size(), 1);
        QCOMPARE(f.desktop().messages.first(), checkListWindow::revisionMessage());
        // The same choice again warns again, as a second click does.
        answer();
        // The button is already checked, so its state does not change this time. The warning must
        // therefore follow from the click and not from the toggle, which Qt does not signal for an
        // unchanged button.
        QTRY_COMPARE(f.desktop().messages.size(), 2);
        QVERIFY(no->isChecked());
        QCOMPARE(face(list->yesButton(2))->text(QAccessible::Name), QStringLiteral("Yes"));
    }

    void paletteRowsOpenFromTheKeyboardAndTheReader()
    {
        AppFixture f;
        writeTestFile(f.path(QStringLiteral("Data Files/Palette/Budget")),
                      "Item\t1\t2\t3\t4\t5\r\nRent\t\t\t\t\t");
        writeTestFile(f.path(QStringLiteral("Data Files/Palette/Needs")), "We need.");
        ProposalPalette *palette = f.app().documents().proposalPalette();
        palette->showWindow();
        QListWidget *list = palette->paletteListbox();
        QAccessibleInterface *rows = face(list);
        QCOMPARE(rows->role(), QAccessible::List);
        QCOMPARE(rows->childCount(), list->count());
        // The row is looked up by its text, so the test does not assume any order of the files in
        // the list.
        const int needs = list->row(list->findItems(QStringLiteral("Needs"), Qt::MatchExactly)[0]);
        // With two files written, the rows are 0 and 1, and the other row is one minus this one. A
        // third file in the palette would break this step.
        const int budget = 1 - needs;
        QAccessibleInterface *row = rows->child(needs);
        QCOMPARE(row->role(), QAccessible::ListItem);
        QCOMPARE(row->text(QAccessible::Name), QStringLiteral("Needs"));
        // Parent and child have to agree in both directions: the row leads back to the list, and
        // the list finds the row at the index it was fetched from.
        QCOMPARE(rows->indexOfChild(row), needs);
        QCOMPARE(row->parent(), rows);

        // The arrows move the selection; Return opens the entry as text.
        palette->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(palette));
        list->setFocus();
        // The selection is put on the other row first, so the arrow really has to move it. If
        // Needs is row 1, the start is row 0 and the key is Down; if it is row 0, the key is Up.
        list->setCurrentRow(budget);
        QTest::keyClick(list, needs > budget ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(list->currentRow(), needs);
        // The row's interface was fetched before the move, so this also shows that an interface a
        // reader holds on to follows the current state.
        QVERIFY(row->state().selected);
        QVERIFY(row->state().focused);
        QCOMPARE(rows->focusChild(), row);
        QTest::keyClick(list, Qt::Key_Return);
        auto *document = qobject_cast<TextWindow *>(f.app().windows().frontWindow());
        QVERIFY(document);
        QCOMPARE(document->text(), QStringLiteral("We need."));

        // The reader's press is a double click: a budget opens as a budget.
        QAccessibleActionInterface *actions = rows->child(budget)->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(qobject_cast<spreadSheetWind *>(f.app().windows().frontWindow()));
        QCOMPARE(list->currentRow(), budget);
        // The press left the budget's row current, so toggling takes it out of the selection
        // again.
        actions->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(!rows->child(budget)->state().selected);
    }

    // A list that takes the keyboard is heard as its current row; moving
    // tells the next row, and checking a row is a change of its state.
    void listRowsAreToldAsTheKeyboardMovesAndChecks()
    {
        AppFixture f;
        writeTestFile(f.path(QStringLiteral("Data Files/Palette/Needs Statement")), "We need.");
        ProposalPalette *palette = f.app().documents().proposalPalette();
        palette->showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(palette));
        // The palette may already be active after it was shown. Activating the main frame first
        // makes the turn to the palette a real change, with a focus event of its own.
        QApplication::setActiveWindow(f.app().mainFrame());
        QTRY_COMPARE(QApplication::activeWindow(), f.app().mainFrame());
        // Turning to the palette, as Where Am I asks then, gives its entry.
        AccessibleEvents events;
        QApplication::setActiveWindow(palette);
        QVERIFY(QTest::qWaitForWindowActive(palette));
        QCOMPARE(QApplication::focusWidget(), palette->paletteListbox());
        QCoreApplication::sendPostedEvents();
        // The event names the list as its object, but its name is the text of the current row, so
        // the reader hears the entry at once.
        QCOMPARE(events.lastFocus().object, palette->paletteListbox());
        QCOMPARE(events.lastFocus().name, QStringLiteral("Needs Statement"));
        QVERIFY(events.lastFocus().state.focused);

        // The flag of each part becomes the check mark of its row: Needs starts checked and Budget
        // clear, which the events below have to repeat.
        AssembleDialog dialog(
            { { QStringLiteral("Needs"), true }, { QStringLiteral("Budget"), false } });
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QListWidget *list = dialog.partList();
        // The events of opening and activating the dialog are dropped, so the focus event read
        // next comes from giving the keyboard to the list.
        events.clear();
        list->setFocus();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(events.lastFocus().name, QStringLiteral("Needs"));
        QVERIFY(events.lastFocus().state.checkable);
        QVERIFY(events.lastFocus().state.checked);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(events.lastFocus().name, QStringLiteral("Budget"));
        QVERIFY(!events.lastFocus().state.checked);

        // An event for a changed state holds two things: which flags changed and what the state is
        // now. Filtering on the first leaves out changes of selection or focus; the second then
        // tells whether the row was checked or cleared.
        auto checkChanges = [&events] {
            QList<AccessibleEvents::Event> found;
            for (const AccessibleEvents::Event &e : events.ofType(QAccessible::StateChanged)) {
                if (e.changes.checked)
                    found.append(e);
            }
            return found;
        };
        events.clear();
        QTest::keyClick(list, Qt::Key_Space);
        // One press of Space has to give exactly one such event, or a reader would say the change
        // twice.
        QCOMPARE(checkChanges().size(), 1);
        QCOMPARE(checkChanges().first().name, QStringLiteral("Budget"));
        QVERIFY(checkChanges().first().state.checked);
        // The reader's toggle action checks and clears as Space does.
        events.clear();
        QAccessibleInterface *needs = face(list)->child(0);
        // Needs was checked at the start, so toggling clears it. The action works on its row
        // although the keyboard is still on Budget.
        needs->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);
        QCOMPARE(checkChanges().size(), 1);
        QVERIFY(!checkChanges().first().state.checked);
    }

    void databaseListsTakeTheArrowsAtOnce()
    {
        AppFixture f;
        auto *list = new databaseWindow(f.app().context());
        f.app().windows().adopt(list);
        list->setLines({ QStringLiteral("Ford Foundation"), QStringLiteral("Kellogg") });
        list->showWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.app().mainFrame()));
        // The test gives the list no focus itself; it waits for the window to do so on opening.
        QTRY_VERIFY(list->DBList()->hasFocus());
        QTest::keyClick(list->DBList(), Qt::Key_Down);
        QTest::keyClick(list->DBList(), Qt::Key_Down);
        // There are two rows, and two presses of Down have to end on the second one.
        QCOMPARE(list->selectedText(), QStringLiteral("Kellogg"));
    }

    // Moving the entry, the reader is told of the cell reached, by name and
    // shown value, after the events of loading its text into the field; a
    // formula is its description.
    void aCellMovedToIsToldByNameAndValue()
    {
        AppFixture f;
        spreadSheetWind *budget = f.app().budgets().newBudget();
        budget->showWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.app().mainFrame()));
        auto *values = budget->findChild<spreadSheet *>(QStringLiteral("Canvas2"));
        // Column and row are counted from 1 within each sheet, column first. The letters run on
        // across the sheets, so column 1 of this one is B, and the position (1, 2) is heard as B2.
        values->cells().setText(1, 2, QStringLiteral("1500"));
        values->cells().setText(1, 3, QStringLiteral("=B2"));
        // The cell gets the focus before the field is fetched, since the field is asked for as the
        // one bound to the sheet at its current cell.
        values->setCellFocus(1, 2);
        ssField *field = values->boundField();
        QVERIFY(field->hasFocus());

        AccessibleEvents events;
        QTest::keyClick(field, Qt::Key_Down);
        const QList<AccessibleEvents::Event> &heard = events.events();
        // Both positions start at -1. If no focus event came at all, the later test compares -1
        // with -1 and fails, as it should.
        qsizetype lastText = -1;
        qsizetype told = -1;
        for (qsizetype i = 0; i < heard.size(); ++i) {
            // Focus events count whatever their object, since the cell is told on behalf of the
            // sheet. Of the other events, only those of the field matter, and the last one's
            // position is kept.
            if (heard.at(i).type == QAccessible::Focus)
                told = i;
            else if (heard.at(i).object == field)
                lastText = i;
        }
        QVERIFY2(told > lastText, "the cell was told before the field's own events");
        QCOMPARE(events.lastFocus().object, values);
        QCOMPARE(events.lastFocus().role, QAccessible::Cell);
        // The formula repeats the 1500 of B2 but shows it as "1,500", and the shown form is what
        // the name must carry. B2 itself keeps the text as it was entered.
        QCOMPARE(events.lastFocus().name, QStringLiteral("B3, 1,500"));
        QCOMPARE(events.lastFocus().description, QStringLiteral("=B2"));
        QVERIFY(events.lastFocus().state.focused);
        // A plain value has no description; an empty cell is its name.
        QTest::keyClick(field, Qt::Key_Up);
        QCOMPARE(events.lastFocus().name, QStringLiteral("B2, 1500"));
        QCOMPARE(events.lastFocus().description, QString());
        QTest::keyClick(field, Qt::Key_Up);
        QCOMPARE(events.lastFocus().name, QStringLiteral("B1"));
    }

    void gridsAnnounceTheCellTheyMoveTo()
    {
        AppFixture f;
        spreadSheetWind *budget = f.app().budgets().newBudget();
        budget->showWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.app().mainFrame()));
        auto *labels = budget->findChild<spreadSheet *>(QStringLiteral("Canvas1"));
        auto *values = budget->findChild<spreadSheet *>(QStringLiteral("Canvas2"));
        QVERIFY(labels && values);
        labels->cells().setText(1, 2, QStringLiteral("Rent"));
        values->cells().setText(1, 2, QStringLiteral("1500"));
        values->cells().setText(1, 3, QStringLiteral("=B2"));
        // The keyboard enters the sheet as a click would, at its first cell.
        QVERIFY(budget->hasFocus());
        QTest::keyClick(budget, Qt::Key_Tab);
        ssField *field = labels->boundField();
        QVERIFY(field->hasFocus());
        QCOMPARE(face(field)->text(QAccessible::Name), QStringLiteral("A1"));
        QTest::keyClick(field, Qt::Key_Down);
        QCOMPARE(face(field)->text(QAccessible::Name), QStringLiteral("A2, Rent"));
        // Right from the only column of labels crosses into the other sheet, from A2 to B2, and
        // stays on the same row.
        QTest::keyClick(field, Qt::Key_Right);
        // Each sheet has its own bound field, so after the crossing the new one has to be fetched;
        // the one used before belongs to the labels.
        ssField *valueField = values->boundField();
        QVERIFY(valueField->hasFocus());
        QCOMPARE(face(valueField)->text(QAccessible::Name), QStringLiteral("B2, 1500"));
        QTest::keyClick(valueField, Qt::Key_Down);
        // A formula is announced by the value it shows.
        QCOMPARE(face(valueField)->text(QAccessible::Name), QStringLiteral("B3, 1,500"));
        // The lattice's cells carry their names too.
        QAccessibleInterface *cell = face(values)->tableInterface()->cellAt(2, 0);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("B3, 1,500"));
        QCOMPARE(cell->text(QAccessible::Description), QStringLiteral("=B2"));

        workgroupWind *group = f.app().budgets().workGroup();
        group->showWindow();
        auto *sent = group->findChild<spreadSheet *>(QStringLiteral("Canvas1(3)"));
        QVERIFY(sent);
        sent->cells().setText(1, 2, QStringLiteral("yes"));
        QVERIFY(group->hasFocus());
        // Down, sent to the window while no cell is in use, has to enter at the first row of the
        // first column.
        QTest::keyClick(group, Qt::Key_Down);
        auto *names = group->findChild<spreadSheet *>(QStringLiteral("Canvas1(0)"));
        QVERIFY(names->boundField()->hasFocus());
        QCOMPARE(face(names->boundField())->text(QAccessible::Name),
                 QStringLiteral("Collaborator(s) 1"));
        // In this window, a cell is named by its column's heading and row number instead of a
        // letter, followed by its contents if it has any: "Sent 2, yes" here, but "Collaborator(s)
        // 1" for the empty cell before.
        sent->setCellFocus(1, 2);
        QCOMPARE(face(sent->boundField())->text(QAccessible::Name), QStringLiteral("Sent 2, yes"));
    }
};

// The macro supplies main with a QApplication and runs the class. The generated moc source is
// included after it because a class with Q_OBJECT that is declared in a .cpp file needs its
// meta-object code compiled in the same file.
QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
