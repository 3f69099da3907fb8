// The growing bit set of marked positions.
#include "lomsel.h"

#include <algorithm>

namespace {

// QBitArray keeps bit i in byte i / 8 at bit i % 8 and leaves the bits past its size clear.
int lowestBit(unsigned char byte)
{
    // The byte must not be 0, or the loop finds no bit to stop at; 20 (bits 2 and 4) gives 2 here
    // and 4 in highestBit.
    int b = 0;
    while (!(byte & (1u << b)))
        ++b;
    return b;
}

int highestBit(unsigned char byte)
{
    int b = 7;
    while (!(byte & (1u << b)))
        --b;
    return b;
}

}   // namespace

LomSel::LomSel() : m_bits(1)
{
}

LomSel::~LomSel() = default;

void LomSel::clearMarks()
{
    m_bits = QBitArray(1);
}

void LomSel::growFor(int position)
{
    // Compared as qsizetype, so that the largest int position does not overflow. The spare bits
    // save resizes: position 10 in a new set makes 18 bits, and 11 to 17 then fit.
    if (m_bits.size() < qsizetype(position) + 1)
        m_bits.resize(qsizetype(position) + 8);
}

void LomSel::setMark(int position, bool on)
{
    if (position < 0)
        return;
    growFor(position);
    m_bits.setBit(position, on);
}

void LomSel::markRange(int first, int end)
{
    if (end < 0)
        return;
    growFor(end);
    first = qMax(first, 0);
    // fill leaves out end itself: 2 and 5 mark 2, 3 and 4. An empty or reversed range marks
    // nothing.
    if (end > first)
        m_bits.fill(true, first, end);
}

void LomSel::setMarks(const QString &flags)
{
    m_bits = QBitArray(flags.size());
    for (qsizetype i = 0; i < flags.size(); ++i)
        if (flags.at(i) != QLatin1Char('0'))
            m_bits.setBit(i);
}

void LomSel::toggleMark(int position)
{
    if (position < 0)
        return;
    growFor(position);
    m_bits.toggleBit(position);
}

bool LomSel::isMarked(int position) const
{
    return position >= 0 && position < m_bits.size() && m_bits.testBit(position);
}

int LomSel::countMarks() const
{
    return int(m_bits.count(true));
}

void LomSel::invertMarks(int count)
{
    // Resizing comes first so that the added clear bits are inverted too: with only position 1
    // marked, a count of 3 leaves 0 and 2 marked.
    m_bits.resize(qMax(count, 0));
    m_bits = ~m_bits;
}

void LomSel::copyMarks(const LomSel &other)
{
    m_bits = other.m_bits;
}

int LomSel::findFirstMark() const
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(m_bits.bits());
    // Rounded up to whole bytes, 18 bits being 3. The unused bits of the last byte are read as
    // well, so the result stays below size() only because QBitArray keeps them clear.
    const qsizetype byteCount = (m_bits.size() + 7) / 8;
    for (qsizetype i = 0; i < byteCount; ++i)
        if (bytes[i])
            return int(i * 8 + lowestBit(bytes[i]));
    return -1;
}

int LomSel::findLastMark() const
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(m_bits.bits());
    for (qsizetype i = (m_bits.size() + 7) / 8 - 1; i >= 0; --i)
        if (bytes[i])
            return int(i * 8 + highestBit(bytes[i]));
    return -1;
}

QList<int> LomSel::marksBelow(int end) const
{
    QList<int> positions;
    // testBit needs a position inside the array, so an end past the size is cut to it; a negative
    // end gives an empty list.
    const int last = std::min(end, size());
    for (int i = findFirstMark(); i >= 0 && i < last; ++i)
        if (m_bits.testBit(i))
            positions.append(i);
    return positions;
}

int LomSel::size() const
{
    return int(m_bits.size());
}
