#pragma once

#include <QDialog>
#include <QPageLayout>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

// Page setup for when no printer is installed: the system dialog refuses to
// run without one, but paper size, orientation and margins still matter.
class PageSetupDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PageSetupDialog(const QPageLayout &layout, QWidget *parent = nullptr);

    QPageLayout pageLayout() const;

private:
    QComboBox *m_size;
    QRadioButton *m_portrait;
    QRadioButton *m_landscape;
    QDoubleSpinBox *m_margins[4];
};
