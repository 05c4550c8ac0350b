// What the writing aids cost while typing and paging: the document window
// with everything a writer sees running (word count, character count,
// spelling and its marks) against a bare QPlainTextEdit in the same font
// holding the same text, timed in turns. Both get real key events while
// they have the focus, and what a key asked for is drawn before the next.
#include "BenchMain.h"
#include "Prose.h"
#include "Typing.h"
#include "app/App.h"
#include "documents/TextWindow.h"
#include "documents/core/WordCount.h"
#include "kit/EditFieldPlus.h"
#include "kit/SpellHighlighter.h"
#include "kit/WindowManager.h"
#include "support/AppFixture.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

namespace {

// A document of about one or ten megabytes of 60-character lines, open in
// its window beside the bare field. Kept from one benchmark to the next of
// the same size: loading ten megabytes twice takes seconds.
struct Documents
{
    explicit Documents(int megabytes)
        : megabytes(megabytes)
    {
        const QByteArray bytes = prose(megabytes * 16500, 60);
        const QString path = fixture.path(QStringLiteral("Prose"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        file.close();
        fixture.app().documents().openFile(path);
        window = qobject_cast<TextWindow *>(fixture.app().windows().frontWindow());
        if (!window)
            qFatal("the document did not open");
        bare.setFont(window->textField()->font());
        bare.resize(window->textField()->size());
        bare.setPlainText(widgetProse(bytes));
        bare.show();
        QApplication::processEvents();
    }
    ~Documents() { window->closeWithoutAsking(); }

    int megabytes;
    AppFixture fixture;
    TextWindow *window = nullptr;
    QPlainTextEdit bare;
};

std::unique_ptr<Documents> &keptDocuments()
{
    static std::unique_ptr<Documents> kept;
    return kept;
}

Documents &documents(int megabytes)
{
    std::unique_ptr<Documents> &kept = keptDocuments();
    if (!kept || kept->megabytes != megabytes) {
        kept.reset();
        deleteClosedWindows();
        kept = std::make_unique<Documents>(megabytes);
    }
    return *kept;
}

void placeCaret(QPlainTextEdit *field, QTextCursor::MoveOperation where)
{
    QTextCursor cursor(field->document());
    cursor.movePosition(where);
    field->setTextCursor(cursor);
    field->ensureCursorVisible();
}

// The misspelled words on screen carry their marks.
bool shownWordsMarked(EditFieldPlus *field)
{
    const auto [first, last] = field->shownBlockNumbers();
    int marks = 0;
    for (QTextBlock block = field->document()->findBlockByNumber(first);
         block.isValid() && block.blockNumber() <= last;
         block = block.next()) {
        const qsizetype at = block.text().indexOf(QLatin1String("recieved"));
        if (at < 0)
            continue;
        if (!field->spellHighlighter()->isMarked(block.position() + int(at) + 1))
            return false;
        ++marks;
    }
    return marks > 0;
}

void checkFields(benchmark::State &state, Documents &d)
{
    EditFieldPlus *field = d.window->textField();
    Comparison::check(state,
                      field->document()->characterCount() == d.bare.document()->characterCount(),
                      "the keys did not reach both fields");
    Comparison::check(
        state,
        d.window->wordCount()->text()
            == QStringLiteral("Word Count: %1").arg(WordCount::count(d.window->text())),
        "wrong word count");
    Comparison::check(state, shownWordsMarked(field), "misspelled words on screen are not marked");
}

// Arguments: megabytes, caret at the end (1) or the start (0).
void keystroke(benchmark::State &state)
{
    Documents &d = documents(int(state.range(0)));
    const bool atEnd = state.range(1) != 0;
    const auto where = atEnd ? QTextCursor::End : QTextCursor::Start;
    placeCaret(d.window->textField(), where);
    placeCaret(&d.bare, where);
    QApplication::processEvents();
    Comparison comparison(1.15);
    int typed = 0;
    for (auto _ : state)
        typeInTurns(
            state,
            comparison,
            d.window->textField(),
            &d.bare,
            [](QWidget *field, int i) { typeKey(field, Qt::Key_unknown, typedKey(i)); },
            typed);
    checkFields(state, d);
    comparison.report(state,
                      "keystroke, " + std::to_string(d.megabytes)
                          + " MB, spelling on, caret at the " + (atEnd ? "end" : "start"),
                      "bare QPlainTextEdit, same font");
}
BENCHMARK(keystroke)
    ->ArgNames({ "MB", "atEnd" })
    ->Args({ 1, 0 })
    ->Args({ 1, 1 })
    ->Args({ 10, 0 })
    ->Args({ 10, 1 })
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int topLine(const QPlainTextEdit &field)
{
    return field.cursorForPosition(QPoint(0, 0)).blockNumber();
}

// Page Down from the top: each page brings lines that spelling has not
// checked yet.
void pageDown(benchmark::State &state)
{
    Documents &d = documents(int(state.range(0)));
    placeCaret(d.window->textField(), QTextCursor::Start);
    placeCaret(&d.bare, QTextCursor::Start);
    QApplication::processEvents();
    Comparison comparison(1.15);
    int pressed = 0;
    for (auto _ : state)
        typeInTurns(
            state,
            comparison,
            d.window->textField(),
            &d.bare,
            [](QWidget *field, int) { typeKey(field, Qt::Key_PageDown); },
            pressed);
    const int shown = topLine(d.bare);
    Comparison::check(state,
                      topLine(*d.window->textField()) == shown && shown > 1000,
                      "the two fields did not page alike");
    checkFields(state, d);
    comparison.report(state,
                      "page down through " + std::to_string(d.megabytes) + " MB, spelling on",
                      "bare QPlainTextEdit, same font");
}
BENCHMARK(pageDown)->ArgName("MB")->Arg(10)->Iterations(20)->UseManualTime()->Unit(
    benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return benchMain(argc, argv, [] {
        keptDocuments().reset();
        deleteClosedWindows();
    });
}
