/*
 * Stacks two text fields, of which just the lower one is saved, watched for changes and copied for
 * recovery. The folder in m_hidePath links the window to its file: the save and the recovery copy
 * both build the path from it when they run, not when the window is made. It is therefore set
 * after load() and cleared at the very end of closed(). As with the notes, load() sets the
 * baseline for unsaved changes and restore() leaves it as it is.
 */
#include "SplitTextWindow.h"

#include "ContentFiles.h"
#include "kit/EditFieldPlus.h"
#include "kit/Spelling.h"
#include "kit/WindowContext.h"
#include "kit/core/MenuModel.h"
#include "kit/core/MenuTable.h"
#include "platform/DesignFont.h"

#include <QResizeEvent>

namespace {

const int adviceHeight = 125;

QFont genevaFont()
{
    return DesignFont::genevaPoints(12);
}

} // namespace

SplitTextWindow::SplitTextWindow(const WindowContext &context)
    : Window(context, Document)
    , m_static(new EditFieldPlus(this))
    , m_edit(new EditFieldPlus(this))
    , m_saving(*this,
               *m_edit,
               [this](QString *) {
                   // Inside the constructor the parameter context hides the method of that name,
                   // hence this->. The folder is read at the time of the call, so it can be set
                   // after construction.
                   return ContentFiles::writePath(
                       this->context(), m_hidePath, QStringLiteral("Editable"));
               })
    , m_recovery(*this, [this] { return recoveryCopy(); })
{
    setTitle(QStringLiteral("Untitled"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(400, 440);

    // The advice shows in the system font at 12 points.
    const QFont system = DesignFont::systemPoints(12);
    m_static->setObjectName(QStringLiteral("StaticTextField"));
    m_static->setAccessibleName(QStringLiteral("Advice"));
    m_static->setFont(system);
    m_static->setReadOnly(true);
    // Comes after setReadOnly(), which puts in interaction flags of its own and would undo these.
    m_static->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_static->setColors(Qt::black, QColor(216, 216, 216));

    m_edit->setSpelling(&context.spelling);
    m_edit->setObjectName(QStringLiteral("EditTextField"));
    m_edit->setAccessibleName(QStringLiteral("Worksheet"));
    m_edit->setFont(genevaFont());
    // Unlike the notes, the worksheet takes no tab characters: Tab moves on.
    m_edit->setTabChangesFocus(true);
    m_edit->setColors(Qt::black, Qt::white);
    connect(m_edit, &QPlainTextEdit::textChanged, &m_recovery, &RecoveryKeeper::changed);
}

void SplitTextWindow::load(const QString &advice, const QString &worksheet)
{
    m_static->setModelText(advice);
    m_edit->setModelText(worksheet);
    m_static->moveCursor(QTextCursor::Start);
    m_edit->moveCursor(QTextCursor::Start);
    // Taken after the text has gone through the field, and from the worksheet alone: the advice
    // plays no part in whether there is something to save.
    m_saving.setBaseline(m_edit->modelText());
}

void SplitTextWindow::load(const QString &advice, const TextCoding::Decoded &worksheet)
{
    load(advice, worksheet.text);
    // Follows the plain load() so that the coding is paired with the worksheet as the field gives
    // it back.
    m_saving.keepCoding(worksheet, m_edit->modelText());
}

void SplitTextWindow::restore(const RecoveryCopy &copy)
{
    m_edit->setModelText(copy.text);
}

std::optional<RecoveryCopy> SplitTextWindow::recoveryCopy() const
{
    // Without a folder there is no file the copy could belong to, and an unchanged worksheet needs
    // no copy.
    if (m_hidePath.isEmpty() || !m_saving.isUnsaved())
        return std::nullopt;
    RecoveryCopy copy
        = RecoveryCopy::taken(RecoveryCopy::Kind::Worksheet, title(), m_edit->modelText());
    copy.folder = m_hidePath;
    copy.file = ContentFiles::writePath(context(), m_hidePath, QStringLiteral("Editable"));
    return copy;
}

void SplitTextWindow::enableMenuItems(MenuModel &menu)
{
    // Offered as in a document, although the plain fields take no formatting.
    menu.setEnabled(QStringLiteral("FileClose"));
    for (const QString &name : MenuTable::formatNames())
        menu.setEnabled(name);
}

bool SplitTextWindow::cancelClose()
{
    return m_saving.cancelClose();
}

void SplitTextWindow::closed()
{
    // A text that could not be written is kept for the next start.
    if (m_saving.closed())
        m_recovery.discard();
    else
        m_recovery.keepNow();
    // Cleared last, since the save and keepNow() above still need the folder to find the file.
    m_hidePath.clear();
}

void SplitTextWindow::resizeEvent(QResizeEvent *event)
{
    // The advice keeps its height; the worksheet takes the rest down to the
    // grow box, so the two never overlap.
    const QSize size = event->size();
    m_static->setGeometry(0, 0, size.width(), adviceHeight);
    // At 400 by 440 the worksheet starts at 126 and is 300 high, ending 14 pixels above the
    // bottom. Below a height of 140 the sum would turn negative, as the minimum of 64 allows, so
    // it is held at 0.
    m_edit->setGeometry(
        0, adviceHeight + 1, size.width(), qMax(0, size.height() - adviceHeight - 15));
    Window::resizeEvent(event);
}

QWidget *SplitTextWindow::initialFocus() const
{
    return m_edit;
}
