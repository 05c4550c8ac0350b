// Cost of one keystroke and of loading in a 10 MB document with everything a
// writer sees running (word count, character count, spelling), beside the
// same work in a bare field measured in the same run.
#include "documents/WordCounter.h"
#include "documents/core/WordCount.h"
#include "kit/EditFieldPlus.h"
#include "kit/Spelling.h"
#include "platform/HunspellChecker.h"

#include <QApplication>
#include <QDir>
#include <QTextCursor>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

const QString &tenMegabytes()
{
    static const QString text = [] {
        QString text;
        const QString line
            = QStringLiteral("Our program served families in teh county last year.\n");
        while (text.size() < 10 * 1024 * 1024)
            text += line;
        return text;
    }();
    return text;
}

Spelling &spelling()
{
    static Spelling spelling(std::make_unique<HunspellChecker>(),
                             QDir::temp().filePath(QStringLiteral("bench_writingaids.ini")));
    return spelling;
}

struct Field
{
    explicit Field(bool aids)
    {
        field.resize(440, 427);
        field.show();
        if (aids) {
            field.setSpelling(&spelling());
            counter = std::make_unique<WordCounter>(field.document());
        }
    }
    EditFieldPlus field;
    std::unique_ptr<WordCounter> counter;
};

bool countsHold(Field &f, qsizetype typed)
{
    // The incremental counts must equal a count over the whole text.
    const QString text = f.field.toPlainText();
    return f.counter->count() == WordCount::count(EditFieldPlus::toModelText(text))
        && f.field.document()->characterCount() - 1 == tenMegabytes().size() + typed;
}

void keystroke(benchmark::State &state)
{
    Field f(state.range(0) != 0);
    f.field.setPlainText(tenMegabytes());
    QTextCursor cursor(f.field.document());
    cursor.setPosition(1000);
    f.field.setTextCursor(cursor);
    qsizetype typed = 0;
    for (auto _ : state) {
        cursor.insertText(QStringLiteral("x"));
        ++typed;
        if (f.counter)
            benchmark::DoNotOptimize(f.counter->count() + f.field.document()->characterCount());
    }
    if (f.counter && !countsHold(f, typed))
        state.SkipWithError("the counts drifted from the text");
}
BENCHMARK(keystroke)->ArgName("aids")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void load(benchmark::State &state)
{
    Field f(state.range(0) != 0);
    for (auto _ : state)
        f.field.setPlainText(tenMegabytes());
    if (f.counter && !countsHold(f, 0))
        state.SkipWithError("the counts drifted from the text");
}
BENCHMARK(load)->ArgName("aids")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// Prints each figure with aids beside the bare one and their ratio.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char *name : { "keystroke", "load" }) {
            const double bare = timeOf(name, "/aids:0");
            const double aids = timeOf(name, "/aids:1");
            if (bare > 0)
                std::printf(
                    "%s with counts and spelling: %.3g x the bare field\n", name, aids / bare);
        }
    }

private:
    double timeOf(const std::string &name, const std::string &argument) const
    {
        for (const auto &[run, time] : m_times) {
            if (run.rfind(name + argument, 0) == 0)
                return time;
        }
        return 0;
    }

    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
