// The proposal palette and Assemble Proposal against the bare toolkit: the
// palette's list of 1,000 entries filled and re-read against a QDir listing
// shown in a bare QListView, and assembling 20 entries against reading
// them, joining them and showing the result in a bare field.
#include "BenchMain.h"
#include "Prose.h"
#include "app/App.h"
#include "documents/ProposalPalette.h"
#include "documents/TextWindow.h"
#include "kit/EditFieldPlus.h"
#include "kit/WindowManager.h"
#include "kit/core/UserSettings.h"
#include "support/AppFixture.h"

#include <QDir>
#include <QFile>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStringListModel>

namespace {

QString paletteFolder(AppFixture &fixture)
{
    return fixture.path(QStringLiteral("Data Files/Palette/"));
}

QString entryName(int i)
{
    return QStringLiteral("Part %1").arg(i, 4, 10, QLatin1Char('0'));
}

void writeEntries(AppFixture &fixture, int count, const QByteArray &text)
{
    const QString folder = paletteFolder(fixture);
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        QFile file(folder + entryName(i));
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
    }
}

QStringList bareListing(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

struct BareList
{
    BareList()
    {
        view.setModel(&model);
        view.resize(160, 184);
        view.show();
    }
    QStringListModel model;
    QListView view;
};

QListWidget *paletteList(ProposalPalette *palette)
{
    return palette->findChild<QListWidget *>(QStringLiteral("paletteListbox"));
}

bool listsAll(QListWidget *list, int count)
{
    return list && list->count() == count && list->item(count - 1)->text() == entryName(count - 1);
}

// Argument: 1 when the folder is read into an empty list (the palette
// opening), 0 when it is read again unchanged (the palette activated).
void paletteList(benchmark::State &state)
{
    const bool opening = state.range(0) != 0;
    const int count = 1000;
    AppFixture fixture;
    writeEntries(fixture, count, "A finished part.\r\n");
    ProposalPalette *palette = fixture.app().documents().proposalPalette();
    palette->showWithoutActivating();
    QListWidget *list = paletteList(palette);
    BareList bare;
    const QString folder = paletteFolder(fixture);
    Comparison comparison(1.3);
    for (auto _ : state) {
        if (opening) {
            list->clear();
            bare.model.setStringList({});
            QApplication::processEvents();
        }
        comparison.measure(
            state,
            [&] {
                palette->updatePalette();
                list->viewport()->repaint();
            },
            [&] {
                bare.model.setStringList(bareListing(folder));
                bare.view.viewport()->repaint();
            });
        if (!Comparison::check(state,
                               listsAll(list, count) && bare.model.rowCount() == count,
                               "the list differs from the folder"))
            return;
    }
    comparison.report(state,
                      std::string("palette of 1,000 entries, ")
                          + (opening ? "opened" : "read again on activation"),
                      "QDir listing + bare QListView");
}
BENCHMARK(paletteList)
    ->ArgName("opening")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(21)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Twenty parts of about 6 KB each, in the palette's order, without a title
// page or table of contents, so both sides join the same texts.
void assemble(benchmark::State &state)
{
    const int count = 20;
    AppFixture fixture;
    // Every run's palette is a new folder: the choices kept for the folders
    // of earlier runs would pile up in a settings file no user has.
    QFile::remove(UserSettings::fileName());
    const QByteArray part = prose(100, 60);
    writeEntries(fixture, count, part);
    const QString folder = paletteFolder(fixture);
    Comparison comparison(2.0);
    for (auto _ : state) {
        TextWindow *document = nullptr;
        int bareBlocks = 0;
        fixture.desktop().modalAnswers = { QStringLiteral("Assemble") };
        comparison.measure(
            state,
            [&] {
                fixture.app().dispatch(QStringLiteral("FileAssemble"));
                document = qobject_cast<TextWindow *>(fixture.app().windows().frontWindow());
                if (document)
                    document->textField()->viewport()->repaint();
            },
            [&] {
                QString joined;
                for (const QString &name : bareListing(folder)) {
                    QFile file(folder + name);
                    file.open(QIODevice::ReadOnly);
                    joined += name + QLatin1Char('\n') + QString::fromUtf8(file.readAll());
                }
                QPlainTextEdit bare;
                bare.resize(440, 427);
                bare.setPlainText(joined);
                bare.show();
                bare.viewport()->repaint();
                bareBlocks = bare.blockCount();
            });
        const QString text = document ? document->text() : QString();
        if (!Comparison::check(state,
                               text.contains(entryName(count - 1))
                                   && text.count(QString::fromUtf8(part.left(120))) == count
                                   && bareBlocks > count * 100,
                               "the proposal does not hold every part"))
            return;
        document->closeWithoutAsking();
        deleteClosedWindows();
    }
    comparison.report(state, "Assemble Proposal, 20 entries", "read + join + a bare field shown");
}
BENCHMARK(assemble)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return benchMain(argc, argv);
}
