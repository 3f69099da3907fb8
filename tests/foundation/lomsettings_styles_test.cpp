// Cell styles by class, the panes' and corner buttons' style sheets, and the header flags.
#include <QTableWidgetItem>
#include <gtest/gtest.h>

#include "lomsettings.h"

TEST(LomSettingsStyles, ItemsGetTheColoursAndFontsOfTheirClass)
{
    lomSettings settings;
    struct Case {
        int cellClass;
        QColor back, text;
        int pointSize;
        bool bold, italic;
    };
    const Case cases[] = {
        {CellPlain, QColor(230, 230, 230), QColor(0, 0, 0), 14, false, false},
        {CellMarkedColumn, QColor(30, 120, 220), QColor(255, 255, 255), 14, false, false},
        {CellSingleMarked, QColor(120, 50, 200), QColor(255, 255, 255), 14, false, false},
        {CellHeader, QColor(180, 180, 180), QColor(0, 0, 0), 12, false, false},
        {CellHeaderMarkedRow, QColor(0, 150, 0), QColor(220, 255, 220), 14, true, true},
        {CellHeaderMarkedColumn, QColor(0, 0, 255), QColor(210, 240, 255), 14, true, true},
    };
    for (const Case &c : cases) {
        QTableWidgetItem item;
        settings.styleItem(&item, c.cellClass);
        EXPECT_EQ(item.background().color(), c.back) << c.cellClass;
        EXPECT_EQ(item.background().style(), Qt::SolidPattern);
        EXPECT_EQ(item.foreground().color(), c.text) << c.cellClass;
        EXPECT_EQ(item.font().family(), QStringLiteral("Calibri"));
        EXPECT_EQ(item.font().pointSize(), c.pointSize) << c.cellClass;
        EXPECT_EQ(item.font().bold(), c.bold) << c.cellClass;
        EXPECT_EQ(item.font().italic(), c.italic) << c.cellClass;
    }
    // A changed header colour reaches the style sheets, not the header items.
    settings.setValue(QStringLiteral("rgb(200,200,200)"), settings.tbHeaderColor);
    settings.setValue(QStringLiteral("Calibri,14,-1,5,50,0,0,0,0,0"), settings.tbHeaderFont);
    QTableWidgetItem header;
    settings.styleItem(&header, CellHeaderMarkedRow);
    EXPECT_EQ(header.background().color(), QColor(0, 150, 0));
    EXPECT_EQ(header.font().pointSize(), 16);
    settings.styleItem(&header, 11);   // no such class: left alone
    EXPECT_EQ(header.background().color(), QColor(0, 150, 0));
}

TEST(LomSettingsStyles, StyleSheets)
{
    lomSettings settings;
    const QString plain = QStringLiteral(
        "QHeaderView::section, QTableCornerButton::section { background-color: rgb(180,180,180) }"
        "QTableWidget::item:focus { border: 1px solid rgb(255,0,0); color: rgb(0,0,0); "
        "background-color: rgb(255,255,255)}");
    EXPECT_EQ(settings.getTableStyleSheet(0), plain);
    EXPECT_EQ(settings.getTableStyleSheet(7), plain);
    EXPECT_TRUE(settings.getTableStyleSheet(1).endsWith(QStringLiteral("background-color: rgb(150,255,255)}")));
    EXPECT_TRUE(settings.getTableStyleSheet(2).endsWith(QStringLiteral("background-color: rgb(200,200,255)}")));

    const struct {
        char letter;
        const char *colour;
    } buttons[] = {{'r', "rgb(220,255,220)"}, {'c', "rgb(210,240,255)"}, {'l', "rgb(160,190,215)"},
                   {'f', "rgb(220,220,255)"}, {'n', "rgb(180,180,180)"}, {'x', "rgb(180,180,180)"}};
    for (const auto &b : buttons)
        EXPECT_EQ(settings.getButtonStyleSheet(QLatin1Char(b.letter)),
                  QStringLiteral("QPushButton { background-color: ") + QString::fromUtf8(b.colour)
                      + QStringLiteral("}"));
    settings.setValue(QStringLiteral("rgb(200,200,200)"), settings.tbHeaderColor);
    EXPECT_EQ(settings.getButtonStyleSheet(QLatin1Char('n')),
              QStringLiteral("QPushButton { background-color: rgb(200,200,200)}"));
    EXPECT_TRUE(settings.getTableStyleSheet(0).contains(QStringLiteral("{ background-color: rgb(200,200,200) }")));
}

TEST(LomSettingsStyles, BorderFlagsFromTheSetting)
{
    struct Case {
        const char *setting;   // nullptr: the default
        int head;
        int result;
    };
    const Case cases[] = {
        {nullptr, 0x1 | 0x2 | 0x10 | 0x20 | 0x400 | 0x1000, 0},
        {"", 0, 0},
        {"0000x", 0x10, 0},
        {"0000000000000000000001", 0, 0x20},
        {"00000000000000000000011", 0, 0x20},
        {"1111111111111111111111", 0xffff, 0x3f},
    };
    for (const Case &c : cases) {
        lomSettings settings;
        if (c.setting)
            settings.setValue(QString::fromUtf8(c.setting), settings.edBorderSettings);
        const BorderFlags flags = settings.getBorderFlags();
        EXPECT_EQ(flags.headFlags, c.head) << (c.setting ? c.setting : "default");
        EXPECT_EQ(flags.resultFlags, c.result) << (c.setting ? c.setting : "default");
    }
}
