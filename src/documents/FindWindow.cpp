/*
 * The floating Find window: a text field, two options and two buttons at fixed places. A change of
 * the text switches the Find button on or off, and the search itself is passed on to a text window
 * picked from the window list at that moment. Return, in the field or in the window, goes through
 * the button's click, so a disabled button blocks it as well.
 */
#include "FindWindow.h"

#include "TextWindow.h"
#include "kit/EditFieldPlus.h"
#include "kit/WindowContext.h"
#include "kit/WindowManager.h"
#include "platform/DesignFont.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

// The layout was drawn at 72 dots per inch, where a point is a pixel.
QFont designFont(bool bold = false)
{
    return DesignFont::geneva(9, bold);
}

// The caption doubles as the name screen readers speak, while the object name is a fixed handle
// for finding the widget from code. The parent owns the box and deletes it.
QCheckBox *
checkBox(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(caption);
    box->setFont(designFont());
    box->setGeometry(geometry);
    return box;
}

// Does the same for buttons, which keep their own font instead of the design font.
QPushButton *
pushButton(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(caption);
    button->setGeometry(geometry);
    return button;
}

} // namespace

FindWindow::FindWindow(const WindowContext &context)
    : Window(context, Floating)
    , m_findText(new EditFieldPlus(this))
{
    // A tool window of the frame: it floats above the documents while open.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setTitle(QStringLiteral("Find"));
    // No layout manager moves the widgets, so the size must fit the rectangles below. The field
    // ends at 54 + 274 = 328 and the Find button at 247 + 81 = 328, which leaves 14 at the right
    // of both.
    setFixedSize(342, 97);

    auto *label = new QLabel(QStringLiteral("Find:"), this);
    label->setObjectName(QStringLiteral("StaticText1"));
    label->setAccessibleName(label->text());
    label->setFont(designFont(true));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(13, 13, 36, 12);

    m_findText->setObjectName(QStringLiteral("findText"));
    m_findText->setAccessibleName(QStringLiteral("Text to find"));
    m_findText->setFont(designFont());
    m_findText->setSingleLine(true);
    m_findText->document()->setDocumentMargin(2);
    m_findText->setGeometry(54, 10, 274, 18);
    label->setBuddy(m_findText);

    m_startBox = checkBox(this, "startBox", QStringLiteral("Start at Top"), { 54, 35, 87, 20 });
    m_wrapBox = checkBox(this, "wrapBox", QStringLiteral("Wrap Around"), { 147, 35, 87, 20 });
    m_cancelButton
        = pushButton(this, "CancelButton", QStringLiteral("Cancel"), { 160, 63, 74, 20 });
    m_findButton = pushButton(this, "FindButton", QStringLiteral("Find"), { 247, 63, 81, 20 });
    m_findButton->setDefault(true);
    // The field starts empty; findTextChange takes over from the first change on.
    m_findButton->setEnabled(false);

    connect(m_findText, &QPlainTextEdit::textChanged, this, &FindWindow::findTextChange);
    // click() does nothing on a disabled button, so Return in an empty field starts no search.
    connect(m_findText, &EditFieldPlus::returnPressed, m_findButton, &QPushButton::click);
    connect(m_findButton, &QPushButton::clicked, this, &FindWindow::findButtonAction);
    connect(m_cancelButton, &QPushButton::clicked, this, &Window::requestClose);
    m_findText->setFocus();
}

void FindWindow::opened()
{
    // Centred on the main screen, a third of the free height from the top.
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no screen to measure, the window stays where it is.
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // On a free area of 1920 by 1080 the 342 by 97 window goes 789 from the left and 327 from the
    // top. The area's own corner is added because a menu bar or panel may shift it.
    moveTo(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 3);
}

void FindWindow::setFindText(const QString &text)
{
    m_findText->setModelText(text);
    // Selected, so that typing replaces the text and Return searches for it as it is.
    m_findText->selectAll();
    m_findText->setFocus();
}

void FindWindow::findTextChange()
{
    m_findButton->setEnabled(!m_findText->document()->isEmpty());
}

void FindWindow::findButtonAction()
{
    // The document is looked up anew for each search, so no pointer to a window closed meanwhile
    // is kept. With none open nothing is searched, but Start at Top is still cleared.
    if (TextWindow *document = searchedDocument())
        document->find(m_findText->modelText(), m_startBox->isChecked(), m_wrapBox->isChecked());
    // Start at Top holds for one search only.
    m_startBox->setChecked(false);
}

// Returns the first open text window in the order of the list, or null. This window and closed
// ones are passed over, as are windows of other kinds.
TextWindow *FindWindow::searchedDocument() const
{
    for (Window *window : context().windows.windows()) {
        if (window == this || !window->isOpen())
            continue;
        if (auto *document = qobject_cast<TextWindow *>(window))
            return document;
    }
    return nullptr;
}

// Gets the keys that the focused widget has not used up itself. Return, the keypad's Enter and
// Escape act as clicks on the buttons; other keys go on to the base class.
void FindWindow::keyPressEvent(QKeyEvent *event)
{
    // A plain window has no default and cancel buttons of its own.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_findButton->click();
        break;
    case Qt::Key_Escape:
        m_cancelButton->click();
        break;
    default:
        Window::keyPressEvent(event);
    }
}
