// Table items get the colours and fonts of their style class.
#include <QTableWidgetItem>
#include <gtest/gtest.h>

#include "lomsettings.h"

// Checks the look of every class against fixed colours, on settings that this test has not altered
// up to the second half; there the header colour and font are changed and the marked row's header
// is styled again.
TEST(LomSettingsStyles, ItemsGetTheColoursAndFontsOfTheirClass)
{
    lomSettings settings;
    struct Case {
        int cellClass;
        QColor back, text;
        int pointSize;
        bool bold, italic;
    };
    // The point sizes follow the header font: a marked header is a fifth larger, cut to a whole
    // point, so 12 gives 14.4 and thus 14, and the 14 set further down gives 16.8 and thus 16.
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
        // A brush never set has no pattern and is black, so the colour alone would not prove that
        // a view fills the cell.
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
    // The item still carries the look of the call before, which makes a class without a style
    // visible as no change.
    settings.styleItem(&header, 11);   // no such class: left alone
    EXPECT_EQ(header.background().color(), QColor(0, 150, 0));
}
