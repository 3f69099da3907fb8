// The look of a table item by style class: the colours of the class, the fonts of the settings.
#include "itemstyles.h"

#include <QBrush>
#include <QFont>
#include <QTableWidgetItem>

#include "numbertext.h"

namespace {

// Background and text colour of each style class, by class.
const QString *const classColors[11][2] = {
    {&SharedConstants::CellBack0, &SharedConstants::CellText0},
    {&SharedConstants::CellBack1, &SharedConstants::CellText1},
    {&SharedConstants::CellBack2, &SharedConstants::CellText2},
    {&SharedConstants::CellBack3, &SharedConstants::CellText3},
    {&SharedConstants::CellBack4, &SharedConstants::CellText4},
    {&SharedConstants::CellBack5, &SharedConstants::CellText5},
    {&SharedConstants::CellBack6, &SharedConstants::CellText6},
    {&SharedConstants::CellBack7, &SharedConstants::CellText7},
    {&SharedConstants::CellBack8, &SharedConstants::CellText8},
    {&SharedConstants::CellBack9, &SharedConstants::CellText9},
    {&SharedConstants::CellBack10, &SharedConstants::CellText10},
};

}   // namespace

void styleItem(const lomSettings &settings, QTableWidgetItem *item, int cellClass)
{
    if (!item || cellClass < CellPlain || cellClass > CellHeaderMarkedColumn)
        return;
    item->setBackground(QBrush(colorFromText(*classColors[cellClass][0])));
    item->setForeground(QBrush(colorFromText(*classColors[cellClass][1])));
    QFont font;
    font.fromString(settings.getValue(settings.tbCellFont));
    if (cellClass >= CellHeader) {
        font.fromString(settings.getValue(settings.tbHeaderFont));
        const int pointSize = font.pointSize();
        const bool emphasised = cellClass != CellHeader;
        font.setWeight(emphasised ? QFont::Bold : QFont::Normal);
        font.setItalic(emphasised);
        font.setPointSize(emphasised ? int(pointSize * 1.2) : pointSize);
    }
    item->setFont(font);
}
