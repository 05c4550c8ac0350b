// Cost of one keystroke in a large document, word count included.
#include "app/EditFieldPlus.h"
#include "documents/WordCounter.h"
#include "documents/core/WordCount.h"

#include <QApplication>
#include <QTextCursor>
#include <benchmark/benchmark.h>

namespace {

// Each line holds ten space-separated words, so 1000 lines give 10,000; the number keeps the lines
// from being identical.
QString largeText(int lines)
{
    QString text;
    for (int i = 0; i < lines; ++i)
        text
            += QStringLiteral("Our program served %1 families in the county last year.\r\n").arg(i);
    return text;
}

void keystroke(benchmark::State &state)
{
    EditFieldPlus field;
    field.setModelText(largeText(int(state.range(0))));
    WordCounter counter(field.document());
    QTextCursor cursor(field.document());
    cursor.movePosition(QTextCursor::End);
    for (auto _ : state) {
        // The x's run together with no space, so each pass lengthens one word at the end and the
        // document grows by a character.
        cursor.insertText(QStringLiteral("x"));
        benchmark::DoNotOptimize(counter.count());
    }
}
BENCHMARK(keystroke)->Arg(1000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Counts the whole text afresh on each pass, the yardstick for keystroke at the same 100,000
// lines.
void fullCount(benchmark::State &state)
{
    const QString text = largeText(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(WordCount::count(text));
}
BENCHMARK(fullCount)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // QApplication picks its platform plugin when constructed, so this must come first. An empty
    // variable counts as unset.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
