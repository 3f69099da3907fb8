// The six fields of a row's result cell and their bits in a choice of fields.
#pragma once

// A row's result cell holds "group;category;labelling;number;score;remark"; row 0 of a part
// adds the part's captions as a seventh field. A choice of fields (the result options of a
// listing or a writer, the result items of the settings, the row heads' result flags) is the
// OR of the chosen fields' bits; field i (0 to 5) has bit 1 << i.
struct ResultField {
    static constexpr int Groups = 0x01;
    static constexpr int Categories = 0x02;
    static constexpr int Label = 0x04;
    static constexpr int Number = 0x08;
    static constexpr int Scores = 0x10;
    static constexpr int Remarks = 0x20;

    static constexpr int Count = 6;
    static constexpr int All = 0x3F;

    // The bit of field `index` (0 to Count - 1).
    static constexpr int bit(int index) { return 1 << index; }
};
