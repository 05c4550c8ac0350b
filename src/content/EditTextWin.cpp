/*
 * Shows one editable text and saves it through SaveOnClose, with RecoveryKeeper holding a copy of
 * unsaved work. Both ask this window for its file, and the window's title decides whether it has
 * one. load() sets the text that later changes are measured against, restore() leaves that
 * baseline alone, and closed() drops or keeps the recovery copy according to how the save went.
 */
#include "EditTextWin.h"

#include "ContentFiles.h"
#include "kit/EditFieldPlus.h"
#include "kit/Spelling.h"
#include "kit/WindowContext.h"
#include "kit/core/MenuModel.h"
#include "platform/DesignFont.h"

#include <QFrame>
#include <QResizeEvent>

EditTextWin::EditTextWin(const WindowContext &context)
    : Window(context, Document)
    , m_field(new EditFieldPlus(this))
    , m_placard(new QFrame(this))
    , m_saving(*this, *m_field, [this](QString *) { return notesFile(); })
    , m_recovery(*this, [this] { return recoveryCopy(); })
{
    setTitle(QStringLiteral("Untitled"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(334, 332);
    setWhiteBackground();

    QFont font = DesignFont::genevaPoints(12);
    m_field->setSpelling(&context.spelling);
    m_field->setObjectName(QStringLiteral("EditTextField"));
    m_field->setAccessibleName(QStringLiteral("Notes text"));
    m_field->setFont(font);
    m_field->setFrameShape(QFrame::NoFrame);
    m_field->setTabChangesFocus(false);
    m_field->setColors(Qt::black, Qt::white);

    m_placard->setObjectName(QStringLiteral("Placard1"));
    m_placard->setAccessibleName(QStringLiteral("Placard"));
    m_placard->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_placard->setLineWidth(1);
    // load() sets off this signal too; recoveryCopy() then decides by isUnsaved() whether there is
    // anything to keep.
    connect(m_field, &QPlainTextEdit::textChanged, &m_recovery, &RecoveryKeeper::changed);
}

QString EditTextWin::notesFile() const
{
    // Only the notes window has a file to write to.
    if (title().compare(QLatin1String("Notes"), Qt::CaseInsensitive) != 0)
        return {};
    return ContentFiles::writePath(context(), QStringLiteral("Notes"), QStringLiteral("Notes"));
}

void EditTextWin::load(const QString &text)
{
    m_field->setModelText(text);
    m_field->moveCursor(QTextCursor::Start);
    // The baseline is read back from the field, so anything the field alters in the text on its
    // way in does not count as the user's change.
    m_saving.setBaseline(m_field->modelText());
}

void EditTextWin::restore(const RecoveryCopy &copy)
{
    // The baseline stays at the loaded text, so a restored text that differs from it counts as
    // unsaved.
    m_field->setModelText(copy.text);
}

std::optional<RecoveryCopy> EditTextWin::recoveryCopy() const
{
    if (notesFile().isEmpty() || !m_saving.isUnsaved())
        return std::nullopt;
    RecoveryCopy copy
        = RecoveryCopy::taken(RecoveryCopy::Kind::Notes, title(), m_field->modelText());
    copy.file = notesFile();
    return copy;
}

void EditTextWin::load(const TextCoding::Decoded &decoded)
{
    load(decoded.text);
    // Must follow the plain load(), because the coding is kept together with the text as the field
    // now holds it.
    m_saving.keepCoding(decoded, m_field->modelText());
}

void EditTextWin::enableMenuItems(MenuModel &menu)
{
    menu.setEnabled(QStringLiteral("FileClose"));
}

bool EditTextWin::cancelClose()
{
    return m_saving.cancelClose();
}

void EditTextWin::closed()
{
    // A text that could not be written is kept for the next start.
    if (m_saving.closed())
        m_recovery.discard();
    else
        m_recovery.keepNow();
}

void EditTextWin::resizeEvent(QResizeEvent *event)
{
    // The field is locked to all four edges, the placard to the bottom.
    const QSize size = event->size();
    m_field->setGeometry(1, 1, size.width(), size.height() - 15);
    // At 334 by 332 the placard starts at 317, is 321 wide and ends at 320, which leaves 14 pixels
    // free at the right.
    m_placard->setGeometry(-1, size.height() - 15, size.width() - 13, 16);
    Window::resizeEvent(event);
}

QWidget *EditTextWin::initialFocus() const
{
    return m_field;
}
