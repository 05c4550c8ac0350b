/*
 * Asks the writer whether a proposal may go out as it is. unsavedParts() and overLimit() return
 * true at once when there is nothing to ask; otherwise they run a modal question and read its
 * answer from Globals. That answer is shared state, so it is read before anything else can run a
 * dialog. overLimitLine() words one part's excess, and overLimitParts() gathers such lines from an
 * assembled document for overLimit() to list.
 */
#include "OutgoingCheck.h"

#include "ChoiceDialog.h"
#include "PaletteStep.h"
#include "PartMarks.h"
#include "documents/core/CountText.h"
#include "kit/Window.h"
#include "kit/WindowContext.h"
#include "kit/WindowManager.h"
#include "kit/core/Globals.h"
#include "platform/Desktop.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

QString samePath(const QString &path)
{
    // Makes two spellings of a path comparable: "/p/a/../b.txt" and "/p/b.txt" both give
    // "/p/b.txt". Symbolic links are not followed.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

OutgoingCheck::OutgoingCheck(const WindowContext &context, QWidget *parent)
    : m_context(context)
    , m_parent(parent)
{
}

bool OutgoingCheck::showsFile(Window *window, const QString &file)
{
    // A window counts when the file is its own document or the palette copy it is linked to. Empty
    // paths are ruled out first, so a window without a file does not match.
    if (!window->documentFile().isEmpty() && samePath(window->documentFile()) == samePath(file))
        return true;
    const PaletteStep *link = window->paletteLink();
    return link && !link->file().isEmpty() && samePath(link->file()) == samePath(file);
}

bool OutgoingCheck::unsavedParts(const QStringList &names, const QStringList &files)
{
    QList<Window *> unsaved;
    QStringList listed;
    for (Window *window : m_context.windows.windows()) {
        if (!window->isChanged())
            continue;
        // The first matching entry is enough: the break keeps a window from being listed and saved
        // twice. The names are read at the index of the file, so both lists have to run in the
        // same order.
        for (qsizetype i = 0; i < files.size(); ++i) {
            if (showsFile(window, files[i])) {
                unsaved.append(window);
                listed.append(names[i]);
                break;
            }
        }
    }
    if (unsaved.isEmpty())
        return true;
    ChoiceDialog question(
        QStringLiteral("Assemble Proposal"),
        QStringLiteral("These parts have changes that are not saved; the proposal would be "
                       "assembled as they were last saved:\n\n%1")
            .arg(listed.join(QLatin1Char('\n'))),
        { QStringLiteral("Save"),
          QStringLiteral("Assemble Without Them"),
          QStringLiteral("Cancel") },
        m_parent);
    m_context.desktop.runModal(&question);
    if (Globals::answerIs("Assemble Without Them"_L1))
        return true;
    // Whatever is neither of the two answers that go on counts as Cancel.
    if (!Globals::answerIs("Save"_L1))
        return false;
    // Windows are saved one after another, and those saved before a stop stay saved.
    for (Window *window : std::as_const(unsaved)) {
        window->handleCommand(QStringLiteral("FileSave"), -1);
        // Cancelled or failed: the user has been told, and nothing goes out half saved.
        if (window->isChanged())
            return false;
    }
    return true;
}

bool OutgoingCheck::overLimit(const QStringList &overLimit,
                              const QString &command,
                              const QString &goOn)
{
    if (overLimit.isEmpty())
        return true;
    ChoiceDialog question(command,
                          QStringLiteral("These parts are over their funder\u2019s limits:\n\n%1")
                              .arg(overLimit.join(QLatin1Char('\n'))),
                          { goOn, QStringLiteral("Cancel") },
                          m_parent);
    m_context.desktop.runModal(&question);
    // The button's label is also the answer looked for. It has to be plain Latin-1 text, as other
    // characters would be lost in the conversion and the answer would not match.
    return Globals::answerIs(QLatin1StringView(goOn.toLatin1()));
}

QString OutgoingCheck::overLimitLine(const QString &name,
                                     int words,
                                     int characters,
                                     const DocumentLimit &limit)
{
    if (!CountText::isOverLimit(words, characters, limit))
        return {};
    const bool inWords = limit.unit == DocumentLimit::Words;
    // The arguments are passed in one call, so a "%2" within a part's name is left alone rather
    // than filled in.
    return QStringLiteral("%1: %2 of %3 %4")
        .arg(name,
             CountText::grouped(inWords ? words : characters),
             CountText::grouped(limit.count),
             inWords ? QStringLiteral("words") : QStringLiteral("characters"));
}

QStringList OutgoingCheck::overLimitParts(const QTextDocument &document)
{
    QStringList lines;
    for (const PartMarks::Section &part : PartMarks::sections(document)) {
        const QString line = overLimitLine(part.name, part.words, part.characters, part.limit);
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines;
}
