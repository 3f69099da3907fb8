// The settings object's cell styles: item colours and fonts by style class, the style sheets
// of the panes and corner buttons, and the header flags.
#include "lomsettings.h"

#include <QBrush>
#include <QFont>
#include <QTableWidgetItem>

#include "numbertext.h"
#include "textfunctions.h"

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

}  // namespace

void lomSettings::styleItem(QTableWidgetItem *item, int cellClass) const
{
    if (!item || cellClass < CellPlain || cellClass > CellHeaderMarkedColumn)
        return;
    item->setBackground(QBrush(colorFromText(*classColors[cellClass][0])));
    item->setForeground(QBrush(colorFromText(*classColors[cellClass][1])));
    QFont font;
    font.fromString(getValue(tbCellFont));
    if (cellClass >= CellHeader) {
        font.fromString(getValue(tbHeaderFont));
        const int pointSize = font.pointSize();
        const bool emphasised = cellClass != CellHeader;
        font.setWeight(emphasised ? QFont::Bold : QFont::Normal);
        font.setItalic(emphasised);
        font.setPointSize(emphasised ? int(pointSize * 1.2) : pointSize);
    }
    item->setFont(font);
}

QString lomSettings::getTableStyleSheet(int variant) const
{
    const QString &focusBack = variant == 1   ? SharedConstants::FocusBack1
                               : variant == 2 ? SharedConstants::FocusBack2
                                              : SharedConstants::FocusBack;
    return QStringLiteral("QHeaderView::section, QTableCornerButton::section { background-color: ")
           + getValue(tbHeaderColor) + QStringLiteral(" }")
           + QStringLiteral("QTableWidget::item:focus { border: 1px solid ")
           + SharedConstants::FocusBorder + QStringLiteral("; color: ") + SharedConstants::FocusText
           + QStringLiteral("; background-color: ") + focusBack + QStringLiteral("}");
}

QString lomSettings::getButtonStyleSheet(QChar letter) const
{
    QString colour;
    switch (letter.unicode()) {
    case 'r':
        colour = SharedConstants::CellText9;
        break;
    case 'c':
        colour = SharedConstants::CellText10;
        break;
    case 'l':
        colour = SharedConstants::ButtonColorL;
        break;
    case 'f':
        colour = SharedConstants::ButtonColorF;
        break;
    default:
        colour = getValue(tbHeaderColor);
        break;
    }
    return QStringLiteral("QPushButton { background-color: ") + colour + QStringLiteral("}");
}

BorderFlags lomSettings::getBorderFlags() const
{
    const QString flags = padRight(getValue(edBorderSettings), 32, QStringLiteral("0"));
    BorderFlags result;
    for (int i = 0; i < 16; ++i) {
        if (flags.at(i) != QLatin1Char('0'))
            result.headFlags |= 1 << i;
    }
    for (int j = 0; j < 6; ++j) {
        if (flags.at(16 + j) != QLatin1Char('0'))
            result.resultFlags |= 1 << j;
    }
    return result;
}
