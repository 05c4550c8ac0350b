#include "BlockLoader.h"

#include <QString>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QtGlobal>

#include <algorithm>
#include <cstdlib>
#include <utility>

// The document's pieces live in Qt's private trees, whose layout only the
// Qt they come from promises; any other Qt takes the framework's way.
#if QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
#include <QtGui/private/qtextdocument_p.h>
#define TESSALY_BLOCK_LOADER 1
#endif

#ifdef TESSALY_BLOCK_LOADER
namespace {

// A tree's node array is a private member of its map; the standard lets an
// explicit instantiation name it, and this hands the name on.
template<typename Tag, typename Tag::type Member> struct Opener
{
    friend typename Tag::type memberOf(Tag) { return Member; }
};

struct PieceTree
{
    using type = QFragmentMapData<QTextFragmentData> QFragmentMap<QTextFragmentData>::*;
    friend type memberOf(PieceTree);
};

struct BlockTree
{
    using type = QFragmentMapData<QTextBlockData> QFragmentMap<QTextBlockData>::*;
    friend type memberOf(BlockTree);
};

template struct Opener<PieceTree, &QFragmentMap<QTextFragmentData>::data>;
template struct Opener<BlockTree, &QFragmentMap<QTextBlockData>::data>;

QFragmentMapData<QTextFragmentData> &dataOf(QFragmentMap<QTextFragmentData> &map)
{
    return map.*memberOf(PieceTree());
}

QFragmentMapData<QTextBlockData> &dataOf(QFragmentMap<QTextBlockData> &map)
{
    return map.*memberOf(BlockTree());
}

// Room for count nodes after the header (node 0), and an eighth more to grow
// in, at most 64: every small window of text kept 64 of each unused.
template<class Node> struct NodeArray
{
    explicit NodeArray(quint32 count)
        : capacity(count + 1 + qMin(count / 8 + 1, quint32(64)))
        , nodes(static_cast<Node *>(std::malloc(size_t(capacity) * sizeof(Node))))
    {
    }
    ~NodeArray() { std::free(nodes); }
    NodeArray(const NodeArray &) = delete;
    NodeArray &operator=(const NodeArray &) = delete;

    quint32 capacity;
    Node *nodes;
    quint32 count = 0;
};

// Links nodes low..high, which hold the pieces in document order, into a
// balanced tree below parent and returns its root. Every path down is as
// long as any other or one shorter, so colouring the deepest level red and
// all else black makes a valid red-black tree.
template<class Node>
quint32
link(Node *nodes, quint32 low, quint32 high, quint32 parent, int depth, int deepest, quint32 *total)
{
    constexpr int fields = Node::size_array_max;
    if (low > high) {
        std::fill_n(total, fields, 0u);
        return 0;
    }
    const quint32 middle = low + (high - low) / 2;
    quint32 left[fields];
    quint32 right[fields];
    Node &node = nodes[middle];
    node.parent = parent;
    node.left = link(nodes, low, middle - 1, middle, depth + 1, deepest, left);
    node.right = link(nodes, middle + 1, high, middle, depth + 1, deepest, right);
    node.color = depth == deepest && depth > 0 ? 0 : 1; // red : black
    for (int i = 0; i < fields; ++i) {
        node.size_left_array[i] = left[i];
        total[i] = left[i] + node.size_array[i] + right[i];
    }
    return middle;
}

// Puts the built nodes in place of the map's, which are freed.
template<class Node> void install(QFragmentMap<Node> &map, NodeArray<Node> &built)
{
    QFragmentMapData<Node> &data = dataOf(map);
    for (auto it = map.begin(); !it.atEnd(); ++it)
        it.value()->free();
    const quint32 tag = data.head->tag;
    std::free(data.fragments);
    int height = 0;
    while (height < 32 && (quint32(1) << height) <= built.count)
        ++height;
    quint32 total[Node::size_array_max];
    data.fragments = std::exchange(built.nodes, nullptr);
    data.head->root = link(data.fragments, 1, built.count, 0, 0, height - 1, total);
    data.head->tag = tag;
    data.head->freelist = built.count + 1;
    data.head->node_count = built.count;
    data.head->allocated = built.capacity;
    data.fragments[built.count + 1].right = 0;
}

bool isOtherBreak(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\r' || u == QChar::ParagraphSeparator || u == 0xFDD0 || u == 0xFDD1;
}

// What every piece and block takes, and where the text and the document's
// own last break lie in the document's buffer.
struct Shared
{
    int charFormat;
    int blockFormat;
    int revision;
    int textStart;
    QTextFragmentData lastBreak;
};

// Per line a piece of its characters (none for an empty line) and one of its
// break; the text's breaks are paragraph separators, the last line ends with
// the document's own break.
void fillNodes(const QString &buffer,
               const Shared &shared,
               NodeArray<QTextFragmentData> &pieces,
               NodeArray<QTextBlockData> &blocks)
{
    const QChar *chars = buffer.constData();
    const qsizetype size = buffer.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i <= size; ++i) {
        if (i < size && chars[i] != QChar::ParagraphSeparator)
            continue;
        const quint32 length = quint32(i - start);
        if (length > 0) {
            QTextFragmentData &piece = pieces.nodes[++pieces.count];
            piece.size_array[0] = length;
            piece.stringPosition = shared.textStart + int(start);
            piece.format = shared.charFormat;
        }
        QTextFragmentData &lineBreak = pieces.nodes[++pieces.count];
        lineBreak.size_array[0] = 1;
        lineBreak.stringPosition
            = i < size ? shared.textStart + int(i) : shared.lastBreak.stringPosition;
        lineBreak.format = i < size ? shared.charFormat : shared.lastBreak.format;
        QTextBlockData &block = blocks.nodes[++blocks.count];
        block.initialize();
        // Characters, lines laid out and blocks: one line until laid out.
        block.size_array[0] = length + 1;
        block.size_array[1] = 1;
        block.size_array[2] = 1;
        block.format = shared.blockFormat;
        block.revision = shared.revision;
        start = i + 1;
    }
}

} // namespace
#endif

bool BlockLoader::load(QTextDocument *document, const QString &text, const QTextCharFormat &format)
{
#ifdef TESSALY_BLOCK_LOADER
    if (qstrcmp(qVersion(), QT_VERSION_STR) != 0 || text.isEmpty()
        || document->maximumBlockCount() > 0 || std::any_of(text.begin(), text.end(), isOtherBreak))
        return false;
    QString buffer = text;
    qsizetype lines = 1;
    for (QChar &c : buffer) {
        if (c == u'\n') {
            c = QChar::ParagraphSeparator;
            ++lines;
        }
    }
    // At most a piece of characters and a break per line.
    NodeArray<QTextFragmentData> pieces { quint32(2 * lines) };
    NodeArray<QTextBlockData> blocks { quint32(lines) };
    if (!pieces.nodes || !blocks.nodes)
        return false;

    // As setPlainText(): no undo, one edit, the old text cleared first.
    QTextDocumentPrivate *d = QTextDocumentPrivate::get(document);
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    d->beginEditBlock();
    d->clear();
    // The framework's cursor makes the root frame first: formats keep its order.
    document->rootFrame();
    const Shared shared { d->formatCollection()->indexForFormat(format),
                          d->blockMap().fragment(d->blockMap().firstNode())->format,
                          document->revision(),
                          int(d->buffer().size()),
                          *d->fragmentMap().fragment(d->fragmentMap().firstNode()) };
    // One piece for the whole text: it puts the text in the buffer, moves the
    // cursors and records the change the edit reports; the pieces and blocks
    // are then built over it.
    d->insert(0, buffer, shared.charFormat);
    fillNodes(buffer, shared, pieces, blocks);
    install(d->fragmentMap(), pieces);
    install(d->blockMap(), blocks);
    d->endEditBlock();
    document->setUndoRedoEnabled(undo);
    return true;
#else
    Q_UNUSED(document);
    Q_UNUSED(text);
    Q_UNUSED(format);
    return false;
#endif
}
