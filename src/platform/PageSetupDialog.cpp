/*
 * Shows a page layout's paper size, orientation and margins in a form and lets the user change
 * them. The constructor fills the controls from the given layout, which it does not alter;
 * pageLayout() builds a new one from what the controls hold when it is called. Cancel does not put
 * the old values back, so the dialog's result tells whether pageLayout() is to be used.
 */
#include "PageSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QPageSize::PageSizeId paperSizes[]
    = { QPageSize::Letter, QPageSize::Legal,     QPageSize::A4,
        QPageSize::A5,     QPageSize::Executive, QPageSize::B5 };

} // namespace

PageSetupDialog::PageSetupDialog(const QPageLayout &layout, QWidget *parent)
    : QDialog(parent)
    , m_size(new QComboBox(this))
    , m_portrait(new QRadioButton(QStringLiteral("&Portrait"), this))
    , m_landscape(new QRadioButton(QStringLiteral("&Landscape"), this))
{
    setWindowTitle(QStringLiteral("Page Setup"));
    setAccessibleName(windowTitle());
    auto *form = new QFormLayout(this);

    for (QPageSize::PageSizeId id : paperSizes)
        m_size->addItem(QPageSize::name(id), int(id));
    // findData() gives -1 for a paper that is not in the list; qMax makes that 0, so such a layout
    // is shown as Letter, the first entry, and comes back as Letter.
    m_size->setCurrentIndex(qMax(0, m_size->findData(int(layout.pageSize().id()))));
    m_size->setAccessibleName(QStringLiteral("Paper size"));
    form->addRow(QStringLiteral("Paper size:"), m_size);

    auto *orientation = new QHBoxLayout;
    orientation->addWidget(m_portrait);
    orientation->addWidget(m_landscape);
    m_portrait->setAccessibleName(QStringLiteral("Portrait"));
    m_landscape->setAccessibleName(QStringLiteral("Landscape"));
    (layout.orientation() == QPageLayout::Landscape ? m_landscape : m_portrait)->setChecked(true);
    form->addRow(QStringLiteral("Orientation:"), orientation);

    const QMarginsF margins = layout.margins(QPageLayout::Inch);
    // Left, top, right, bottom is also the order of the labels, of m_margins and of the arguments
    // in pageLayout(); they must change together.
    const double values[4] = { margins.left(), margins.top(), margins.right(), margins.bottom() };
    const char *labels[4]
        = { "Left margin (in):", "Top margin (in):", "Right margin (in):", "Bottom margin (in):" };
    for (int i = 0; i < 4; ++i) {
        m_margins[i] = new QDoubleSpinBox(this);
        // setValue() clamps to this range, so a margin of 5 inches shows as 4. The spin box also
        // keeps its default two decimals: 1.333 becomes 1.33.
        m_margins[i]->setRange(0, 4);
        m_margins[i]->setSingleStep(0.25);
        m_margins[i]->setValue(values[i]);
        const QString label = QString::fromLatin1(labels[i]);
        // Drops the colon, which belongs to the visible label only.
        m_margins[i]->setAccessibleName(label.chopped(1));
        form->addRow(label, m_margins[i]);
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Every button of a dialog has an access key.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

QPageLayout PageSetupDialog::pageLayout() const
{
    // The id is read from the item's data, not its position, so the paper list can be reordered
    // without changing this.
    const auto id = QPageSize::PageSizeId(m_size->currentData().toInt());
    const QMarginsF margins(
        m_margins[0]->value(), m_margins[1]->value(), m_margins[2]->value(), m_margins[3]->value());
    return QPageLayout(QPageSize(id),
                       m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait,
                       margins,
                       QPageLayout::Inch);
}
