#include "CrLfCopy.h"

#include <QtAlgorithms>

#include <sys/mman.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// Copies the bytes before the next line end and answers how many. Sixteen
// go at a time where the machine can, so up to fifteen more are written
// past them, into room the copy keeps; later bytes overwrite them.
qsizetype copyToLineEnd(const char *in, const char *end, char *out)
{
    const char *at = in;
#if defined(__SSE2__)
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    while (end - at >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + (at - in)), bytes);
        const __m128i ends
            = _mm_or_si128(_mm_cmpeq_epi8(bytes, lineFeed), _mm_cmpeq_epi8(bytes, carriageReturn));
        if (const int mask = _mm_movemask_epi8(ends))
            return at - in + qCountTrailingZeroBits(uint(mask));
        at += 16;
    }
#endif
    for (; at < end && !isLineEnd(*at); ++at)
        out[at - in] = *at;
    return at - in;
}

// A copy this large is always fresh memory from the system, where the C
// library reuses what a smaller one had: its pages are made in one call
// instead of one fault each.
void prefault(char *start, qsizetype size)
{
#if defined(MADV_POPULATE_WRITE)
    constexpr qsizetype smallest = 32 << 20;
    if (size < smallest)
        return;
    const quintptr page = quintptr(::sysconf(_SC_PAGESIZE));
    const quintptr first = (quintptr(start) + page - 1) & ~(page - 1);
    const quintptr last = (quintptr(start) + quintptr(size)) & ~(page - 1);
    // An older system refuses, and the pages come a fault at a time.
    if (last > first)
        ::madvise(reinterpret_cast<void *>(first), last - first, MADV_POPULATE_WRITE);
#else
    Q_UNUSED(start);
    Q_UNUSED(size);
#endif
}

} // namespace

void CrLfCopy::reserve(qsizetype sourceSize)
{
    // Most lines are longer than sixteen bytes; shorter ones grow the copy.
    prefault(room(sourceSize + sourceSize / 16), sourceSize);
}

// Every byte of a piece may become two, and sixteen bytes are written at once.
char *CrLfCopy::room(qsizetype pieceSize)
{
    const qsizetype needed = m_used + 2 * pieceSize + 16;
    if (needed > m_copy.size())
        m_copy.resize(qMax(needed, m_copy.size() + m_copy.size() / 2));
    return m_copy.data() + m_used;
}

void CrLfCopy::add(QByteArrayView piece)
{
    if (piece.isEmpty())
        return;
    const char *in = piece.data();
    const char *const end = in + piece.size();
    char *out = room(piece.size());
    if (m_afterCr && *in == '\n')
        ++in;
    while (in < end) {
        const qsizetype plain = copyToLineEnd(in, end, out);
        in += plain;
        out += plain;
        if (in == end)
            break;
        const bool carriageReturn = *in++ == '\r';
        *out++ = '\r';
        *out++ = '\n';
        if (carriageReturn && in < end && *in == '\n')
            ++in;
    }
    m_used = out - m_copy.constData();
    m_afterCr = piece.back() == '\r';
    m_lineOpen = !isLineEnd(piece.back());
}

QByteArray CrLfCopy::finish()
{
    if (m_lineOpen) {
        char *out = room(1);
        out[0] = '\r';
        out[1] = '\n';
        m_used += 2;
    }
    m_copy.truncate(m_used);
    m_used = 0;
    m_afterCr = false;
    m_lineOpen = true;
    return std::move(m_copy);
}
