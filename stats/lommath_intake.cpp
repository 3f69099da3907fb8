// The engine's work data: construction, emptying and the intake of table rows.
#include "lommath.h"

#include "calcrequest.h"
#include "covercodes_detail.h"

#include <cmath>

// Routes table rows into the engine's matrices, text frames and weight list, and empties these
// again. addRow passes the texts unchanged to a frame, or reads them cell by cell with cellNumber
// and hands the numbers to addNumberRow. A text that cannot be read becomes MissingValue, so the
// cells after it keep their column. Rows add up until clearData, whereas a weight row replaces the
// one before it.
double lomMath::cellNumber(QStringView text)
{
    double v = 0;
    return coverDetail::readNumber(text, v) ? v : MissingValue;
}

lomMath::lomMath(QObject *parent)
    : QObject(parent)
{
}

void lomMath::clearData()
{
    for (lomMatrix *m : {&matrix1, &matrix3, &matrix4})
        m->clear();
    matrix2.clear();
    for (lomDataframe *f : {&frame1, &frame2, &frame3, &frame4})
        f->clear();
    valueList.clear();
    resultLines.clear();
    leftOutColumns.clear();
    singleMemberGroups.clear();
    undefinedTTests.clear();
    noAxisReason.clear();
    droppedTerms.clear();
}

void lomMath::releaseSpeciesCovers()
{
    // The next species row counts as the first again and tags the columns anew.
    matrix2.clear();
}

void lomMath::addRow(const QStringList &texts, int tag, const QString &name, int target,
                     int option)
{
    if (target == RoleTreat || target == RoleStrat || target == RoleId) {
        lomDataframe &frame = target == RoleTreat ? frame1 : target == RoleStrat ? frame2
                                                                                 : frame3;
        frame.appendRow(texts, tag, name);
        return;
    }
    if (target != RoleData && target != RoleSpeciesCover && target != RoleVars && target != RoleWeight)
        return;
    QList<double> values;
    values.reserve(texts.size());
    for (const QString &t : texts)
        values.append(cellNumber(t));
    addNumberRow(std::move(values), tag, name, target, option);
}

void lomMath::addNumberRow(QList<double> values, int tag, const QString &name, int target, int option)
{
    lomMatrix *matrix = nullptr;
    switch (target) {
    case RoleData: matrix = &matrix1; break;
    case RoleSpeciesCover: {
        // The first row sets the column tags 0 .. n-1, as below.
        const bool first = matrix2.rowCount() == 0;
        // The row count has to be read before this call, since afterwards it is at least 1. A
        // wider row that comes later adds columns that stay tagged -1.
        matrix2.appendRow(values, tag, name);
        if (first)
            matrix2.tagColumnsByIndex();
        return;
    }
    case RoleVars: matrix = &matrix3; break;
    case RoleWeight: {
        // The tag and name of a weight row are not kept.
        valueList = std::move(values);
        // Weights of 9 and -9 become 3 and -3.
        if (option == WeightsSignedRoot) {
            // Signed square root of each weight; a missing weight stays missing instead
            // of turning into a huge valid negative weight.
            for (double &v : valueList)
                if (!isMissing(v))
                    v = v < 0 ? -std::sqrt(-v) : std::sqrt(v);
        }
        return;
    }
    default:
        return;
    }
    // The tags go in before the row, so that appendRow finds enough columns and adds none tagged
    // -1: three values give the tags 0, 1, 2.
    if (matrix->rowCount() == 0) {
        matrix->colTags.clear();
        for (int j = 0; j < values.size(); ++j)
            matrix->colTags.append(j);
    }
    matrix->appendRow(values, tag, name);
}

void lomMath::addValueRow(const QList<double> &values, int tag, const QString &name,
                          int target)
{
    // Unlike in addNumberRow, new columns keep the tag -1 that appendRow gives them.
    switch (target) {
    case 1: matrix1.appendRow(values, tag, name); break;
    case 4: matrix2.appendRow(values, tag, name); break;
    case 2: matrix3.appendRow(values, tag, name); break;
    default: break;
    }
}
