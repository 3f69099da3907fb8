// The look of a table item by style class: the colours of the class, the fonts of the settings.
#include "itemstyles.h"

#include <array>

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

// The brushes of each class, made once: the class colours do not change while the program runs.
struct ClassBrushes {
    QBrush back;
    QBrush text;
};

const std::array<ClassBrushes, 11> &classBrushes()
{
    static const std::array<ClassBrushes, 11> brushes = [] {
        std::array<ClassBrushes, 11> made;
        for (std::size_t k = 0; k < made.size(); ++k)
            made[k] = {QBrush(colorFromText(*classColors[k][0])), QBrush(colorFromText(*classColors[k][1]))};
        return made;
    }();
    return brushes;
}

// The fonts of the classes for the settings' font texts; a panel styles thousands of items at
// a time, so the texts are read into fonts again only when they change.
struct ClassFonts {
    bool made = false;
    QString cellText;
    QString headerText;
    QFont cell;
    QFont header;
    QFont headerEmphasised;
};

const ClassFonts &classFonts(const lomSettings &settings)
{
    static ClassFonts fonts;
    const QString cellText = settings.getValue(settings.tbCellFont);
    const QString headerText = settings.getValue(settings.tbHeaderFont);
    if (fonts.made && cellText == fonts.cellText && headerText == fonts.headerText)
        return fonts;
    fonts.cell = QFont();
    fonts.cell.fromString(cellText);
    // A header font text that leaves something out keeps it from the cell font.
    const auto headerFont = [&](bool emphasised) {
        QFont font = fonts.cell;
        font.fromString(headerText);
        const int pointSize = font.pointSize();
        font.setWeight(emphasised ? QFont::Bold : QFont::Normal);
        font.setItalic(emphasised);
        font.setPointSize(emphasised ? int(pointSize * 1.2) : pointSize);
        return font;
    };
    fonts.header = headerFont(false);
    fonts.headerEmphasised = headerFont(true);
    fonts.cellText = cellText;
    fonts.headerText = headerText;
    fonts.made = true;
    return fonts;
}

}   // namespace

void styleItem(const lomSettings &settings, QTableWidgetItem *item, int cellClass)
{
    if (!item || cellClass < CellPlain || cellClass > CellHeaderMarkedColumn)
        return;
    const ClassBrushes &brushes = classBrushes()[std::size_t(cellClass)];
    item->setBackground(brushes.back);
    item->setForeground(brushes.text);
    const ClassFonts &fonts = classFonts(settings);
    item->setFont(cellClass < CellHeader ? fonts.cell : cellClass == CellHeader ? fonts.header
                                                                                : fonts.headerEmphasised);
}
