// Tests of the row-result cells: one line of fields, captions, writing fields and the listing.
#include "lombuf.h"
#include "lomsettings.h"
#include "tablefixture.h"

#include <gtest/gtest.h>

namespace {

constexpr int Groups = ResultField::Groups;
constexpr int Categories = ResultField::Categories;

// Gathers the four parts of a request: which table part is meant, which fields, flags for the
// whole request, and flags for the form of a single line, such as a label or a caption line.
RowResultOptions options(QChar kind, int bits, int flags = 0, int lineFlags = 0)
{
    RowResultOptions o;
    o.kind = kind;
    o.fieldBits = bits;
    o.flags = flags;
    o.lineFlags = lineFlags;
    return o;
}

// One caption for each of the six fields, in the order the fields have in a row-result cell. Here
// they are joined by ';', while inside a cell they are joined by commas.
const QString Defaults = QStringLiteral("<Groups>;<Categories>;<Flags>;<Numbering>;<Scores>;<Remarks>");

QString resultCell(const LomBuf &buf, QChar kind, int row)
{
    // Row results are kept in the third head cell, column 2, of area 1 for header rows and area 3
    // for species rows.
    return buf.getCellText({kind == QLatin1Char('k') ? 1 : 3, row, 2});
}

}   // namespace

TEST(RowResults, OneLineOfChosenFields)
{
    LomBuf buf(nullptr, nullptr);
    // A row-result cell holds six fields split by ';' and may stop early, as "G1;K2" does. The
    // first row of a part can carry a seventh field with the part's captions: ";;true;;;;A,B,C"
    // has "true" as its third field and A, B, C as captions.
    fillTable(buf, {QStringLiteral("T|Ort|G1;K2|x")}, {QStringLiteral("A|Poa|;;true;;;;A,B,C|1")});
    const QString tab = QStringLiteral("\t");
    // A separator precedes each field, so the line starts with one even when no label is asked
    // for.
    EXPECT_EQ(buf.getRowResultText(options(QLatin1Char('k'), Groups | Categories), 0, tab), QStringLiteral("\tG1\tK2"));
    EXPECT_EQ(buf.getRowResultText(options(QLatin1Char('k'), Groups | Categories, 0, RowResultOptions::WithLabel), 0, tab),
              QStringLiteral("Ort\tG1\tK2"));
    EXPECT_EQ(buf.getRowResultText(options(QLatin1Char('k'), 0, RowResultOptions::AllFields), 0, QStringLiteral(";")),
              QStringLiteral(";G1;K2;;;;"));
    EXPECT_EQ(buf.getRowResultText(options(QLatin1Char('a'), ResultField::Label | ResultField::Remarks), 0, tab), QStringLiteral("\ttrue\t"));
    // Caption lines: the part's own captions, at least six, or the defaults.
    EXPECT_EQ(buf.getRowResultText(options(QLatin1Char('a'), Groups | ResultField::Label, 0, RowResultOptions::CaptionLine | RowResultOptions::WithLabel), 0, tab),
              QStringLiteral("Art\tA\tC"));
    // Remarks is the sixth field but the species part has just three captions, so its caption is
    // empty. The defaults step in when a part has no captions, as for the header part below.
    EXPECT_EQ(buf.getRowResultText(options(QLatin1Char('a'), ResultField::Remarks, 0, RowResultOptions::CaptionLine), 0, tab), QStringLiteral("\t"));
    EXPECT_EQ(buf.getRowResultText(options(QLatin1Char('k'), Categories, 0, RowResultOptions::CaptionLine | RowResultOptions::WithLabel), 0, tab),
              QStringLiteral("Datenfeld\t<Categories>"));
    EXPECT_EQ(buf.getResultCaptions(QLatin1Char('k')), Defaults);
    EXPECT_EQ(buf.getResultCaptions(QLatin1Char('a')), QStringLiteral("A;B;C;;;"));
}

TEST(RowResults, WritingFieldsKeepsTheOthersAndSetsTheCaption)
{
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {QStringLiteral("I|Nr|G;K;;alt;S;R|1"), QStringLiteral("T|Ort||x"), QStringLiteral("T|Text|a|y")},
              {QStringLiteral("A|Poa||1")});
    buf.setRowResults(options(QLatin1Char('k'), ResultField::Number), QStringLiteral("Nummern"),
                      {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // Only the fourth field changes, from "alt" to "1". The captions go into this first row as a
    // seventh field, with defaults for the fields nobody has named yet; the short cell "a" of row
    // 2 is merely filled up to six fields.
    EXPECT_EQ(resultCell(buf, QLatin1Char('k'), 0), QStringLiteral("G;K;;1;S;R;<Groups>,<Categories>,<Flags>,Nummern,<Scores>,<Remarks>"));
    EXPECT_EQ(resultCell(buf, QLatin1Char('k'), 2), QStringLiteral("a;;;3;;"));
    EXPECT_EQ(resultCell(buf, QLatin1Char('a'), 0), QString());

    // A second writer adds its caption beside the first one.
    buf.setRowResults(options(QLatin1Char('k'), ResultField::Label), QStringLiteral("Bezeichnet"),
                      {QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("true")});
    EXPECT_EQ(buf.getResultCaptions(QLatin1Char('k')),
              QStringLiteral("<Groups>;<Categories>;Bezeichnet;Nummern;<Scores>;<Remarks>"));
    EXPECT_EQ(resultCell(buf, QLatin1Char('k'), 1), QStringLiteral(";;false;2;;"));

    // Several chosen fields take the parts of the text in order; missing parts are empty.
    buf.setRowResultFields(options(QLatin1Char('k'), Groups | ResultField::Scores), 1, QStringLiteral("g;s"));
    EXPECT_EQ(resultCell(buf, QLatin1Char('k'), 1), QStringLiteral("g;;false;2;s;"));
    buf.setRowResultFields(options(QLatin1Char('k'), Groups | ResultField::Scores), 1, QStringLiteral("h"));
    // The text has one part for two chosen fields, so Groups takes "h" and Scores is emptied. It
    // does not keep its earlier "s".
    EXPECT_EQ(resultCell(buf, QLatin1Char('k'), 1), QStringLiteral("h;;false;2;;"));

    // Kind 'b' writes no row but sets the header part's caption.
    buf.setRowResults(options(QLatin1Char('b'), Groups), QStringLiteral("Gruppen"), {QStringLiteral("z"), QStringLiteral("z")});
    EXPECT_EQ(resultCell(buf, QLatin1Char('k'), 2), QStringLiteral("a;;true;3;;"));
    EXPECT_TRUE(buf.getResultCaptions(QLatin1Char('k')).startsWith(QStringLiteral("Gruppen;")));

    buf.setRowResults(options(QLatin1Char('k'), 0, RowResultOptions::ClearAll), QString(), {});
    // Clearing empties the six fields of the first row and puts the default captions back,
    // dropping "Gruppen" and the others. Later rows end up with an empty cell, without even the
    // separators.
    EXPECT_EQ(resultCell(buf, QLatin1Char('k'), 0),
              QStringLiteral(";;;;;;<Groups>,<Categories>,<Flags>,<Numbering>,<Scores>,<Remarks>"));
    EXPECT_EQ(resultCell(buf, QLatin1Char('k'), 1), QString());
    EXPECT_EQ(resultCell(buf, QLatin1Char('a'), 0), QString());
}

// The first two characters choose the part: the second alone gives 'a', both give 'b', anything
// else here 'k'. The next six stand for the fields in their order and a ninth sets AllFields. In
// "01000100" the sixth character is 1, which is the fourth field, Number.
TEST(RowResults, ParsingTheOptionText)
{
    const struct {
        const char *text;
        char kind;
        int bits;
        int flags;
    } cases[] = {
        {"00", 'k', 0, 0},
        {"111111111", 'b', ResultField::All, RowResultOptions::AllFields},
        {"01000100", 'a', ResultField::Number, 0},
        {"10110000", 'k', Groups | Categories, 0},
        {"11111110", 'b', ResultField::All & ~ResultField::Remarks, 0},
        {"", 'k', 0, 0},
    };
    LomBuf buf(nullptr, nullptr);
    for (const auto &c : cases) {
        const RowResultOptions o = parseRowResultOptions(&buf, QString::fromLatin1(c.text));
        EXPECT_EQ(o.kind, QLatin1Char(c.kind)) << c.text;
        EXPECT_EQ(o.fieldBits, c.bits) << c.text;
        EXPECT_EQ(o.flags, c.flags) << c.text;
        EXPECT_EQ(o.lineFlags, 0) << c.text;
    }
}

TEST(RowResults, ListingFollowsTheSetting)
{
    lomSettings settings;
    LomBuf buf(&settings, nullptr);
    fillTable(buf, {QStringLiteral("I|Nr|1;2|1")}, {QStringLiteral("A|Poa|;;true|1"), QStringLiteral("A|Carex||2")});
    QStringList lines{QStringLiteral("alt")};
    buf.listRowResults(lines);
    // The listing replaces what the list held, so "alt" is gone. An empty line separates the two
    // parts.
    EXPECT_EQ(lines, QStringList({QStringLiteral("Datenfeld\t") + QString(Defaults).replace(';', '\t'),
                                  QStringLiteral("Nr\t1\t2\t\t\t\t"), QString(),
                                  QStringLiteral("Art\t") + QString(Defaults).replace(';', '\t'),
                                  QStringLiteral("Poa\t\t\ttrue\t\t\t"), QStringLiteral("Carex\t\t\t\t\t\t")}));
    // Read as in the option text above, "01001" means the species part with its third field. The
    // header part then drops out along with the empty line.
    settings.setValue(QStringLiteral("01001"), settings.edResultSettings);
    buf.listRowResults(lines);
    EXPECT_EQ(lines, QStringList({QStringLiteral("Art\t<Flags>"), QStringLiteral("Poa\ttrue"), QStringLiteral("Carex\t")}));
}
