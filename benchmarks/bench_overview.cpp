// The proposal overview against the bare toolkit: Proposal > Overview on a
// proposal of 50 parts of about 2,000 words each, against a bare QTableView
// filled with the same rows and shown.
#include "BenchMain.h"
#include "Prose.h"
#include "app/App.h"
#include "documents/ProposalDesk.h"
#include "documents/ProposalOverview.h"
#include "support/AppFixture.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStandardItemModel>
#include <QTableView>
#include <memory>

namespace {

constexpr int partCount = 50;

QString entryName(int i)
{
    return QStringLiteral("Part %1").arg(i, 2, 10, QLatin1Char('0'));
}

// Counted here by splitting at blanks and line ends, not by the program.
int wordsIn(const QByteArray &text)
{
    int words = 0;
    for (const QByteArray &line : text.split('\n'))
        for (const QByteArray &word : line.trimmed().split(' '))
            words += word.isEmpty() ? 0 : 1;
    return words;
}

QList<QStringList> textsOf(const QStandardItemModel &model)
{
    QList<QStringList> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < model.columnCount(); ++column)
            texts.append(model.item(row, column)->text());
        rows.append(texts);
    }
    return rows;
}

void overview(benchmark::State &state)
{
    AppFixture fixture;
    fixture.app().documents().proposalPalette();
    const QByteArray part = prose(40, 300);
    const QString wordsText
        = QLocale(QLocale::English).toString(wordsIn(part)) + QStringLiteral(" words");
    const QString folder = fixture.path(QStringLiteral("Data Files/Palette/"));
    QDir().mkpath(folder);
    for (int i = 0; i < partCount; ++i) {
        QFile file(folder + entryName(i));
        if (!file.open(QIODevice::WriteOnly) || file.write(part) != part.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
    }
    ProposalDesk *desk = fixture.app().documents().proposals();
    // Once before the turns: the parts are read (and then known while the
    // program runs), and the anchor gets the rows the overview shows.
    fixture.app().dispatch(QStringLiteral("ProposalOverview"));
    QList<QStringList> shownRows = textsOf(*desk->overview()->partsModel());
    desk->overview()->closeWithoutAsking();
    deleteClosedWindows();
    Comparison comparison(1.5);
    for (auto _ : state) {
        ProposalOverview *shown = nullptr;
        std::unique_ptr<QStandardItemModel> bareModel;
        std::unique_ptr<QTableView> bare;
        comparison.measure(
            state,
            [&] {
                fixture.app().dispatch(QStringLiteral("ProposalOverview"));
                shown = desk->overview();
                shown->partsTable()->viewport()->repaint();
                shown->proposalsTable()->viewport()->repaint();
            },
            [&] {
                // The rows the overview showed, texts only, in a new bare table.
                bareModel = std::make_unique<QStandardItemModel>();
                for (const QStringList &texts : std::as_const(shownRows)) {
                    QList<QStandardItem *> row;
                    for (const QString &text : texts)
                        row.append(new QStandardItem(text));
                    bareModel->appendRow(row);
                }
                bare = std::make_unique<QTableView>();
                bare->setModel(bareModel.get());
                bare->resize(760, 320);
                bare->resizeColumnsToContents();
                bare->show();
                bare->viewport()->repaint();
            });
        const QStandardItemModel *rows = shown ? shown->partsModel() : nullptr;
        bool same = rows && rows->rowCount() >= partCount;
        for (int i = 0; same && i < partCount; ++i)
            same = rows->item(i, ProposalOverview::PartName)->text() == entryName(i)
                && rows->item(i, ProposalOverview::PartLength)->text() == wordsText;
        if (!Comparison::check(state, same, "the overview differs from the palette's parts"))
            return;
        shown->closeWithoutAsking();
        deleteClosedWindows();
    }
    comparison.report(
        state, "Proposal > Overview, 50 parts of 2,000 words", "bare QTableView, same rows");
}
BENCHMARK(overview)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return benchMain(argc, argv);
}
