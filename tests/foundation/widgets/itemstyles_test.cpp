// Table items get the colours and fonts of their style class: each kind of mark has a look of its own, stays readable and takes the fonts of the settings.
#include <QSet>
#include <QTableWidgetItem>
#include <gtest/gtest.h>

#include <cmath>

#include "cellstyles.h"
#include "itemstyles.h"
#include "lomsettings.h"

namespace {

// Relative luminance of a colour (sRGB), for the contrast of text on its background.
double luminance(const QColor &c)
{
    const auto channel = [](int v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}   // namespace

TEST(LomSettingsStyles, EachClassLooksItsOwnStaysReadableAndTakesTheFontsOfTheSettings)
{
    lomSettings settings;
    settings.setValue(QStringLiteral("Arial,11,-1,5,50,0,0,0,0,0"), settings.tbCellFont);
    settings.setValue(QStringLiteral("Calibri,10,-1,5,50,0,0,0,0,0"), settings.tbHeaderFont);
    QSet<QRgb> backgrounds;
    for (int cellClass = CellPlain; cellClass <= CellHeaderMarkedColumn; ++cellClass) {
        SCOPED_TRACE(cellClass);
        QTableWidgetItem item;
        styleItem(settings, &item, cellClass);
        const QColor back = item.background().color();
        EXPECT_EQ(item.background().style(), Qt::SolidPattern);
        EXPECT_FALSE(backgrounds.contains(back.rgb())) << "a background shared with another class";
        backgrounds.insert(back.rgb());
        EXPECT_GE(contrast(back, item.foreground().color()), 3.0);
        const QFont font = item.font();
        if (cellClass < CellHeader) {
            EXPECT_EQ(font.family(), QStringLiteral("Arial"));
            EXPECT_EQ(font.pointSize(), 11);
            EXPECT_FALSE(font.bold());
            EXPECT_FALSE(font.italic());
        } else {
            // A marked line's header stands out: a fifth larger, bold and italic.
            const bool marked = cellClass != CellHeader;
            EXPECT_EQ(font.family(), QStringLiteral("Calibri"));
            EXPECT_EQ(font.pointSize(), marked ? 12 : 10);
            EXPECT_EQ(font.bold(), marked);
            EXPECT_EQ(font.italic(), marked);
        }
    }
    // A changed header colour reaches the style sheets, not the header items.
    QTableWidgetItem header;
    styleItem(settings, &header, CellHeaderMarkedRow);
    const QColor markedRowHeader = header.background().color();
    settings.setValue(QStringLiteral("rgb(200,200,200)"), settings.tbHeaderColor);
    settings.setValue(QStringLiteral("Calibri,14,-1,5,50,0,0,0,0,0"), settings.tbHeaderFont);
    styleItem(settings, &header, CellHeaderMarkedRow);
    EXPECT_EQ(header.background().color(), markedRowHeader);
    EXPECT_EQ(header.font().pointSize(), 16);
    styleItem(settings, &header, 11);   // no such class: left alone
    EXPECT_EQ(header.background().color(), markedRowHeader);
    EXPECT_EQ(header.font().pointSize(), 16);
}
