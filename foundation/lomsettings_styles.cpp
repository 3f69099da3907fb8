// The settings object's style sheets of the panes and corner buttons, and the header flags
// (the item styles are in widgets/itemstyles.cpp).
#include "lomsettings.h"

#include "resultfields.h"
#include "textfunctions.h"

// Turns stored settings into what the panes draw with: Qt style sheet strings and a set of border
// bits. The header colour setting feeds both the table sheet and the fallback button colour, so
// the two match. Results are built afresh at each call and nothing is cached, so after a settings
// change callers must fetch and apply them again.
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
    // Padding lets a short or empty setting read as all zeros, so the fixed indexes below stay
    // inside the string.
    const QString flags = padRight(getValue(edBorderSettings), 32, QStringLiteral("0"));
    BorderFlags result;
    for (int i = 0; i < 16; ++i) {
        if (flags.at(i) != QLatin1Char('0'))
            result.headFlags |= 1 << i;
    }
    // Characters from 16 on belong to the result fields: a '1' at position 18 sets
    // ResultField::bit(2).
    for (int j = 0; j < ResultField::Count; ++j) {
        if (flags.at(16 + j) != QLatin1Char('0'))
            result.resultFlags |= ResultField::bit(j);
    }
    return result;
}
