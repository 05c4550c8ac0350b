/*
 * Rebuilds an edited text with line ends taken from the text as read. Both texts are split into
 * lines, and equal lines are paired from the top, then from the bottom, then by a shortest-edit
 * search in between. Lines still unpaired take the places of old lines lost between the same kept
 * neighbours. Only then is the text joined, each line but the last getting its old line's end or
 * the typed style. Pairing looks at the text of lines alone, never at their ends.
 */
#include "LineEnds.h"

#include <QHash>
#include <QList>

#include <vector>

namespace {

// Both views point into the text that was split, which must outlive the line.
struct Line
{
    QStringView text;
    QStringView end; // empty for the last line
};

QList<Line> splitLines(QStringView text)
{
    QList<Line> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        // CR LF counts as one end of two units, while a lone CR or LF is an end of its own.
        const qsizetype endLength
            = c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n') ? 2
                                                                                                : 1;
        lines.append({ text.sliced(start, i - start), text.sliced(i, endLength) });
        i += endLength - 1;
        start = i + 1;
    }
    // There is always a last line, so "a\r\n" gives "a" and an empty line, and an empty text gives
    // one empty line.
    lines.append({ text.sliced(start), QStringView() });
    return lines;
}

QLatin1StringView endText(TextFormat::LineEnd lineEnd)
{
    switch (lineEnd) {
    case TextFormat::LineEnd::Lf:
        return QLatin1StringView("\n");
    case TextFormat::LineEnd::Cr:
        return QLatin1StringView("\r");
    case TextFormat::LineEnd::CrLf:
        break;
    }
    return QLatin1StringView("\r\n");
}

// The shortest edit between a and b (Myers), as the index in a of every
// line of b that is kept, -1 for lines inserted; false past maximumEdits.
bool matchMiddle(const std::vector<int> &a,
                 const std::vector<int> &b,
                 std::vector<qsizetype> *match)
{
    const int n = int(a.size());
    const int m = int(b.size());
    // n + m edits are enough for any two lists, so the search can fail only when maximumEdits cuts
    // it short.
    const int limit = qMin(n + m, LineEnds::maximumEdits);
    const int offset = limit + 1;
    // v holds the furthest x reached on each diagonal k = x - y. Diagonals run from -limit to
    // limit with a spare slot at each side for the k - 1 and k + 1 reads: a limit of 1000 needs
    // 2003 slots, with k = 0 at 1001.
    std::vector<int> v(size_t(2 * limit + 3), 0);
    std::vector<std::vector<int>> trace;
    for (int d = 0; d <= limit; ++d) {
        for (int k = -d; k <= d; k += 2) {
            // Either a line of b is inserted, keeping x, or a line of a is dropped, moving x on by
            // one; the neighbour that got further wins.
            int x = (k == -d || (k != d && v[offset + k - 1] < v[offset + k + 1]))
                ? v[offset + k + 1]
                : v[offset + k - 1] + 1;
            int y = x - k;
            while (x < n && y < m && a[x] == b[y]) {
                ++x;
                ++y;
            }
            v[offset + k] = x;
            if (x < n || y < m)
                continue;
            trace.push_back(v);
            // Back from the end, taking the kept lines of each snake.
            int bx = n;
            int by = m;
            for (int step = d; step > 0; --step) {
                // The state before this edit, from which the same choice is made again to find
                // where the edit came from.
                const std::vector<int> &prev = trace[size_t(step - 1)];
                const int kk = bx - by;
                const bool down
                    = kk == -step || (kk != step && prev[offset + kk - 1] < prev[offset + kk + 1]);
                const int prevK = down ? kk + 1 : kk - 1;
                const int prevX = prev[offset + prevK];
                const int prevY = prevX - prevK;
                while (bx > prevX && by > prevY)
                    (*match)[size_t(--by)] = --bx;
                bx = prevX;
                by = prevY;
            }
            // With no edits left, the remaining lines are the equal run at the start.
            while (bx > 0 && by > 0)
                (*match)[size_t(--by)] = --bx;
            return true;
        }
        // One copy of v is kept per round, so memory grows with the square of the edits;
        // maximumEdits bounds that too.
        trace.push_back(v);
    }
    return false;
}

} // namespace

QString LineEnds::apply(QStringView original, QStringView edited, TextFormat::LineEnd typed)
{
    const QList<Line> old = splitLines(original);
    const QList<Line> now = splitLines(edited);
    // match[j]: the line of the file that line j now is, or -1 when typed.
    std::vector<qsizetype> match(size_t(now.size()), -1);
    qsizetype head = 0;
    while (head < old.size() && head < now.size() && old[head].text == now[head].text) {
        match[size_t(head)] = head;
        ++head;
    }
    qsizetype tail = 0;
    // Stopping short of the head keeps a line from being paired twice: for old "a", "a" and new
    // "a", the head takes one line and the tail none.
    while (tail < old.size() - head && tail < now.size() - head
           && old[old.size() - 1 - tail].text == now[now.size() - 1 - tail].text) {
        match[size_t(now.size() - 1 - tail)] = old.size() - 1 - tail;
        ++tail;
    }
    // The lines between, compared by number.
    QHash<QStringView, int> ids;
    // Equal texts get equal numbers, so the search compares integers instead of strings.
    const auto idOf = [&ids](QStringView text) {
        const auto found = ids.constFind(text);
        if (found != ids.constEnd())
            return found.value();
        const int id = int(ids.size());
        ids.insert(text, id);
        return id;
    };
    std::vector<int> a;
    std::vector<int> b;
    for (qsizetype i = head; i < old.size() - tail; ++i)
        a.push_back(idOf(old[i].text));
    for (qsizetype j = head; j < now.size() - tail; ++j)
        b.push_back(idOf(now[j].text));
    std::vector<qsizetype> middle(b.size(), -1);
    // On failure middle is still all -1, and the whole middle counts as unmatched.
    if (!a.empty() && !b.empty() && matchMiddle(a, b, &middle)) {
        for (size_t j = 0; j < middle.size(); ++j) {
            if (middle[j] >= 0)
                match[size_t(head) + j] = head + middle[j];
        }
    }

    // Between two kept lines, lines edited stand in order for the lines
    // they replaced and keep those lines' ends.
    qsizetype nextKept = old.size();
    for (qsizetype j = now.size() - 1; j >= 0; --j) {
        if (match[size_t(j)] >= 0) {
            nextKept = match[size_t(j)];
            continue;
        }
        // The bound is stored in the same list as a value of -2 or less: a next kept line of 3
        // becomes -5, and -2 - -5 gives 3 again below.
        match[size_t(j)] = -2 - nextKept; // unmatched, before that kept line
    }
    qsizetype nextOld = 0;
    for (qsizetype j = 0; j < now.size(); ++j) {
        const qsizetype m = match[size_t(j)];
        if (m >= 0) {
            nextOld = m + 1;
        } else {
            const qsizetype bound = -2 - m;
            // With old lines a, b, c and new lines a, x, y, c, x takes b's place (1 < 2), while y
            // finds 2 < 2 false and is left at -1.
            match[size_t(j)] = nextOld < bound ? nextOld++ : -1;
        }
    }

    QString text;
    text.reserve(edited.size());
    for (qsizetype j = 0; j < now.size(); ++j) {
        text += now[j].text;
        if (j == now.size() - 1)
            break;
        const qsizetype from = match[size_t(j)];
        // The old last line has no end to give, so a line paired with it that is no longer last
        // takes the typed style.
        if (from >= 0 && !old[from].end.isEmpty())
            text += old[from].end;
        else
            text += endText(typed);
    }
    return text;
}
