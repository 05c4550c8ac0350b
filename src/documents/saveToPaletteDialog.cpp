/*
 * Builds a fixed-size yes-or-no question whose buttons each answer with a constant string.
 */
#include "saveToPaletteDialog.h"

#include <QPushButton>

saveToPaletteDialog::saveToPaletteDialog(QWidget *parent)
    : AnswerDialog(QStringLiteral("Save To Palette"), QSize(344, 112), parent)
{
    addIcon(QStyle::SP_MessageBoxInformation, QStringLiteral("Note"), { 13, 13, 47, 46 });
    addText(QStringLiteral("Would you also like to save this file to the palette?"),
            { 72, 15, 255, 53 });
    QPushButton *yes = addButton("PushButton1", QStringLiteral("Yes"), { 251, 74, 78, 20 }, [] {
        return QStringLiteral("saveToPalette");
    });
    addButton("PushButton2", QStringLiteral("No"), { 159, 75, 85, 20 }, [] {
        return QStringLiteral("dontSaveToPalette");
    });
    // The same string as the No button's, so that cancelling and No read alike to the caller.
    setCancelAnswer(QStringLiteral("dontSaveToPalette"));
    // Yes is both the default button and the one focused at first.
    yes->setDefault(true);
    yes->setFocus();
}
