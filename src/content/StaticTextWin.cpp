#include "StaticTextWin.h"

#include "kit/EditFieldPlus.h"
#include "kit/core/MenuModel.h"
#include "platform/DesignFont.h"

#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCharFormat>

namespace {

const QColor headingColour(36, 59, 179);

} // namespace

StaticTextWin::StaticTextWin(const WindowContext &context)
    : Window(context, Document)
    , m_field(new EditFieldPlus(this))
{
    setTitle(QStringLiteral("Guideline"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(425, 448);
    setWhiteBackground();

    QFont font = DesignFont::genevaPoints(12);
    m_field->setObjectName(QStringLiteral("StaticTextField"));
    m_field->setAccessibleName(QStringLiteral("Content text"));
    m_field->setFont(font);
    m_field->setReadOnly(true);
    // Read-only, yet selectable with the keyboard too, for Copy and Select All.
    m_field->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_field->setFrameShape(QFrame::NoFrame);
    m_field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_field->setColors(Qt::black, Qt::white);
}

void StaticTextWin::setContent(const QString &text)
{
    QFont font = m_field->font();
    font.setFamily(QStringLiteral("Arial"));
    m_field->setFont(font);
    // At its final width before the text comes in: a new width later would
    // lay out every line again, each keeping a layout of its own.
    placeField(size());
    m_field->setModelText(text);
    markHeading();
    m_field->moveCursor(QTextCursor::Start);
}

void StaticTextWin::markHeading()
{
    // A text without a line end has no heading.
    const QTextBlock first = m_field->document()->firstBlock();
    if (!first.next().isValid())
        return;
    QTextCursor cursor(first);
    cursor.setPosition(first.position() + first.length(), QTextCursor::KeepAnchor);
    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    heading.setForeground(headingColour);
    cursor.mergeCharFormat(heading);
}

void StaticTextWin::enableMenuItems(MenuModel &menu)
{
    menu.setEnabled(QStringLiteral("FileClose"));
}

void StaticTextWin::resizeEvent(QResizeEvent *event)
{
    placeField(event->size());
    Window::resizeEvent(event);
}

void StaticTextWin::placeField(QSize size)
{
    // The field is locked to all four edges and leaves the grow box free.
    m_field->setGeometry(5, -1, size.width() - 4, size.height() - 13);
}

QWidget *StaticTextWin::initialFocus() const
{
    return m_field;
}
