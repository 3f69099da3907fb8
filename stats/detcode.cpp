// Reading and writing the determination parameters' text form.
#include "detcode.h"
#include "checkedlists.h"

#include <QStringList>

namespace {

// Must stay at thirteen or more: parseDetCodeParams reads the parts 0 to 12 with at(), which needs
// an index in range.
constexpr int StoredParts = 16;   // the text form is padded to this many parts

// Whole numbers only: "2.5", an empty part or a number too large for an int gives 0, so a fraction
// is not rounded.
qint32 intPart(const QString &part)
{
    bool ok = false;
    const int value = part.toInt(&ok, 10);
    return ok ? value : 0;
}

double doublePart(const QString &part)
{
    bool ok = false;
    const double value = part.toDouble(&ok);
    return ok ? value : 0;
}

// QString::number writes "." as the decimal mark in every locale, so a value brings no comma of
// its own into the comma-separated text.
QString doubleText(double value)
{
    return QString::number(value, 'g', 6);
}

}   // namespace

// The doubles are compared exactly. A new field has to be added here too, or two records differing
// only in it count as equal.
bool DetCodeParams::operator==(const DetCodeParams &o) const
{
    return codesChoice == o.codesChoice && coverWeight1 == o.coverWeight1
           && coverWeight2 == o.coverWeight2 && pointsWeight == o.pointsWeight
           && option1 == o.option1 && option2 == o.option2 && option3 == o.option3
           && pointsOn == o.pointsOn && points1 == o.points1 && points2 == o.points2
           && points3 == o.points3 && points4 == o.points4 && dominanceLimit == o.dominanceLimit;
}

DetCodeParams parseDetCodeParams(const QString &text)
{
    // Empty parts are kept so that each value stays at its position: in "1,,3" the 3 is still the
    // third part.
    QStringList parts = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    while (parts.size() < StoredParts)
        parts.append(QStringLiteral("0"));

    DetCodeParams p;
    // The order of these pointers is the order of the text and has to match formatDetCodeParams.
    qint32 *const ints[] = {&p.codesChoice, &p.coverWeight1, &p.coverWeight2, &p.pointsWeight,
                            &p.option1, &p.option2, &p.option3, &p.pointsOn};
    int i = 0;
    for (qint32 *field : ints)
        *field = intPart(parts.at(i++));
    double *const points[] = {&p.points1, &p.points2, &p.points3, &p.points4};
    // Read through intPart although the fields are doubles, so a part "2.5" gives 0 points.
    for (double *field : points)
        *field = intPart(parts.at(i++));
    p.dominanceLimit = doublePart(parts.at(i));
    return p;
}

QString formatDetCodeParams(const DetCodeParams &p)
{
    const QStringList parts = listOrThrow<QString>({QString::number(p.codesChoice), QString::number(p.coverWeight1),
                                                    QString::number(p.coverWeight2), QString::number(p.pointsWeight),
                                                    QString::number(p.option1), QString::number(p.option2),
                                                    QString::number(p.option3), QString::number(p.pointsOn),
                                                    doubleText(p.points1), doubleText(p.points2),
                                                    doubleText(p.points3), doubleText(p.points4),
                                                    doubleText(p.dominanceLimit)});
    return parts.join(QLatin1Char(','));
}
