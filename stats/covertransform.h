// The one cover transformation through which every part of the program reads cover entries.
#pragma once

#include <QString>
#include <QtGlobal>

// Transformations of a cover value (CoverTransform::method); other methods leave it.
enum CoverMethod : qint32 {
    CoverAsIs = 0,
    CoverPresence = 1,
    CoverOrdinal = 2,   // the class number
    CoverSquareRoot = 3,
    CoverLog10 = 7,
    CoverLogShifted = 8   // 2.5 x log10(10 + x)
};

// How cover entries are read, transformed and written back.
struct CoverTransform {
    qint32 method = CoverAsIs;   // a CoverMethod
    // Mode of the rank transformation of whole rows; transformCover does not read it.
    qint32 rankMode = 0;
    qint32 inputKind = 0;    // CoverCodeKind of the entries
    qint32 outputKind = 0;   // CoverCodeKind of the result text
};

// One transformed entry: the text to show or write and the number to compute with.
struct CoverValue {
    QString text;
    double value = 0;
};

// Reads the entry (blanks around it ignored) as transform.inputKind, transforms its value
// and, with makeText, writes it as transform.outputKind ("NA" stays "NA" when allowed). An
// entry without a cover (see holdsCover: empty, or a 0) gives the empty text and 0 under
// every method.
// ok is cleared when the entry is no valid entry of the input kind; callers count those
// and report the count. The value path allocates nothing.
CoverValue transformCover(const CoverTransform &transform, const QString &entry,
                          bool naAllowed, bool makeText, bool *ok = nullptr);

// The normal form of a typed entry of the kind (e.g. "2A " gives "2a" in BrBlExt); an
// empty entry gives the empty text and leaves ok untouched; a 0 in any notation ("0.0")
// gives "0", a valid entry of every kind that means absence.
QString normalizeCoverCode(int kind, const QString &entry, bool naAllowed, bool *ok = nullptr);
