#pragma once

#include <QList>
#include <QPageLayout>
#include <QString>

class QTextCursor;
class QTextDocument;

// One styled text of the chosen palette entries: each starts on a new page
// under its name as a heading, budgets as rows of their values; a title page
// and a table of contents with the pages as they will print come first when
// asked for.
class ProposalAssembler
{
public:
    struct Part
    {
        QString name;
        QString text; // a text document or a budget file's text
    };
    struct Options
    {
        QString title;
        bool titlePage = false;
        bool tableOfContents = false;
    };

    // Fills the empty document; its default font is the one it will print in.
    static void assemble(QTextDocument &document,
                         const QList<Part> &parts,
                         const Options &options,
                         const QPageLayout &layout);

    // The font of the headings, relative to the document's own.
    static constexpr int headingSize = 18;
    static constexpr int titleSize = 28;

private:
    struct Built
    {
        QList<int> headingBlocks;
        QList<int> contentsBlocks;
    };

    static Built build(QTextDocument &document,
                       const QList<Part> &parts,
                       const Options &options,
                       qreal bodyWidth);
    static void insertTitlePage(QTextCursor &cursor, const QString &title);
    // The heading's block number.
    static int insertPart(QTextCursor &cursor, const Part &part, qreal bodyWidth, bool newPage);
    static void insertText(QTextCursor &cursor, const QString &text);
    static void insertBudget(QTextCursor &cursor, const QString &text, qreal bodyWidth);
    // Puts the heading pages into the table of contents until they stay put.
    static void
    numberContents(QTextDocument &document, const Built &built, const QPageLayout &layout);
};
