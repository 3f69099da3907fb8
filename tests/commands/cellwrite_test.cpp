// The typed cell write: tidying, checks by row type, species look-up, cover values, growing the table.
#include "commandfixture.h"

#include <QDialog>

#include "artrecord.h"
#include "checkcodes.h"
#include "lomartdbmodel.h"
#include "lombuf.h"
#include "messages.h"

// Writes typed text through setCellText and checks three results together: the returned code, the
// text handed back through the reference and the text stored in the table. A cell is area, row and
// column: 1 and 2 are the head and the values of header rows, 3 and 4 those of species rows. Code
// 0 means accepted; another code reports a refused entry, which is still stored as typed. The last
// argument is the check level: 1 follows the option bits, 2 checks regardless of them. Later tests
// cover loading those bits, covers, growth, species look-up and message texts.
TEST_F(CommandTest, HeaderValuesAreCheckedAndNormalisedByRowType)
{
    struct Case {
        char type;
        const char *input;
        const char *written;
        int code;
    } cases[] = {
        {'I', "007", "7", 0},
        {'I', "1.5", "1.5", 6},
        {'I', "3000000000", "3000000000", 6},
        {'I', "-12", "-12", 0},
        {'F', "1,5", "1,5", 7},
        {'F', "2.50", "2.5", 0},
        {'F', "inf", "inf", 7},
        {'F', "nan", "nan", 7},
        {'F', "1e3", "1000", 0},
        {'P', "100", "100", 0},
        {'P', "100.5", "100.5", 8},
        {'P', "-1", "-1", 8},
        {'P', "0", "0", 0},
        {'B', "ja", "true", 0},
        {'B', "nein", "false", 0},
        {'B', "?", "NA", 0},
        {'B', "unsicher", "unsicher", 11},
        {'U', "unsicher", "unsure", 0},
        {'U', "vielleicht", "vielleicht", 12},
        {'D', "1.2.23", "01.02.2023", 0},
        {'D', "31.2.2023", "31.2.2023", 9},
        {'Z', "8:5", "08:05", 0},
        {'Z', "25:00", "25:00", 10},
        {'T', "  freier   Text ", "freier Text", 0},
        {'C', "irgendwas", "irgendwas", 0},
        {'S', "x y", "x y", 0},
        {'I', "NA", "NA", 0},
        {'D', "NA", "NA", 0},
    };
    for (const Case &c : cases) {
        // A new table per case, so the row type and text of the case before are gone.
        emptyTable(2, 1, 2);
        buf().setRowType(QLatin1Char(c.type), 1, 1);
        // setCellText overwrites its argument with the tidied text, so it needs a variable of its
        // own and not the literal.
        QString t = QString::fromUtf8(c.input);
        // Level 2, so the result does not depend on which check options are set.
        const int code = layer->setCellText(false, RlomCell{2, 1, 0}, t, 2);
        EXPECT_EQ(code, c.code) << c.type << " " << c.input;
        EXPECT_EQ(t, QString::fromUtf8(c.written)) << c.type << " " << c.input;
        EXPECT_EQ(text(2, 1, 0), QString::fromUtf8(c.written)) << c.type << " " << c.input;
        EXPECT_TRUE(layer->isChanged());
    }
}

// The same wrong entry, "x" in a whole-number row, goes through the check levels. Only the level
// and the option bits change, so a differing code comes from them.
TEST_F(CommandTest, CheckLevelsAndTheAreaCheckBits)
{
    emptyTable(1, 1, 1);
    buf().setRowType(QLatin1Char('I'), 1, 0);
    settings.setValue(QStringLiteral("000000000000000"), settings.PrfSettings);
    // The interface works on its own copy of the bits; a changed setting counts only after this
    // call.
    layer->loadCheckOptions();
    QString t = QStringLiteral("x");
    EXPECT_EQ(layer->setCellText(false, {2, 0, 0}, t, 1), 0);   // check bit of area 2 off
    // Set again before each write, because the call may have changed the variable.
    t = QStringLiteral("x");
    EXPECT_EQ(layer->setCellText(false, {2, 0, 0}, t, 2), 6);   // level 2 checks anyway
    t = QStringLiteral("x");
    EXPECT_EQ(layer->setCellText(false, {2, 0, 0}, t, 3), 0);   // unknown level: no check
    t = QString();
    EXPECT_EQ(layer->setCellText(false, {2, 0, 0}, t, 2), 0);   // empty text never checked
    // The empty text was not checked, but it was written: it replaced the "x" from before.
    EXPECT_EQ(text(2, 0, 0), QString());

    // The ninth digit switches the check of area 2, so level 1 now refuses what it let through
    // above.
    settings.setValue(QStringLiteral("000000001"), settings.PrfSettings);
    layer->loadCheckOptions();
    t = QStringLiteral("x");
    EXPECT_EQ(layer->setCellText(false, {2, 0, 0}, t, 1), 6);
}

// Each digit of the setting stands for one option, and digits beyond the end of a short string
// count as off. A first digit of 1 sets 0x800, while a 2 there does not, as the last case shows.
TEST_F(CommandTest, CheckOptionsLoadedFromTheSetting)
{
    struct Case {
        const char *setting;
        unsigned bits;
    } cases[] = {
        {nullptr, 0x4 | 0x20 | 0x100},   // the default
        {"1", 0x800},
        {"00000000000", 0},
        {"200101001011", 0x1 | 0x4 | 0x20 | 0x100 | 0x200},
    };
    for (const Case &c : cases) {
        // Own settings per case: with nullptr nothing is stored, and the default applies.
        lomSettings s;
        if (c.setting)
            s.setValue(QString::fromLatin1(c.setting), s.PrfSettings);
        LomBufInterface fresh(&s, nullptr);
        // Presets the upper 16 bits, which no digit controls, so the comparison below shows that
        // loading leaves them alone.
        fresh.setCheckOptionBits(0xffff0000u);   // bits not listed stay as they are
        fresh.loadCheckOptions();
        EXPECT_EQ(fresh.checkOptionBits(), 0xffff0000u | c.bits) << (c.setting ? c.setting : "default");
        // The bits do not follow the order of the areas: 1 to 4 belong to 0x1, 0x20, 0x4 and
        // 0x100.
        for (int area = 1; area <= 4; ++area) {
            // clang-format off
            const unsigned areaBit = area == 1 ? 0x1 : area == 2 ? 0x20 : area == 3 ? 0x4 : 0x100;
            // clang-format on
            EXPECT_EQ(fresh.isCheckOn(area), (c.bits & areaBit) != 0);
        }
        // There is no area 5, so even with all upper bits set the answer must be no.
        EXPECT_FALSE(fresh.isCheckOn(5));
    }
}

TEST_F(CommandTest, CoverValuesAreCheckedInTheSettingsScale)
{
    emptyTable(1, 1, 1);
    struct Case {
        const char *input;
        bool naAllowed;
        const char *written;
        int code;
    } cases[] = {
        {" 2 ", false, "2", 0},
        {"R", false, "r", 0},
        {"7", false, "7", 4},
        {"NA", false, "NA", 4},
        {"na", true, "NA", 0},
        // A 0 is an absent species, valid in every scale; it stays a 0.
        {"0", false, "0", 0},
        {" 0.0 ", false, "0", 0},
    };
    for (const Case &c : cases) {
        // Level 1 checks covers only with CheckCover set. CoverNaAllowed decides whether NA is a
        // valid entry: without it "NA" gives 4, with it "na" is accepted and stored as "NA".
        layer->setCheckOptionBits(CheckCover | (c.naAllowed ? CoverNaAllowed : 0u));
        QString t = QString::fromLatin1(c.input);
        EXPECT_EQ(layer->setCellText(false, {4, 0, 0}, t, 1), c.code) << c.input;
        EXPECT_EQ(text(4, 0, 0), QString::fromLatin1(c.written)) << c.input;
    }
    // So in the other kinds, where a 0 was no code or gave no text.
    for (const char *kind : {"1", "2", "3", "4", "5"}) {
        settings.setDeckSetting(QString::fromLatin1(kind));
        QString t = QStringLiteral("0");
        // The bits of the last case above, CheckCover without CoverNaAllowed, are still set, so
        // level 1 really checks here.
        EXPECT_EQ(layer->setCellText(false, {4, 0, 0}, t, 1), 0) << kind;
        EXPECT_EQ(text(4, 0, 0), QStringLiteral("0")) << kind;
    }
}

TEST_F(CommandTest, WritingBeyondTheTableGrowsIt)
{
    // Three header rows, two species rows, ten columns.
    emptyTable(3, 2, 10);
    QString t = QStringLiteral(" neu ");
    // Indexes start at 0: row 5 and column 12 need six header rows and thirteen columns. The rows
    // added on the way get type T.
    EXPECT_EQ(layer->setCellText(false, {2, 5, 12}, t, 0), 0);
    EXPECT_EQ(buf().kopfRowCount(), 6);
    EXPECT_EQ(buf().columnCount(), 13);
    // Growing must reach the species rows too, not just the header rows written to.
    EXPECT_TRUE(rowsEven(buf()));
    EXPECT_EQ(text(2, 5, 12), QStringLiteral("neu"));
    for (int r = 3; r <= 5; ++r)
        EXPECT_EQ(buf().getRowType(1, r), QLatin1Char('T'));

    // A species name below the last species row adds rows of type 'A'.
    t = QStringLiteral("Poa annua");
    // Column 0 of area 3 holds the type letter. A name written there lands in column 1 instead.
    layer->setCellText(false, {3, 4, 0}, t, 0);
    EXPECT_EQ(buf().artRowCount(), 5);
    EXPECT_EQ(text(3, 4, 1), QStringLiteral("Poa annua"));
    EXPECT_EQ(text(3, 4, 0), QStringLiteral("A"));   // the type letter is not overwritten

    // A view cell beyond the table maps to -1: nothing is written, the code still comes.
    const QStringList before = artRows(buf());
    layer->setCheckOptionBits(CheckCover);
    t = QStringLiteral("9");
    // The first argument true means the cell is given in view coordinates, which are mapped to
    // table rows first. Row 200 has no counterpart, yet the text is still checked and gives 4.
    EXPECT_EQ(layer->setCellText(true, {4, 200, 0}, t, 1), 4);
    EXPECT_EQ(artRows(buf()), before);
}

namespace {

// A species list of three names: Poa annua, Poa alpina and a synonym of Poa annua.
void loadPoa(lomArtDbModel &db)
{
    // Fills the nine list fields by position; the parameters are those that differ between
    // records.
    const auto record = [](const char *taxname, const char *plain, const char *status, int id,
                           const char *synto) {
        return ArtRecord::fromListFields({taxname, plain, "", status, QString::number(id), "4",
                                          "", synto, "3"});
    };
    // Two of the names begin with "Poa", so that word alone is ambiguous, while "Poa annua" fits
    // one name.
    db.setSpeciesList({record("Poa annua L.", "Poa annua", "A", 0, ""),
                       record("Poa alpina L.", "Poa alpina", "A", 1, ""),
                       record("Festuca rubra L.", "Festuca rubra", "A", 2, "")});
    db.rankCodes = QStringList{"1 subsp.", "1 spec.", "0 aggr."};
}

}   // namespace

TEST_F(CommandTest, SpeciesNamesAreLookedUp)
{
    // Declared before the interface that holds its address, so it is destroyed after it.
    lomArtDbModel db;
    loadPoa(db);
    LomBufInterface withDb(&settings, &db);
    withDb.setCheckOptionBits(CheckSpecies);
    // Species row 0 has type A and is looked up; row 1 has type K and is a comment.
    fillTable(*withDb.document(), {"T|Ort||x"}, {"A|||1", "K|||"});
    ScriptedSeam seam;

    // Case and repeated blanks do not matter for the look-up. The name from the list replaces what
    // was typed, in the variable and in the table.
    QString t = QStringLiteral("poa   annua");
    EXPECT_EQ(withDb.setCellText(false, {3, 0, 1}, t, 1), 0);
    EXPECT_EQ(t, QStringLiteral("Poa annua"));
    EXPECT_EQ(withDb.document()->getCellText({3, 0, 1}), QStringLiteral("Poa annua"));

    t = QStringLiteral("Carex nirgendwo");
    EXPECT_EQ(withDb.setCellText(false, {3, 0, 1}, t, 1), 2);
    EXPECT_EQ(withDb.document()->getCellText({3, 0, 1}), QStringLiteral("Carex nirgendwo"));
    EXPECT_EQ(checkMessage(2), QStringLiteral("Unbekanntes Taxon"));

    // A comment row among the species is never looked up.
    t = QStringLiteral("Carex nirgendwo");
    // Level 2 would force a check, so code 0 here is due to the row type alone.
    EXPECT_EQ(withDb.setCellText(false, {3, 1, 1}, t, 2), 0);

    // Several names fit: the user chooses; Cancel keeps the typed name with code 0.
    seam.answerDialog(QDialog::Rejected);
    t = QStringLiteral("Poa");
    EXPECT_EQ(withDb.setCellText(false, {3, 0, 1}, t, 1), 0);
    EXPECT_EQ(t, QStringLiteral("Poa"));
}

TEST_F(CommandTest, SpeciesNamesWithoutADatabaseAreWrittenUnchecked)
{
    emptyTable(1, 1, 1);
    layer->setCheckOptionBits(CheckSpecies);
    QString t = QStringLiteral("Poa annua");
    // Even level 2 cannot check without a species list, so the name passes with code 0 instead of
    // being reported as unknown.
    EXPECT_EQ(layer->setCellText(false, {3, 0, 1}, t, 2), 0);
    EXPECT_EQ(text(3, 0, 1), QStringLiteral("Poa annua"));
}

TEST(CheckCodes, MessagesAndTypeCodes)
{
    // A code without a text of its own gets the general message; code 1 is the one that shows
    // nothing.
    EXPECT_EQ(checkMessage(3), QStringLiteral("Unbekannter Fehler"));
    EXPECT_EQ(checkMessage(1), QString());
    EXPECT_EQ(checkMessage(12), QStringLiteral("Ungültiger Ja/Nein/Unsicher -Eintrag"));
    // With the refused entry the message names it; nothing is added to an empty entry or to
    // the code that shows nothing.
    EXPECT_EQ(checkMessage(2, QStringLiteral("Poa nova")), QStringLiteral("Unbekanntes Taxon: Poa nova"));
    EXPECT_EQ(checkMessage(4, QStringLiteral("7x")), QStringLiteral("Ungültige Deckung: 7x"));
    EXPECT_EQ(checkMessage(2, QString()), QStringLiteral("Unbekanntes Taxon"));
    EXPECT_EQ(checkMessage(1, QStringLiteral("x")), QString());
    const char *letters = "TIFPDZBUACSL0";
    const int codes[] = {5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0, 0, 0};
    for (int i = 0; letters[i]; ++i)
        EXPECT_EQ(typeCheckCode(QLatin1Char(letters[i])), codes[i]) << letters[i];
}
