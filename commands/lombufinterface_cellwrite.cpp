// Command layer: the typed cell write with its checks by area and row type, and the check options.
#include "lombufinterface.h"

#include <cmath>

#include <QDate>
#include <QTime>

#include "checkcodes.h"
#include "covertransform.h"
#include "lomartdbmodel.h"
#include "lombuf.h"
#include "lomsettings.h"
#include "menutoolbars.h"
#include "messages.h"
#include "numbertext.h"
#include "textfunctions.h"
#include "yesno.h"

namespace {

// The area check bits by area, KopfHeadArea to ArtDataArea.
constexpr unsigned AreaCheckBits[] = {CheckKopfHeads, CheckKopfData, CheckSpecies, CheckCover};

// Grows the part of the area so that the row exists: new header rows (type 'T') or
// species rows (type 'A') are appended.
void growRows(LomBuf &buf, int area, int row)
{
    const int rows = area <= KopfDataArea ? buf.kopfRowCount() : buf.artRowCount();
    if (row >= rows)
        buf.insertRows(area, rows, row - rows + 1);
}

// Grows the table so that the column exists, comparing with data row 0 of the part.
void growColumns(LomBuf &buf, int area, int col)
{
    const int cells = buf.rowLength(area == KopfDataArea ? KopfDataArea : ArtDataArea, 0);
    if (col + 1 > cells)
        buf.insertColumns(cells, col + 1 - cells);
}

}   // namespace

int LomBufInterface::setCellText(bool view, const RlomCell &cell, QString &text, int level)
{
    RlomCell at = mapped(view, cell);
    text = squeezeBlanks(text);

    int code = CheckOk;
    const bool check = level == 2 || (level == 1 && isCheckOn(at.area));
    if (!text.isEmpty() && check) {
        switch (at.area) {
        case KopfDataArea: {
            const QChar type = buf->getRowType(KopfDataArea, at.row);
            const QString value = checkValue(type, text);
            if (value.isEmpty())
                code = typeCheckCode(type);
            else
                text = value;
            break;
        }
        case ArtHeadArea:
            if (buf->getRowType(ArtHeadArea, at.row) == QLatin1Char('A'))
                code = checkSpeciesName(text, level);
            break;
        case ArtDataArea: {
            const int kind = settings ? settings->deckCode : 0;
            const QString value =
                normalizeCoverCode(kind, text, (checkOptions & CoverNaAllowed) != 0);
            if (value.isEmpty())
                code = CheckBadCover;
            else
                text = value;
            break;
        }
        default:
            break;
        }
    }

    if (at.row < 0 || at.col < 0 || !isCellArea(at.area))
        return code;
    growRows(*buf, at.area, at.row);
    if (isHeadArea(at.area))
        at.col = 1;   // head panes write the label
    else
        growColumns(*buf, at.area, at.col);
    buf->setCellText(at, text);
    return code;
}

int LomBufInterface::checkSpeciesName(QString &text, int level)
{
    // Without a species database (temporary documents) there is nothing to check against.
    if (!artDb)
        return CheckOk;
    LookupRequest request;
    request.kind = checkMode == CheckModeClean ? LookupNameService : LookupAttribute;
    request.code = level == 1 ? LookupAskSeveral : LookupAskAlways;
    request.fullNames = (checkOptions & FullNames) != 0;
    request.restoreMarkers = true;
    request.abbrevRankWords = false;
    int answer = AnswerNo;
    const QString found = artDb->lookup(text, request, answer);
    if (answer == AnswerCancel)
        return CheckOk;
    if (found.isEmpty())
        return CheckUnknownTaxon;
    text = found;
    return CheckOk;
}

QString LomBufInterface::checkValue(QChar rowType, const QString &text) const
{
    if (text.isEmpty())
        return QString();
    if (rowType == QLatin1Char('T'))
        return text;
    if (text == QLatin1String("NA"))
        return text;
    bool ok = false;
    switch (rowType.unicode()) {
    case 'B':
    case 'U': {
        const int truth = parseTruth(text, rowType == QLatin1Char('U'), &ok);
        return ok ? buf->getBoolWord(truth) : QString();
    }
    case 'D': {
        const QDate date = parseDate(text, &ok);
        return ok ? dateToText(date) : QString();
    }
    case 'Z': {
        const QTime time = parseTime(text, &ok);
        return ok ? timeToText(time, false) : QString();
    }
    case 'F':
    case 'P': {
        const double value = text.toDouble(&ok);   // C locale: '.' is the decimal point
        // "inf" and "nan" read as numbers but are no values a row can hold.
        if (!ok || !std::isfinite(value))
            return QString();
        if (rowType == QLatin1Char('P') && (value < 0.0 || value > 100.0))
            return QString();
        return formatNumber(value);
    }
    case 'I': {
        const int value = text.toInt(&ok, 10);
        return ok ? QString::number(value) : QString();
    }
    default:
        return QString();
    }
}

bool LomBufInterface::isCheckOn(int area) const
{
    if (!isCellArea(area))
        return false;
    return (checkOptions & AreaCheckBits[area - KopfHeadArea]) != 0;
}

void LomBufInterface::loadCheckOptions()
{
    if (!settings)
        return;
    const QString flags = padRight(settings->getValue(settings->PrfSettings), 32, QStringLiteral("0"));
    const auto setBit = [this](unsigned bit, bool on) {
        checkOptions = on ? (checkOptions | bit) : (checkOptions & ~bit);
    };
    const QChar off(QLatin1Char('0'));
    setBit(FullNames, flags.at(0) == QLatin1Char('1'));
    setBit(CheckKopfHeads, flags.at(3) != off);
    setBit(CheckSpecies, flags.at(5) != off);
    setBit(CheckKopfData, flags.at(8) != off);
    setBit(CheckCover, flags.at(10) != off);
    setBit(CoverNaAllowed, flags.at(11) != off);
    updateCheckIcon(*settings);
}
