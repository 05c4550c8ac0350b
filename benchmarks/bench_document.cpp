// The document window against a bare QPlainTextEdit holding the same text:
// one keystroke, opening a large file, and the word count on load against
// `wc -w`.
#include "BenchMain.h"
#include "Prose.h"
#include "Typing.h"
#include "app/App.h"
#include "documents/TextWindow.h"
#include "documents/WordCounter.h"
#include "documents/core/WordCount.h"
#include "kit/EditFieldPlus.h"
#include "kit/WindowManager.h"
#include "kit/core/RecoveryFolder.h"
#include "kit/core/TextFile.h"
#include "platform/DesignFont.h"
#include "support/AppFixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSaveFile>
#include <QTest>

#include <memory>

namespace {

QString writeProse(AppFixture &fixture, const QByteArray &bytes)
{
    const QString path = fixture.path(QStringLiteral("Prose"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

TextWindow *openProse(AppFixture &fixture, const QString &path)
{
    fixture.app().documents().openFile(path);
    return qobject_cast<TextWindow *>(fixture.app().windows().frontWindow());
}

void placeCaret(QPlainTextEdit *field, bool atEnd)
{
    QTextCursor cursor(field->document());
    cursor.movePosition(atEnd ? QTextCursor::End : QTextCursor::Start);
    field->setTextCursor(cursor);
    field->ensureCursorVisible();
}

// Arguments: lines (10 bytes each), caret at the end (1) or the start (0).
void keystroke(benchmark::State &state)
{
    const QByteArray bytes = prose(int(state.range(0)), 8);
    AppFixture fixture;
    TextWindow *window = openProse(fixture, writeProse(fixture, bytes));
    if (!Comparison::check(state, window != nullptr, "the document did not open"))
        return;
    QPlainTextEdit bare;
    bare.setFont(window->textField()->font());
    bare.resize(window->textField()->size());
    bare.setPlainText(widgetProse(bytes));
    bare.show();
    const bool atEnd = state.range(1) != 0;
    placeCaret(window->textField(), atEnd);
    placeCaret(&bare, atEnd);
    QApplication::processEvents();

    Comparison comparison(1.15);
    int typed = 0;
    for (auto _ : state)
        typeInTurns(
            state,
            comparison,
            window->textField(),
            &bare,
            [](QWidget *field, int i) { typeKey(field, Qt::Key_unknown, typedKey(i)); },
            typed);

    const QString expected = QStringLiteral("Word Count: %1").arg(WordCount::count(window->text()));
    Comparison::check(state, window->wordCount()->text() == expected, "wrong word count");
    Comparison::check(state,
                      window->textField()->document()->characterCount()
                          == bare.document()->characterCount(),
                      "the keys did not reach both fields");
    comparison.report(state,
                      "keystroke, " + std::to_string(state.range(0)) + " lines, caret at the "
                          + (atEnd ? "end" : "start"),
                      "bare QPlainTextEdit");
    window->closeWithoutAsking();
}
BENCHMARK(keystroke)
    ->ArgNames({ "lines", "atEnd" })
    ->Args({ 100000, 0 })
    ->Args({ 100000, 1 })
    ->Args({ 1000000, 0 })
    ->Args({ 1000000, 1 })
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// From the file to the window painted, against the bare field's own loading
// of the same file in the same font. The goal is half the bare field's time.
void openDocument(benchmark::State &state)
{
    const int lines = int(state.range(0));
    const QByteArray bytes = prose(lines, 8);
    AppFixture fixture;
    const QString path = writeProse(fixture, bytes);
    Comparison comparison(0.5);
    TextWindow *window = nullptr;
    std::unique_ptr<QPlainTextEdit> bare;
    int bareBlocks = 0;
    for (auto _ : state) {
        comparison.measure(
            state,
            [&] {
                window = openProse(fixture, path);
                window->textField()->viewport()->repaint();
            },
            [&] {
                QFile file(path);
                file.open(QIODevice::ReadOnly);
                bare = std::make_unique<QPlainTextEdit>();
                bare->setFont(DesignFont::genevaPoints(12));
                bare->resize(440, 427);
                bare->setPlainText(widgetProse(file.readAll()));
                bare->show();
                bare->viewport()->repaint();
                bareBlocks = bare->document()->blockCount();
            });
        // Closed untimed, as the window is.
        bare.reset();
        if (!Comparison::check(state,
                               window && window->textField()->document()->blockCount() == lines + 1
                                   && bareBlocks == lines + 1,
                               "the lines did not all load"))
            return;
        Comparison::check(
            state,
            window->wordCount()->text()
                == QStringLiteral("Word Count: %1").arg(WordCount::count(QString::fromUtf8(bytes))),
            "wrong word count");
        window->closeWithoutAsking();
        deleteClosedWindows();
    }
    comparison.report(
        state, "open document, " + std::to_string(lines) + " lines", "bare QPlainTextEdit");
}
BENCHMARK(openDocument)
    ->ArgName("lines")
    ->Arg(1000000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The recovery copy of an unsaved 10 MB document runs on a timer between
// keys. Taking the text from the window is timed against a bare field
// giving its text; writing the copy with the checked save against a plain
// QSaveFile write of the text's bytes.
void recoveryCopy(benchmark::State &state)
{
    const bool writing = state.range(1) != 0;
    const QByteArray bytes = prose(int(state.range(0)), 8);
    AppFixture fixture;
    TextWindow *window = openProse(fixture, writeProse(fixture, bytes));
    if (!Comparison::check(state, window != nullptr, "the document did not open"))
        return;
    // Changed, as a document with a recovery copy is; the bare field takes
    // the same key, so that both hold the same text.
    typeKey(window->textField(), Qt::Key_unknown, typedKey(0));
    QPlainTextEdit bare;
    bare.setPlainText(widgetProse(bytes));
    typeKey(&bare, Qt::Key_unknown, typedKey(0));
    const RecoveryFolder &folder = fixture.app().context().recovery;
    const QString name = RecoveryFolder::newName();
    const QString plainPath = fixture.path(QStringLiteral("Plain"));
    RecoveryCopy copy;
    copy.text = window->text();
    copy.time = QDateTime::currentDateTimeUtc();
    QString shown;
    QString error;
    Comparison comparison(1.5);
    for (auto _ : state) {
        if (writing) {
            comparison.measure(
                state,
                [&] { folder.write(name, copy, &error); },
                [&] {
                    QSaveFile plain(plainPath);
                    plain.open(QIODevice::WriteOnly);
                    plain.write(bytes);
                    plain.commit();
                });
        } else {
            comparison.measure(
                state, [&] { copy.text = window->text(); }, [&] { shown = bare.toPlainText(); });
        }
    }
    QFile written(QDir(folder.path()).filePath(name));
    RecoveryCopy back;
    Comparison::check(state,
                      !writing
                          || (written.open(QIODevice::ReadOnly)
                              && RecoveryCopy::fromBytes(written.readAll(), &back)
                              && back.text == window->text()),
                      "the copy does not hold the document's text");
    Comparison::check(state,
                      copy.text.size() == shown.size() + bare.document()->blockCount() - 1
                          || writing,
                      "the text taken is not the document's");
    state.counters["MB"] = double(bytes.size()) / 1e6;
    comparison.report(state,
                      writing ? "recovery copy, 10 MB document, written"
                              : "recovery copy, 10 MB document, taken from the window",
                      writing ? "QSaveFile write of the bytes" : "bare QPlainTextEdit's text");
    window->closeWithoutAsking();
}
BENCHMARK(recoveryCopy)
    ->ArgNames({ "lines", "writing" })
    ->Args({ 1000000, 0 })
    ->Args({ 1000000, 1 })
    ->Iterations(9)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int wcWords(const QString &path)
{
    QProcess wc;
    wc.start(QStringLiteral("wc"), { QStringLiteral("-w"), path });
    wc.waitForFinished(-1);
    return wc.readAllStandardOutput().trimmed().split(' ').value(0).toInt();
}

// The count a document window takes when it loads a file, from the file:
// read and decode it, take the text as the field does, count it. Against
// `wc -w` reading the same file. The field's own loading of the text is no
// part of counting; openDocument times it. The goal is twice wc's
// throughput.
void wordCountOnLoad(benchmark::State &state)
{
    const QByteArray bytes = prose(int(state.range(0)), 60);
    AppFixture fixture;
    const QString path = writeProse(fixture, bytes);
    EditFieldPlus field;
    field.setPlainText(widgetProse(bytes));
    WordCounter counter(field.document());
    Comparison comparison(0.5);
    int wcCounted = 0;
    bool agrees = true;
    for (auto _ : state) {
        bool read = false;
        comparison.measure(
            state,
            [&] {
                TextCoding::Decoded decoded;
                QString error;
                read = TextFile::read(path, &decoded, &error);
                counter.recount(EditFieldPlus::toWidgetText(decoded.text));
            },
            [&] { wcCounted = wcWords(path); });
        agrees = agrees && read && counter.count() == wcCounted && wcCounted > 0;
    }
    // Read back from the document, as when the loaded text cannot be used.
    WordCounter readBack(field.document());
    state.counters["MB"] = double(bytes.size()) / 1e6;
    Comparison::check(
        state, agrees && readBack.count() == wcCounted, "the count differs from wc -w");
    comparison.report(state,
                      "word count on load from the file, " + std::to_string(bytes.size() / 1000000)
                          + " MB",
                      "wc -w");
}
BENCHMARK(wordCountOnLoad)
    ->ArgName("lines")
    ->Arg(210000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return benchMain(argc, argv);
}
