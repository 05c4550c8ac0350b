/*
 * Flattens a window's nested widgets and layouts into one list, then links each pair of neighbours
 * in it with setTabOrder. A widget with a layout is read through the layout's items, one without
 * through its children's positions. Both ways hand child widgets back to collectWidget, so the two
 * kinds can nest in each other. Nothing is kept between calls.
 */
#include "TabOrder.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QWidget>
#include <algorithm>
#include <tuple>

namespace {

// Row, column and a tie-breaker by which an item of a layout is read.
using Place = std::tuple<int, int, int>;

// A grid or form item sorts by the cell it starts in, whatever it spans; the index settles ties
// between items that share a cell.
Place placeOf(QLayout *layout, int index)
{
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        int row = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        return { row, column, index };
    }
    if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        int row = 0;
        QFormLayout::ItemRole role = QFormLayout::LabelRole;
        form->getItemPosition(index, &row, &role);
        return { row, int(role), index };
    }
    if (auto *box = qobject_cast<QBoxLayout *>(layout)) {
        // Three items in a right-to-left box get 0, -1 and -2, so the last one added, which stands
        // leftmost, is read first.
        const bool reversed = box->direction() == QBoxLayout::RightToLeft
            || box->direction() == QBoxLayout::BottomToTop;
        return { 0, reversed ? -index : index, index };
    }
    return { 0, index, index };
}

bool takesTab(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && !widget->isWindow();
}

} // namespace

QList<QWidget *> TabOrder::readingOrder(QWidget *window)
{
    QList<QWidget *> order;
    if (window->layout())
        collectLayout(window->layout(), &order);
    else
        collectPlaced(window, &order);
    return order;
}

void TabOrder::followReading(QWidget *window)
{
    const QList<QWidget *> order = readingOrder(window);
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

void TabOrder::collectWidget(QWidget *widget, QList<QWidget *> *out)
{
    // isHidden() is false for a child that only waits for its window to be shown, so the order can
    // be built before then.
    if (widget->isWindow() || widget->isHidden())
        return;
    // A widget that takes Tab is listed as a whole: its own children are not searched.
    if (takesTab(widget))
        out->append(widget);
    else if (widget->layout())
        collectLayout(widget->layout(), out);
    else
        collectPlaced(widget, out);
}

void TabOrder::collectLayout(QLayout *layout, QList<QWidget *> *out)
{
    QList<std::pair<Place, QLayoutItem *>> items;
    for (int i = 0; i < layout->count(); ++i)
        items.append({ placeOf(layout, i), layout->itemAt(i) });
    std::stable_sort(
        items.begin(), items.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[place, item] : std::as_const(items)) {
        if (QWidget *widget = item->widget())
            collectWidget(widget, out);
        else if (QLayout *inner = item->layout())
            collectLayout(inner, out);
    }
}

void TabOrder::collectPlaced(QWidget *parent, QList<QWidget *> *out)
{
    QList<QWidget *> children = parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    children.removeIf([](QWidget *child) { return child->isWindow() || child->isHidden(); });
    std::stable_sort(
        children.begin(), children.end(), [](QWidget *a, QWidget *b) { return a->y() < b->y(); });
    // A line holds the controls that stand beside its first one.
    qsizetype start = 0;
    while (start < children.size()) {
        const QRect first = children.at(start)->geometry();
        qsizetype end = start + 1;
        // A first control at y 10 with height 21 has its centre at 20: a top at 19 joins its line,
        // one at 20 starts the next.
        while (end < children.size() && children.at(end)->y() < first.center().y())
            ++end;
        std::stable_sort(children.begin() + start,
                         children.begin() + end,
                         [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
        for (qsizetype i = start; i < end; ++i)
            collectWidget(children.at(i), out);
        start = end;
    }
}
