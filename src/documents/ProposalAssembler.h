#pragma once

#include "documents/core/DocumentLimit.h"

#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <functional>

class QTextCursor;
class QTextDocument;

// One styled text of the chosen palette entries: each starts on a new page
// under its name as a heading, budgets as rows of their values; a title page
// and a table of contents come first when asked for. Headings and contents
// lines carry PartMarks, so printing numbers the pages as they fall then.
class ProposalAssembler
{
public:
    struct Part
    {
        QString name;
        QString text; // a text document or a budget file's text
        DocumentLimit limit; // the entry's, checked again before an export
    };
    struct Options
    {
        QString title;
        bool titlePage = false;
        QStringList titleLines; // under the title: funder, applicant, amount, ...
        bool tableOfContents = false;
    };

    // Fills the empty document; its default font is the one it will print in.
    static void assemble(QTextDocument &document,
                         const QList<Part> &parts,
                         const Options &options,
                         const QPageLayout &layout);

    // Writes a budget part's rows at the cursor, for a body bodyWidth
    // pixels wide. The budget feature gives it: the documents know no
    // budget window.
    using BudgetWriter
        = std::function<void(QTextCursor &cursor, const QString &budgetText, qreal bodyWidth)>;
    static void setBudgetWriter(BudgetWriter writer);

    // The font of the headings, relative to the document's own.
    static constexpr int headingSize = 18;
    static constexpr int titleSize = 28;

private:
    static void build(QTextDocument &document,
                      const QList<Part> &parts,
                      const Options &options,
                      qreal bodyWidth);
    static void insertTitlePage(QTextCursor &cursor, const Options &options);
    static void
    insertPart(QTextCursor &cursor, const Part &part, int index, qreal bodyWidth, bool newPage);
    static void insertText(QTextCursor &cursor, const QString &text);
    static void insertBudget(QTextCursor &cursor, const QString &text, qreal bodyWidth);
};
