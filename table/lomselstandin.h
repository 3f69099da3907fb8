// Temporary stand-in for the foundation's growing bit set; removed once foundation/lomsel.h exists.
#pragma once

#include <QBitArray>
#include <QObject>

// A set of marked line indices held as one bit array that grows on demand.
class LomSel : public QObject {
    Q_OBJECT
public:
    LomSel() : bits(1) {}

    void clearMarks() { bits = QBitArray(1); }
    void setMark(int index, bool on)
    {
        if (index < 0)
            return;
        grow(index);
        bits.setBit(index, on);
    }
    // An index beyond the array counts as unmarked, so toggling it grows the array and marks it.
    void toggleMark(int index)
    {
        if (index < 0)
            return;
        grow(index);
        bits.toggleBit(index);
    }
    void markRange(int from, int to)
    {
        if (to < 0)
            return;
        grow(to);
        if (from < 0)
            from = 0;
        // The end is exclusive: from 2 to 5 marks 2, 3 and 4.
        if (from < to)
            bits.fill(true, from, to);
    }
    // Replaces all marks, one character per index; anything but '0' marks, so "0110" marks 1 and
    // 2.
    void setMarks(const QString &flags)
    {
        bits = QBitArray(flags.size());
        for (int i = 0; i < flags.size(); ++i)
            bits.setBit(i, flags.at(i) != QLatin1Char('0'));
    }
    bool isMarked(int index) const { return index >= 0 && index < bits.size() && bits.testBit(index); }
    int countMarks() const { return int(bits.count(true)); }
    void invertMarks(int count)
    {
        // Sizing to the real line count first keeps the spare bits from grow out of the inversion.
        // With only 2 marked, a count of 5 leaves 0, 1, 3 and 4 marked.
        bits.resize(count < 0 ? 0 : count);
        bits = ~bits;
    }
    void copyMarks(const LomSel *other) { bits = other->bits; }
    int findFirstMark() const
    {
        for (int i = 0; i < bits.size(); ++i)
            if (bits.testBit(i))
                return i;
        return -1;
    }
    int findLastMark() const
    {
        for (int i = int(bits.size()) - 1; i >= 0; --i)
            if (bits.testBit(i))
                return i;
        return -1;
    }

private:
    void grow(int index)
    {
        // Adds spare room so that neighbouring marks need no new resize; the added bits start
        // unmarked. The array size is therefore no line count.
        if (bits.size() < index + 1)
            bits.resize(index + 8);
    }
    QBitArray bits;
};
