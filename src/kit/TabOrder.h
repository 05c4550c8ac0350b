#pragma once

#include <QList>

class QLayout;
class QWidget;

// The order Tab walks a window's controls in: the order the eye reads them,
// taken from the layouts (rows before columns) and, where controls are
// placed by position, from where they stand (lines top to bottom, each left
// to right). Controls added later to a layout find their place by it.
class TabOrder
{
public:
    // The controls of a window that Tab stops at, in reading order.
    static QList<QWidget *> readingOrder(QWidget *window);
    // Chains Tab through readingOrder(window).
    static void followReading(QWidget *window);

private:
    static void collectWidget(QWidget *widget, QList<QWidget *> *out);
    static void collectLayout(QLayout *layout, QList<QWidget *> *out);
    static void collectPlaced(QWidget *parent, QList<QWidget *> *out);
};
