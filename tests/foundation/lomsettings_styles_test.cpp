// The panes' and corner buttons' style sheets, and the header flags.
#include <gtest/gtest.h>

#include "lomsettings.h"
#include "resultfields.h"

TEST(LomSettingsStyles, StyleSheets)
{
    lomSettings settings;
    // The sheet is compared character by character, so blanks and the missing semicolon before the
    // closing brace matter.
    const QString plain = QStringLiteral(
        "QHeaderView::section, QTableCornerButton::section { background-color: rgb(180,180,180) }"
        "QTableWidget::item:focus { border: 1px solid rgb(255,0,0); color: rgb(0,0,0); "
        "background-color: rgb(255,255,255)}");
    EXPECT_EQ(settings.getTableStyleSheet(0), plain);
    // A number without a colour of its own, such as 7, gets the same sheet as 0.
    EXPECT_EQ(settings.getTableStyleSheet(7), plain);
    EXPECT_TRUE(settings.getTableStyleSheet(1).endsWith(QStringLiteral("background-color: rgb(150,255,255)}")));
    EXPECT_TRUE(settings.getTableStyleSheet(2).endsWith(QStringLiteral("background-color: rgb(200,200,255)}")));

    // The letter n takes the header colour, and x shows that an unlisted letter does the same. The
    // other letters have fixed colours.
    const struct {
        char letter;
        const char *colour;
        // clang-format off
    } buttons[] = {{'r', "rgb(220,255,220)"}, {'c', "rgb(210,240,255)"}, {'l', "rgb(160,190,215)"},
                   {'f', "rgb(220,220,255)"}, {'n', "rgb(180,180,180)"}, {'x', "rgb(180,180,180)"}};
    // clang-format on
    for (const auto &b : buttons)
        EXPECT_EQ(settings.getButtonStyleSheet(QLatin1Char(b.letter)),
                  QStringLiteral("QPushButton { background-color: ") + QString::fromUtf8(b.colour)
                      + QStringLiteral("}"));
    // One setting feeds two places: the button for n and the header section of the table sheet
    // both follow it.
    settings.setValue(QStringLiteral("rgb(200,200,200)"), settings.tbHeaderColor);
    EXPECT_EQ(settings.getButtonStyleSheet(QLatin1Char('n')),
              QStringLiteral("QPushButton { background-color: rgb(200,200,200)}"));
    EXPECT_TRUE(settings.getTableStyleSheet(0).contains(QStringLiteral("{ background-color: rgb(200,200,200) }")));
}

TEST(LomSettingsStyles, BorderFlagsFromTheSetting)
{
    struct Case {
        // An empty string is not the default: it is a set value without any flags.
        const char *setting;   // nullptr: the default
        int head;
        int result;
    };
    // The character at index i controls bit i. The default 1100110000101 has its ones at 0, 1, 4,
    // 5, 10 and 12, which gives 0x1, 0x2, 0x10, 0x20, 0x400 and 0x1000. The x at index 4 counts as
    // set too. The first 16 characters fill the head flags and the next 6 the result flags. A 23rd
    // character has no effect.
    const Case cases[] = {
        {nullptr, 0x1 | 0x2 | 0x10 | 0x20 | 0x400 | 0x1000, 0},
        {"", 0, 0},
        {"0000x", 0x10, 0},
        {"0000000000000000000001", 0, ResultField::Remarks},
        {"00000000000000000000011", 0, ResultField::Remarks},
        {"1111111111111111111111", 0xffff, ResultField::All},
    };
    for (const Case &c : cases) {
        lomSettings settings;
        // Leaves the setting untouched for nullptr, so that getBorderFlags() sees the default.
        if (c.setting)
            settings.setValue(QString::fromUtf8(c.setting), settings.edBorderSettings);
        const BorderFlags flags = settings.getBorderFlags();
        EXPECT_EQ(flags.headFlags, c.head) << (c.setting ? c.setting : "default");
        EXPECT_EQ(flags.resultFlags, c.result) << (c.setting ? c.setting : "default");
    }
}
