// LomSel: a set of marked row or column positions held as one bit array that grows on demand.
#pragma once

#include <QBitArray>
#include <QList>
#include <QObject>
#include <QString>

// Positions are 0 or above; negative positions read as unmarked and are ignored on
// writing. A new or cleared set holds one clear bit.
class LomSel : public QObject {
    Q_OBJECT

public:
    LomSel();
    ~LomSel() override;

    // Size 1, nothing marked.
    void clearMarks();
    // Marks (on) or unmarks the position; a set too small grows to position + 8 bits.
    void setMark(int position, bool on = true);
    // Marks first .. end-1; the set grows to end + 8 bits when end does not fit, also
    // when the range is empty.
    void markRange(int first, int end);
    // The size becomes the text's length; character '0' clears its bit, any other sets it.
    void setMarks(const QString &flags);
    // Inverts the position's bit, growing like setMark.
    void toggleMark(int position);
    // False for every position outside the set.
    bool isMarked(int position) const;
    int countMarks() const;
    // The size becomes `count` (cut or extended with clear bits), then every bit is
    // inverted, so added positions become marked.
    void invertMarks(int count);
    // Takes the other set's size and bits.
    void copyMarks(const LomSel &other);
    // The lowest and highest marked positions; -1 when nothing is marked.
    int findFirstMark() const;
    int findLastMark() const;
    // The marked positions below `end`, ascending.
    QList<int> marksBelow(int end) const;
    // The number of bits held; positions at or beyond it are unmarked.
    int size() const;

private:
    void growFor(int position);

    QBitArray m_bits;
};
