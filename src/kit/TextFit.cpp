/*
 * Lengthens a dialog by the height its label lacks at its present width, and leaves it alone when
 * the text fits.
 */
#include "TextFit.h"

#include <QLabel>

void TextFit::growToText(QWidget *dialog, QLabel *label)
{
    const int extra = label->heightForWidth(label->width()) - label->height();
    if (extra <= 0)
        return;
    const int bottom = label->geometry().bottom();
    for (QWidget *child : dialog->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child != label && child->y() > bottom)
            child->move(child->x(), child->y() + extra);
    }
    label->resize(label->width(), label->height() + extra);
    // Equal limits mean a fixed height, which resize() could not exceed, so the limits move too.
    if (dialog->minimumHeight() == dialog->maximumHeight())
        dialog->setFixedHeight(dialog->height() + extra);
    else
        dialog->resize(dialog->width(), dialog->height() + extra);
}
