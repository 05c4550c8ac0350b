/*
 * Loads the same text into two edit fields, one through the framework's setPlainText and one
 * through setWidgetText, and requires the two documents to match piece by piece. differenceOf
 * names the first mismatch between them, and treeErrors checks the trees of pieces and blocks
 * inside the loaded document. Both return an empty string when nothing is wrong, so a failing
 * comparison prints the reason. Repeatable edits then run on both documents and the checks are
 * repeated on the way. Other tests cover texts the loader declines, layout of an opened document
 * and the limit on blocks.
 */
#include "support/AppFixture.h"

#include "documents/DocumentsRegistrar.h"
#include "documents/TextWindow.h"
#include "kit/BlockLoader.h"
#include "kit/EditFieldPlus.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QtGui/private/qtextdocument_p.h>

#include <array>

// A long text loaded in one pass must leave the field's document exactly as
// the framework's own loading does, and stay so through edits and undo.

namespace {

// The document piece for piece: each block and each fragment with its
// position, formats and revision, and every lookup by position.
QString differenceOf(QTextDocument *expected, QTextDocument *actual)
{
    // The raw text keeps no-break spaces and separators as they are, where toPlainText would turn
    // them into plain spaces and line ends and hide a difference.
    if (actual->toRawText() != expected->toRawText())
        return QStringLiteral("text");
    if (actual->revision() != expected->revision()
        || actual->availableUndoSteps() != expected->availableUndoSteps()
        || actual->availableRedoSteps() != expected->availableRedoSteps()
        || actual->isModified() != expected->isModified())
        return QStringLiteral("revision, undo or modified state: %1 %2 %3 %4 / %5 %6 %7 %8")
            .arg(expected->revision())
            .arg(expected->availableUndoSteps())
            .arg(expected->availableRedoSteps())
            .arg(expected->isModified())
            .arg(actual->revision())
            .arg(actual->availableUndoSteps())
            .arg(actual->availableRedoSteps())
            .arg(actual->isModified());
    // The whole format lists are compared in order, so a format left over from loading shows up,
    // and equal indexes further down stand for equal formats.
    if (actual->allFormats() != expected->allFormats())
        return QStringLiteral("formats");
    // Both documents are walked in step until either runs out of blocks; a surplus on one side is
    // reported after the loop.
    QTextBlock a = expected->begin();
    QTextBlock b = actual->begin();
    for (; a.isValid() && b.isValid(); a = a.next(), b = b.next()) {
        const QString where = QStringLiteral(" of block %1").arg(a.blockNumber());
        if (b.blockNumber() != a.blockNumber() || b.position() != a.position()
            || b.length() != a.length() || b.text() != a.text())
            return QStringLiteral("place or text") + where;
        if (b.blockFormatIndex() != a.blockFormatIndex()
            || b.charFormatIndex() != a.charFormatIndex() || b.blockFormat() != a.blockFormat()
            || b.charFormat() != a.charFormat())
            return QStringLiteral("format") + where;
        if (b.revision() != a.revision() || b.userState() != a.userState()
            || b.lineCount() != a.lineCount() || b.firstLineNumber() != a.firstLineNumber()
            || b.isVisible() != a.isVisible())
            return QStringLiteral("revision, state or lines") + where;
        // Fragments are compared by their bounds and format index, so the same text cut into
        // different pieces counts as a difference.
        QTextBlock::iterator i = a.begin();
        QTextBlock::iterator j = b.begin();
        for (; !i.atEnd() && !j.atEnd(); ++i, ++j) {
            const QTextFragment x = i.fragment();
            const QTextFragment y = j.fragment();
            if (y.position() != x.position() || y.length() != x.length()
                || y.charFormatIndex() != x.charFormatIndex())
                return QStringLiteral("fragment") + where;
        }
        if (!i.atEnd() || !j.atEnd())
            return QStringLiteral("fragment count") + where;
    }
    if (a.isValid() || b.isValid())
        return QStringLiteral("block count");
    // Limits the lookups to about 4000 whatever the length: 3000 characters give step 1 and every
    // position is tried, 8000 give step 3.
    const int step = 1 + expected->characterCount() / 4000;
    for (int position = 0; position < expected->characterCount(); position += step) {
        // The walk above goes from neighbour to neighbour, while findBlock descends the block tree
        // by its stored sizes, so wrong sizes can show here alone.
        if (actual->findBlock(position).position() != expected->findBlock(position).position())
            return QStringLiteral("block found at %1").arg(position);
    }
    return {};
}

// A valid red-black tree whose nodes keep the sizes of their left subtrees:
// what every later edit of the document relies on.
template<class Node> struct TreeCheck
{
    // How many sizes a node carries depends on the kind of tree; each one is summed and checked by
    // itself.
    static constexpr int fields = Node::size_array_max;
    using Sizes = std::array<quint64, fields>;

    explicit TreeCheck(const QFragmentMap<Node> &tree)
        : map(tree)
    {
    }

    // Only a reference, so the document that owns the tree has to outlive the check.
    const QFragmentMap<Node> &map;
    int nodes = 0;
    // Stays -1 until the first empty child is reached, whose count of black nodes then becomes the
    // measure for the others.
    int blackHeight = -1;
    // Empty while no rule is broken; once it is set, visit goes no deeper.
    QString error;

    // Checks the subtree at n and returns the sum of each size over it. The parent argument is the
    // node the call came from, and blacks counts the black nodes above n.
    Sizes visit(quint32 n, quint32 parent, int blacks)
    {
        Sizes total {};
        if (!error.isEmpty())
            return total;
        // Node number 0 stands for an empty child. It adds nothing to the sizes, but it ends a
        // path, so the black nodes passed on the way are compared here.
        if (n == 0) {
            if (blackHeight < 0)
                blackHeight = blacks;
            else if (blacks != blackHeight)
                error = QStringLiteral("black heights differ");
            return total;
        }
        ++nodes;
        const Node *node = map.fragment(n);
        if (node->parent != parent)
            error = QStringLiteral("parent of node %1").arg(n);
        const bool red = node->color == 0;
        // Two red nodes in a row would let one path grow longer than the equal black heights allow
        // for.
        for (quint32 child : { node->left, node->right }) {
            if (red && child != 0 && map.fragment(child)->color == 0)
                error = QStringLiteral("red node %1 has a red child").arg(n);
        }
        const Sizes left = visit(node->left, n, blacks + (red ? 0 : 1));
        const Sizes right = visit(node->right, n, blacks + (red ? 0 : 1));
        // With 5 on the left, 3 in the node itself and 4 on the right, the stored left size must
        // be 5, and 12 goes back to the parent.
        for (int i = 0; i < fields; ++i) {
            if (node->size_left_array[i] != left[i])
                error = QStringLiteral("left size %1 of node %2").arg(i).arg(n);
            total[i] = left[i] + node->size_array[i] + right[i];
        }
        return total;
    }

    // Returns the error found, or an empty string for a sound tree; an empty tree passes if it
    // counts no nodes.
    QString run()
    {
        // firstNode gives the leftmost node, so the root is reached by climbing the parent links
        // until one is 0.
        quint32 root = quint32(map.firstNode());
        while (root != 0 && map.fragment(root)->parent != 0)
            root = map.fragment(root)->parent;
        if (root != 0 && map.fragment(root)->color == 0)
            return QStringLiteral("red root");
        visit(root, 0, 0);
        // Nodes that no longer hang from the root are not visited, and only the tree's own count
        // gives them away.
        if (error.isEmpty() && nodes != map.numNodes())
            return QStringLiteral("%1 nodes in the tree, %2 counted")
                .arg(nodes)
                .arg(map.numNodes());
        return error;
    }
};

// Looks at the pieces first and at the blocks only if those are in order; the prefix tells which
// tree the message is about.
QString treeErrors(QTextDocument *document)
{
    const QTextDocumentPrivate *d = QTextDocumentPrivate::get(document);
    const QString pieces = TreeCheck<QTextFragmentData>(d->fragmentMap()).run();
    if (!pieces.isEmpty())
        return QStringLiteral("pieces: ") + pieces;
    const QString blocks = TreeCheck<QTextBlockData>(d->blockMap()).run();
    return blocks.isEmpty() ? blocks : QStringLiteral("blocks: ") + blocks;
}

// The same edit on both documents: text with breaks, a break, a removal, an
// undo or a redo, at a place drawn from the step.
void edit(QTextDocument *document, int step)
{
    // The seed depends on the step alone, so two equal documents draw the same kind, place and
    // length. Step 0 seeds with 17, step 1 with 7936.
    QRandomGenerator draw(quint32(step) * 7919u + 17u);
    const int kind = draw.bounded(6);
    // With nothing to undo, kind 4 falls through to the last branch and inserts a block, as kind 5
    // does with nothing to redo.
    if (kind == 4 && document->isUndoAvailable()) {
        document->undo();
        return;
    }
    if (kind == 5 && document->isRedoAvailable()) {
        document->redo();
        return;
    }
    QTextCursor cursor(document);
    // characterCount includes the final block's separator, so the draw runs from 0 to the last
    // valid cursor position, even in an empty document.
    const int at = draw.bounded(document->characterCount());
    cursor.setPosition(at);
    if (kind == 0) {
        cursor.insertText(QStringLiteral("new\nlines\n"));
    } else if (kind == 1) {
        cursor.insertText(QStringLiteral("x"));
    } else if (kind == 2) {
        // The end is held to the last position: with 10 characters, a start of 8 and a draw of 30,
        // the selection ends at 9. A draw of 0 selects nothing.
        cursor.setPosition(qMin(document->characterCount() - 1, at + draw.bounded(60)),
                           QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    } else {
        cursor.insertBlock();
    }
}

QString longText(int lines)
{
    QString text;
    for (int i = 0; i < lines; ++i)
        text += i % 7 == 3 ? QStringLiteral("\n") : QStringLiteral("line %1 of words\n").arg(i);
    return text + QStringLiteral("last");
}

// What a document tells its listeners while loading.
struct Signals
{
    explicit Signals(QPlainTextEdit *field)
        : changes(field->document(), &QTextDocument::contentsChange)
        , blockCounts(field->document(), &QTextDocument::blockCountChanged)
        , contents(field->document(), &QTextDocument::contentsChanged)
        , texts(field, &QPlainTextEdit::textChanged)
    {
    }
    QSignalSpy changes;
    QSignalSpy blockCounts;
    QSignalSpy contents;
    QSignalSpy texts;
};

} // namespace

class tst_BlockLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsAsTheFrameworkDoes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("edits");
        QTest::newRow("one character") << QStringLiteral("a") << false << 200;
        QTest::newRow("one line end") << QStringLiteral("\n") << false << 200;
        QTest::newRow("line ends only") << QStringLiteral("\n\n\n") << false << 200;
        QTest::newRow("ending in a line end") << QStringLiteral("line\n") << false << 200;
        QTest::newRow("starting with one") << QStringLiteral("\nline") << false << 200;
        QTest::newRow("empty lines between")
            << QStringLiteral("one\ntwo\n\n\nthree") << false << 200;
        // The line separator breaks a line within its block, and the last character before the
        // line end is half of a surrogate pair; both have to arrive unchanged.
        QTest::newRow("tabs, no-break spaces, line separators, stand-ins")
            << QStringLiteral("\u00e9\u00a0x\u2028y\n\tz") + QChar(0xDC02) + QLatin1Char('\n')
            << false << 200;
        QTest::newRow("typed in bold") << QStringLiteral("bold\ntext") << true << 200;
        QTest::newRow("20,000 lines") << longText(20000) << false << 2000;
    }

    void loadsAsTheFrameworkDoes()
    {
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QFETCH(int, edits);
        // Asks the loader directly first: if it declined the text, the comparison below could pass
        // without having tested it.
        QTextDocument probe;
        QVERIFY2(BlockLoader::load(&probe, text, QTextCharFormat()),
                 "the text is left to the framework");

        // Both fields of the program, so that their undo history takes the
        // edits alike; one loads the framework's way.
        EditFieldPlus framework;
        EditFieldPlus field;
        // Both fields start with the same older text and typing format, so loading has something
        // to replace and a format to carry over.
        for (EditFieldPlus *each : { &framework, &field }) {
            each->setPlainText(QStringLiteral("an earlier\ntext"));
            QTextCharFormat format;
            format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
            each->setCurrentCharFormat(format);
        }
        // The spies are made only now, so the signals of the preparation above are not counted.
        Signals expected(&framework);
        Signals actual(&field);
        framework.setPlainText(text);
        field.setWidgetText(text);

        QCOMPARE(differenceOf(framework.document(), field.document()), QString());
        QCOMPARE(treeErrors(field.document()), QString());
        QCOMPARE(field.textCursor().position(), framework.textCursor().position());
        QCOMPARE(field.textCursor().charFormat(), framework.textCursor().charFormat());
        QCOMPARE(field.isUndoRedoEnabled(), framework.isUndoRedoEnabled());
        // A spy is a list of the arguments of each emission, so this compares positions and counts
        // as well as the number of signals. The two signals checked after it carry no arguments,
        // and their number is enough.
        for (auto [spy, other] : { std::pair(&actual.changes, &expected.changes),
                                   std::pair(&actual.blockCounts, &expected.blockCounts) })
            QCOMPARE(*spy, *other);
        QCOMPARE(actual.contents.count(), expected.contents.count());
        QCOMPARE(actual.texts.count(), expected.texts.count());

        for (int step = 0; step < edits; ++step) {
            edit(framework.document(), step);
            edit(field.document(), step);
            // A full comparison walks the whole document, so it runs only now and then: with 200
            // edits, after steps 0, 100 and 199.
            if (step % 100 == 0 || step == edits - 1) {
                QCOMPARE(differenceOf(framework.document(), field.document()), QString());
                QCOMPARE(treeErrors(field.document()), QString());
            }
        }
    }

    void leavesOtherTextsToTheFramework_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("CR LF") << QStringLiteral("one\r\ntwo");
        QTest::newRow("lone CR") << QStringLiteral("one\rtwo");
        QTest::newRow("paragraph separator") << QStringLiteral("one\u2029two");
        QTest::newRow("frame marks") << QStringLiteral("one\ufdd0two\ufdd1");
    }

    void leavesOtherTextsToTheFramework()
    {
        QFETCH(QString, text);
        QTextDocument untouched(QStringLiteral("kept\ntext"));
        // Declining means returning false before anything is changed, so the caller can still load
        // the text another way.
        QVERIFY(!BlockLoader::load(&untouched, text, QTextCharFormat()));
        QCOMPARE(untouched.toRawText(), QStringLiteral("kept\u2029text"));

        QPlainTextEdit framework;
        EditFieldPlus field;
        framework.setPlainText(text);
        // Through the field the text must still arrive, and just as the framework would have
        // loaded it.
        field.setWidgetText(text);
        QCOMPARE(differenceOf(framework.document(), field.document()), QString());
    }

    void anOpenedDocumentIsLaidOutOnlyWhereShown()
    {
        // Laid out at a width it does not keep, every line would be laid out
        // again when the window is shown, each keeping a layout of its own.
        AppFixture f;
        QString text;
        for (int i = 0; i < 5000; ++i)
            text += QStringLiteral("line %1 of a document long enough to wrap in the window\r\n")
                        .arg(i);
        TextWindow *window
            = f.app().documents().openDocument(f.path(QStringLiteral("Long")), text, false);
        EditFieldPlus *field = window->textField();
        // Lets the pending show and resize events reach the field before it is painted at its
        // final width.
        QApplication::processEvents();
        field->viewport()->repaint();
        // Lines wrap at the field's width, less the document's margins.
        const QTextLayout *shown = field->firstVisibleBlock().layout();
        QVERIFY(shown->lineCount() > 0);
        const QTextLine line = shown->lineAt(0);
        QCOMPARE(line.width(),
                 field->viewport()->width() - 2 * field->document()->documentMargin());
        const QTextDocumentPrivate *d = QTextDocumentPrivate::get(field->document());
        int laidOut = 0;
        // Reads the layout pointer from the block's private data, because QTextBlock::layout()
        // would create a missing layout and so spoil the count.
        for (QTextBlock block = field->document()->begin(); block.isValid(); block = block.next())
            laidOut += d->blockMap().fragment(block.fragmentIndex())->layout != nullptr;
        // A few screens' worth, the spelling's look ahead included.
        const auto [first, last] = field->shownBlockNumbers();
        // With blocks 0 to 39 shown, at most 400 of the 5001 may have a layout.
        QVERIFY2(laidOut <= 10 * (last - first + 1), qPrintable(QString::number(laidOut)));
        window->closeWithoutAsking();
    }

    void keepsABlockLimit()
    {
        // The framework drops the first blocks beyond a field's limit.
        QPlainTextEdit framework;
        EditFieldPlus field;
        framework.setMaximumBlockCount(2);
        field.setMaximumBlockCount(2);
        framework.setPlainText(QStringLiteral("a\nb\nc"));
        field.setWidgetText(QStringLiteral("a\nb\nc"));
        // Three lines against a limit of two leave b and c.
        QCOMPARE(field.document()->blockCount(), 2);
        QCOMPARE(differenceOf(framework.document(), field.document()), QString());
    }
};

QTEST_MAIN(tst_BlockLoader)
#include "tst_blockloader.moc"
