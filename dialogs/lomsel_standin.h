// Stand-in for the selection set until the foundation's own one is merged in.
#pragma once

#include <QBitArray>
#include <QString>

// Keeps a set of marked positions, filled from a flag string or one by one; any character but '0'
// marks, and positions outside the array read as unmarked.
class LomSel {
public:
    LomSel() : bits(1) {}
    bool isMarked(int i) const { return i >= 0 && i < bits.size() && bits.testBit(i); }
    int countMarks() const { return int(bits.count(true)); }
    void setMark(int i, bool on = true)
    {
        if (i < 0)
            return;
        // Grows with spare room: marking position 3 gives 11 bits.
        if (bits.size() < i + 1)
            bits.resize(i + 8);
        bits.setBit(i, on);
    }
    void setMarks(const QString &flags)
    {
        bits = QBitArray(int(flags.size()));
        for (int i = 0; i < flags.size(); ++i)
            bits.setBit(i, flags[i] != QLatin1Char('0'));
    }

private:
    QBitArray bits;
};
