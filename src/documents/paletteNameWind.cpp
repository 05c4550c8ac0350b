/*
 * Lays out a fixed-size dialog that asks for a name and answers with one string, whose first
 * character tells Save from Cancel. The constructor builds the label, field and buttons once;
 * setName then prepares the field for a showing.
 */
#include "paletteNameWind.h"
#include "platform/DesignFont.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QFont genevaNine(bool bold)
{
    return DesignFont::genevaPoints(9, bold);
}

} // namespace

paletteNameWind::paletteNameWind(QWidget *parent)
    : AnswerDialog(QStringLiteral("Save to Palette"), QSize(295, 78), parent)
    , m_name(new QLineEdit(this))
{
    addIcon(QStyle::SP_MessageBoxInformation, QStringLiteral("Note"), { 13, 10, 32, 32 });

    auto *label = new QLabel(QStringLiteral("Save As:"), this);
    label->setObjectName(QStringLiteral("StaticText1"));
    label->setAccessibleName(label->text());
    label->setFont(genevaNine(true));
    // A substitute for Geneva may run wider than the design's 52 pixels: the
    // label then grows to the left, still ending where the field begins.
    const QFontMetrics metrics(label->font());
    // With a text advance of 60 the width is 62 and the left edge 111 - 62 = 49; at an advance of
    // 50 or less the width stays 52 and the left edge 59.
    const int width = qMax(52, metrics.horizontalAdvance(label->text()) + 2);
    const int height = qMax(12, metrics.height());
    label->setGeometry(111 - width, 22 - height / 2, width, height);
    label->setBuddy(m_name);

    m_name->setObjectName(QStringLiteral("EditField1"));
    m_name->setAccessibleName(QStringLiteral("Save As:"));
    m_name->setGeometry(111, 13, 171, 18);
    m_name->setFont(genevaNine(false));

    QPushButton *save
        = addButton("PushButton1", QStringLiteral("Save"), { 222, 47, 60, 20 }, [this] {
              // The leading 1 keeps an empty name apart from Cancel: Save on an empty field
              // answers "1", and the name "0" answers "10".
              return QLatin1Char('1') + m_name->text();
          });
    QPushButton *cancel
        = addButton("PushButton2", QStringLiteral("Cancel"), { 148, 47, 60, 20 }, [] {
              return QStringLiteral("0");
          });
    save->setFont(genevaNine(true));
    cancel->setFont(genevaNine(true));
    setCancelAnswer(QStringLiteral("0"));
    save->setDefault(true);
}

void paletteNameWind::setName(const QString &name)
{
    m_name->setText(name);
    // Selected whole, so that typing replaces the suggested name.
    m_name->selectAll();
    m_name->setFocus();
}
