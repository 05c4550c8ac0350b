/*
 * Shows yes/no questions in an application-modal window and displays a message when No is clicked.
 * The constructor pairs each text from questions() with the design entry at the same index, and
 * addQuestion() builds a group box with a label and two radio buttons from them. The Close button
 * and the closing keys share one click handler, which raises m_closeAsked around requestClose();
 * closeEvent() refuses a close without that flag unless the program is quitting.
 */
#include "checkListWindow.h"

#include "kit/WindowContext.h"
#include "kit/WindowManager.h"
#include "platform/DesignFont.h"
#include "platform/Desktop.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {

// Layout of one question. The label and button positions are measured from the window, like the
// box, and addQuestion() makes them relative to the box.
struct Question
{
    QRect label;
    QPoint yes;
    QPoint no;
    QRect box;
};

// Positions in window coordinates: left, top (width, height).
const Question design[] = {
    { { 13, 25, 184, 29 }, { 199, 21 }, { 199, 37 }, { 5, 19, 242, 40 } },
    { { 13, 70, 184, 29 }, { 199, 66 }, { 199, 82 }, { 5, 64, 242, 40 } },
    { { 13, 115, 184, 29 }, { 199, 111 }, { 199, 127 }, { 5, 109, 242, 40 } },
    { { 13, 160, 184, 29 }, { 199, 156 }, { 199, 172 }, { 5, 154, 242, 40 } },
    { { 13, 205, 184, 29 }, { 199, 201 }, { 199, 217 }, { 5, 199, 242, 40 } },
    { { 13, 250, 184, 29 }, { 199, 246 }, { 199, 262 }, { 5, 244, 242, 40 } },
    { { 269, 25, 184, 29 }, { 455, 21 }, { 455, 37 }, { 261, 19, 242, 40 } },
    { { 269, 70, 177, 29 }, { 455, 66 }, { 455, 82 }, { 260, 64, 242, 40 } },
    { { 269, 115, 177, 29 }, { 455, 111 }, { 455, 127 }, { 260, 109, 242, 40 } },
    { { 269, 160, 177, 29 }, { 455, 156 }, { 455, 172 }, { 260, 154, 242, 40 } },
    { { 269, 205, 177, 29 }, { 455, 201 }, { 455, 217 }, { 260, 199, 242, 40 } },
};

const QSize radioSize(44, 20);

} // namespace

checkListWindow::checkListWindow(const WindowContext &context)
    : Window(context, Floating)
    , m_close(new QPushButton(QStringLiteral("Close"), this))
{
    // A movable modal dialog: title bar, no close, grow or zoom box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The window is modal by itself, so a plain show blocks input to the program's other windows
    // while the caller carries on.
    setWindowModality(Qt::ApplicationModal);
    setTitle(QStringLiteral("Final Check List"));
    setFixedSize(515, 298);

    const QStringList texts = questions();
    // The texts bound the loop, so design needs at least as many entries; both hold 11. A new
    // question needs a row there as well, or design[i] would read past the end.
    for (int i = 0; i < texts.size(); ++i) {
        const Question &q = design[i];
        addQuestion(i + 1, texts[i], q.label, q.yes, q.no, q.box);
    }

    m_close->setObjectName(QStringLiteral("PushButton1"));
    m_close->setAccessibleName(m_close->text());
    m_close->setFont(DesignFont::system(12));
    m_close->setGeometry(404, 258, 95, 20);
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, [this] {
        // The flag is up only during this call, so closeEvent() lets the close through when it
        // arrives within it, and refuses a later one from the window manager again.
        m_closeAsked = true;
        requestClose();
        m_closeAsked = false;
    });
}

QStringList checkListWindow::questions()
{
    return {
        QStringLiteral("Have you identified what the needs are and who will benefit?"),
        QStringLiteral(
            "Did the needs assessment involve those both directly and indirectly affected?"),
        QStringLiteral("Have you presented enough evidence to support your request?"),
        QStringLiteral("Is the project realistic?"),
        QStringLiteral("Have you defined the project clearly?"),
        QStringLiteral("Have you determined the best solution by examining alternatives?"),
        QStringLiteral(
            "Does your proposal stick to the main point without unnecessary digressions?\r"),
        QStringLiteral("Have all the criteria of the prospective donor been met?"),
        QStringLiteral("Is the project within the scope of your organization's mission statement?"),
        QStringLiteral("Do all the budgetary line items reflect tasks?"),
        QStringLiteral("Are all goals and objectives clearly defined and well stated? "),
    };
}

QString checkListWindow::revisionMessage()
{
    return QStringLiteral(
        "Answering \u201CNo\u201D to any of the questions indicates that the project "
        "needs to be revised before it can be presented to prospective funding "
        "sources.");
}

void checkListWindow::addQuestion(
    int number, const QString &text, QRect label, QPoint yes, QPoint no, QRect box)
{
    // Each pair has a box of its own, which makes it an independent choice;
    // the controls inside take positions relative to it.
    auto *group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("GroupBox%1").arg(number));
    // One text ends in a carriage return and another in a space; trimming keeps these out of the
    // accessible name, while the label shows the text as given.
    group->setAccessibleName(text.trimmed());
    group->setGeometry(box);
    m_groups.append(group);

    auto *field = new QLabel(text, group);
    field->setObjectName(QStringLiteral("StaticText%1").arg(number));
    field->setAccessibleName(text.trimmed());
    field->setFont(DesignFont::geneva(9));
    field->setWordWrap(true);
    field->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // For the first question the label at (13, 25) in a box at (5, 19) lands at (8, 6) inside the
    // box.
    field->setGeometry(label.translated(-box.topLeft()));
    m_labels.append(field);

    // Buttons are numbered in pairs across the whole window: question 3 gets RadioButton5 for Yes
    // and RadioButton6 for No.
    QRadioButton *yesButton
        = addRadio(group, 2 * number - 1, QStringLiteral("Yes"), yes - box.topLeft());
    QRadioButton *noButton = addRadio(group, 2 * number, QStringLiteral("No"), no - box.topLeft());
    yesButton->setChecked(true);
    // The message hangs on clicked, which setChecked() does not emit, so choosing No from code
    // stays silent. Clicking a No that is already chosen shows the message again.
    connect(noButton, &QRadioButton::clicked, this, [this] {
        context().desktop.message(this, revisionMessage());
    });
    m_yes.append(yesButton);
    m_no.append(noButton);
}

QRadioButton *
checkListWindow::addRadio(QGroupBox *box, int number, const QString &caption, QPoint at)
{
    auto *radio = new QRadioButton(caption, box);
    radio->setObjectName(QStringLiteral("RadioButton%1").arg(number));
    // The question is the box's name, read once as the reader enters the pair.
    radio->setAccessibleName(caption);
    radio->setFont(DesignFont::system(12));
    radio->setGeometry(QRect(at, radioSize));
    return radio;
}

void checkListWindow::opened()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Centred across, with a third of the spare height above. On an available area of 1920 x 1040
    // at (0, 0) the window goes to x (1920 - 515) / 2 = 702 and y (1040 - 298) / 3 = 247.
    moveTo(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 3);
}

void checkListWindow::closeEvent(QCloseEvent *event)
{
    // No close box: the window manager's close does nothing, only the Close
    // button (or Return or Escape) and quitting close the list.
    if (!m_closeAsked && !context().windows.isQuitting()) {
        // An ignored close event leaves the window open, with its answers as they were.
        event->ignore();
        return;
    }
    Window::closeEvent(event);
}

void checkListWindow::keyPressEvent(QKeyEvent *event)
{
    // Return presses the default button, and Escape dismisses the list as
    // every dialog is dismissed: both as Close.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
        || event->key() == Qt::Key_Escape) {
        // Going through the button raises m_closeAsked first; a close asked for directly would
        // reach closeEvent() without the flag.
        m_close->click();
        return;
    }
    Window::keyPressEvent(event);
}
