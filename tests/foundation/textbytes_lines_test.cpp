// The single-byte encoding Windows-1252 both ways, and files read line by line: joined from two encodings, cut inside their last character.

#include <gtest/gtest.h>

#include "printtexts.h"
#include "textbytes.h"
#include "textbytes_codec.h"

#include <QStringEncoder>

#include <vector>

namespace {

// Every byte but NUL, in order.
QByteArray everyByte()
{
    QByteArray bytes;
    for (int b = 1; b < 256; ++b)
        bytes.append(char(b));
    return bytes;
}

}   // namespace

// Windows-1252 holds the typographic marks in 0x80 to 0x9F, where Latin-1 has control
// characters; its five unassigned bytes stay Latin-1. Every byte has a character of its
// own and comes back from it.
TEST(SingleByteEncoding, EveryByteHasACharacterThatGivesItBack)
{
    const QString text = decodeSingleByte(everyByte());
    ASSERT_EQ(text.size(), 255);
    const struct {
        unsigned char byte;
        char16_t c;
    } marks[] = {{0x80, u'€'}, {0x84, u'„'}, {0x93, u'“'}, {0x94, u'”'}, {0x96, u'–'}, {0x97, u'—'}, {0x85, u'…'}, {0x8A, u'Š'}, {0x9F, u'Ÿ'}, {0x81, 0x81}, {0x8D, 0x8D}, {0x8F, 0x8F}, {0x90, 0x90}, {0x9D, 0x9D}, {0xA0, 0xA0}, {0xE4, u'ä'}, {0xFF, u'ÿ'}, {0x7F, 0x7F}};
    for (const auto &m : marks) {
        SCOPED_TRACE(int(m.byte));
        EXPECT_EQ(text.at(m.byte - 1).unicode(), m.c);
        EXPECT_EQ(singleByteOf(m.c), m.byte);
    }
    // What Windows-1252 shows there is none of Latin-1's control characters.
    for (char16_t c = 0x80; c < 0xA0; ++c)
        EXPECT_EQ(text.contains(QChar(c)), c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) << int(c);

    TextEncoder encode(TextEncoding::SingleByte);
    EXPECT_EQ(encode(text), everyByte());
    EXPECT_FALSE(encode.lostCharacters());
    // The same text that Qt's Latin-1 would have written with 27 question marks.
    QStringEncoder latin1(QStringConverter::Latin1);
    EXPECT_EQ(QByteArray(latin1(text)).count('?'), 27 + 1);
}

// A character the single-byte encoding has no byte for is written as "?" and named, once
// however often it occurs: a character of two UTF-16 units (split between two pieces of a
// save) as one, and a control character that only Latin-1 has (U+0080) as well.
TEST(SingleByteEncoding, WhatItCannotHoldIsNamed)
{
    const QString text = QStringLiteral("Ω 🌿 Ω \u0080 Rosa „x“");
    TextEncoder encode(TextEncoding::SingleByte);
    QByteArray bytes(encode.requiredSpace(text.size()), '\0');
    // The flower's two units, D83C DF3F, go into two pieces.
    const qsizetype split = text.indexOf(QChar(0xDF3F));
    char *end = encode.appendToBuffer(bytes.data(), QStringView(text).first(split));
    end = encode.appendToBuffer(end, QStringView(text).sliced(split));
    end = encode.finishBuffer(end);
    bytes.truncate(end - bytes.constData());
    EXPECT_EQ(bytes, QByteArray("? ? ? ? Rosa \x84x\x93"));
    EXPECT_EQ(encode.unheldCount, 4);
    EXPECT_EQ(encode.unheld, QList<char32_t>({U'Ω', U'🌿', 0x80}));
    EXPECT_EQ(unheldCharactersMessage(QStringLiteral("/d/t.tab"), encode),
              QStringLiteral("Die Datei /d/t.tab ist in Windows-1252 (westeuropäisch) geschrieben. 4 Zeichen der "
                             "Tabelle haben dort keinen Platz; sie stehen in der Datei als „?“: „Ω“ (U+03A9), "
                             "„🌿“ (U+1F33F), „\u0080“ (U+0080)."));
    // Half a pair at the very end is one more.
    TextEncoder half(TextEncoding::SingleByte);
    EXPECT_EQ(half(QStringView(u"a\xD83C")), QByteArray("a?"));
    EXPECT_EQ(half.unheld, QList<char32_t>{0xD83C});

    // UTF-8, and the system's code page where it is UTF-8, hold every character.
    for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::System}) {
        TextEncoder utf8(encoding);
        EXPECT_EQ(utf8(text), text.toUtf8()) << int(encoding);
        EXPECT_FALSE(utf8.lostCharacters());
    }
}

TEST(ReadingByLine, ACharacterCutAtTheEndIsFoundByItsLeadByte)
{
    const struct {
        QByteArray bytes;
        qsizetype cut;
    } cases[] = {
        {"ab\xC3", 1},
        {"ab\xE2\x82", 2},
        {"ab\xF0\x9F\x8C", 3},
        {"ab\xEF\xBF", 2},   // the highest lead byte of three bytes
        {"\xC3", 1},
        // The lead byte of a character of three bytes, or a Windows-1252 "ä": findStrayBytes
        // decides by what comes before.
        {"ab\xE4", 1},
        // Whole characters, a line end, nothing.
        {"ab\xC3\xA4", 0},
        {"ab\xF0\x9F\x8C\xBC", 0},
        {"ab\xC3\n", 0},
        {"", 0},
        // What begins no character: an overlong form, a surrogate, past U+10FFFF, no lead byte.
        {"ab\xE0\x80", 0},
        {"ab\xED\xA0", 0},
        {"ab\xF4\x90", 0},
        {"ab\xF5", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cutCharacterAtEnd(c.bytes), c.cut) << c.bytes.toHex().toStdString();
}

namespace {

StrayBytes found(qsizetype bytes, QList<qsizetype> lines, bool utf8, qsizetype cutLine = 0)
{
    StrayBytes stray;
    stray.bytes = bytes;
    stray.lineCount = lines.size();
    stray.lines = std::move(lines);
    stray.utf8 = utf8;
    stray.cutLine = cutLine;
    return stray;
}

// `rows` lines "A<TAB>Gänseblümchen n" in UTF-8 or Windows-1252, numbered from `first`.
QByteArray daisies(int first, int rows, bool utf8)
{
    QByteArray text;
    for (int r = first; r < first + rows; ++r)
        text += (utf8 ? QByteArray("A\tG\xC3\xA4nsebl\xC3\xBCmchen ") : QByteArray("A\tG\xE4nsebl\xFCmchen "))
                + QByteArray::number(r) + "\n";
    return text;
}

QStringList daisyLines(int first, int rows)
{
    QStringList lines;
    for (int r = first; r < first + rows; ++r)
        lines.append(QStringLiteral("A\tGänseblümchen %1").arg(r));
    return lines;
}

struct ByLineCase {
    const char *name;
    QByteArray bytes;
    QStringList lines;
    StrayBytes stray;
    TextDecoding decoding;
};

const TextDecoding WholeSingleByte{TextEncoding::SingleByte, ByLine::No};
const TextDecoding ByLineTiesUtf8{TextEncoding::Utf8, ByLine::TiesUtf8};
const TextDecoding ByLineTiesSingleByte{TextEncoding::Utf8, ByLine::TiesSingleByte};

// Texts that are not UTF-8 throughout, what is found in them and the lines read from them.
std::vector<ByLineCase> byLineCases()
{
    QByteArray joined = daisies(1, 1500, true) + daisies(1501, 1600, false);
    joined.chop(1);
    const QStringList joinedLines = daisyLines(1, 3100);
    const QList<qsizetype> from1501{1501, 1502, 1503, 1504, 1505, 1506, 1507, 1508, 1509, 1510};
    StrayBytes joinedFound = found(3200, from1501, true);
    joinedFound.lineCount = 1600;

    return {
        {"1,500 UTF-8 rows, then 1,600 Windows-1252 rows", joined, joinedLines, joinedFound, ByLineTiesSingleByte},
        // Before, two stray bytes outweighed the one valid character, and the whole file was
        // read single-byte ("MÃ¤hwiese").
        {"two stray bytes and one valid character", "T\tM\xC3\xA4hwiese\nA\tGr\xFC\xDF"
                                                    "e",
         {"T\tMähwiese", "A\tGrüße"},
         found(2, {2}, true),
         ByLineTiesSingleByte},
        {"Windows-1252 marks", "Stra\xDF"
                               "e \x84Im Ried\x93 \x96 3 \x80\nH\xF6he",
         {"Straße „Im Ried“ – 3 €", "Höhe"},
         found(6, {1, 2}, false),
         WholeSingleByte},
        // "ß" followed by "“" is the valid sequence DF 93: a line of its own reads it as
        // UTF-8, a line with as many stray bytes goes with the file, here single-byte.
        {"a sequence by chance in Windows-1252 text", "\x84"
                                                      "Fu\xDF\x93\nH\xF6he \xFC"
                                                      "ber NN",
         {"„Fuß“", "Höhe über NN"},
         found(5, {1, 2}, false),
         WholeSingleByte},
        {"stray marks in a UTF-8 line go with a UTF-8 file", "Gr\xC3\xBC\xC3\x9F"
                                                             "e \x84Ried\x93\nS\xC3\xBC"
                                                             "d",
         {"Grüße „Ried“", "Süd"},
         found(2, {1}, true),
         ByLineTiesUtf8},
        {"a four-byte character beside a stray byte", "Blume \xF0\x9F\x8C\xBC \xE4\nS\xC3\xBC"
                                                      "d",
         {"Blume 🌼 ä", "Süd"},
         found(1, {1}, true),
         ByLineTiesUtf8},
        {"cut inside its last character", daisies(1, 3, true) + "Preis 3 \xE2\x82",
         daisyLines(1, 3) + QStringList{"Preis 3 \uFFFD"}, found(0, {}, true, 4), TextDecoding()},
        {"cut on a line of its own", daisies(1, 3, true) + "\xF0\x9F\x8C",
         daisyLines(1, 3) + QStringList{"\uFFFD"}, found(0, {}, true, 4), TextDecoding()},
        {"cut after the lead byte of a two-byte character", daisies(1, 3, true) + "H\xC3",
         daisyLines(1, 3) + QStringList{"H\uFFFD"}, found(0, {}, true, 4), TextDecoding()},
        {"cut, and a stray byte before", "S\xC3\xBC"
                                         "d \xB1 2\nPreis \xE2\x82",
         {"Süd ± 2", "Preis \uFFFD"},
         found(1, {1}, true, 2),
         ByLineTiesUtf8},
        // A lone lead byte that is a small letter single-byte: typed at the end in another editor.
        {"a Windows-1252 letter typed at the end", "S\xC3\xBC"
                                                   "d\nCaf\xE9",
         {"Süd", "Café"},
         found(1, {2}, true),
         ByLineTiesUtf8},
        // No UTF-8 before it: "ß" at the end of a Windows-1252 file, a lone "Ã" after ASCII.
        {"a lead byte ending Windows-1252 text", "H\xF6he\nFu\xDF", {"Höhe", "Fuß"}, found(2, {1, 2}, false), WholeSingleByte},
        {"a lead byte ending ASCII", "Poa\t1\xC3", {"Poa\t1Ã"}, found(1, {1}, false), WholeSingleByte},
    };
}

}   // namespace

// A text asked for as UTF-8 that is not UTF-8 throughout is read line by line: a line of
// UTF-8 as UTF-8 (its few stray bytes single-byte), any other line single-byte; a file cut
// inside its last character has U+FFFD there. What the notice names comes with it.
TEST(ReadingByLine, EachLineIsReadByWhatItHolds)
{
    for (const ByLineCase &c : byLineCases()) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = c.bytes;
        const StrayBytes stray = findStrayBytes(bytes, false);
        EXPECT_EQ(stray.bytes, c.stray.bytes);
        EXPECT_EQ(stray.lineCount, c.stray.lineCount);
        EXPECT_EQ(stray.lines, c.stray.lines);
        EXPECT_EQ(stray.utf8, c.stray.utf8);
        EXPECT_EQ(stray.cutLine, c.stray.cutLine);
        EXPECT_TRUE(stray.decoding() == c.decoding);
        if (stray.cutLine > 0)
            mendCutEnd(bytes);
        EXPECT_EQ(decodeTextLines(bytes, stray.decoding()), c.lines);
        EXPECT_EQ(decodeText(bytes, stray.decoding()), c.lines.join(QLatin1Char('\n')));
    }
}

TEST(ReadingByLine, TheNoticeSaysWhatWasRead)
{
    const QString path = QStringLiteral("/d/t.txt");
    const QString cut = QStringLiteral("mitten in einem UTF-8-Zeichen (Zeile 4), sie ist wohl abgeschnitten. Das "
                                       "unvollständige Zeichen wird als „\uFFFD“ gelesen.");
    EXPECT_EQ(readingNotice(path, found(0, {}, true, 4)), QStringLiteral("Die Datei /d/t.txt endet ") + cut);
    EXPECT_EQ(readingNotice(path, found(2, {1}, true, 4)),
              strayBytesMessage(path, found(2, {1}, true)) + QStringLiteral(" Sie endet ") + cut);
    EXPECT_EQ(readingNotice(path, found(2, {1}, false)), notUtf8Message(path));
    EXPECT_EQ(notUtf8Message(path), QStringLiteral("Die Datei /d/t.txt ist keine UTF-8-Datei. Sie wird als "
                                                   "Windows-1252 (westeuropäisch) gelesen, damit alle Zeichen "
                                                   "erhalten bleiben."));
    EXPECT_TRUE(readingNotice(path, StrayBytes()).isEmpty());
}
