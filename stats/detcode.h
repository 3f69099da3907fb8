// The numbers that steer the determination of relevés, and their text form in the settings.
#pragma once

#include <QString>
#include <QtGlobal>

// Determination parameters; the defaults are those of the text "0,3,3,3,0,2,2,0,1,2,4,8,10".
struct DetCodeParams {
    qint32 codesChoice = 0;
    qint32 coverWeight1 = 3;   // 0 presence, 2 or 3 as chosen on the "Codes" page
    qint32 coverWeight2 = 3;
    qint32 pointsWeight = 3;
    qint32 option1 = 0;
    qint32 option2 = 2;   // above 0: the data are read and aligned
    qint32 option3 = 2;
    qint32 pointsOn = 0;   // above 0: points of diagnostic species are counted
    double points1 = 1;    // the four points hold whole numbers only
    double points2 = 2;
    double points3 = 4;
    double points4 = 8;
    double dominanceLimit = 10;   // cover in percent above which the point factors apply

    bool operator==(const DetCodeParams &other) const;
    bool operator!=(const DetCodeParams &other) const { return !(*this == other); }
};

// The record of a comma-separated text; missing or unreadable parts give 0, parts past
// the thirteenth are ignored. The points are read as integers.
DetCodeParams parseDetCodeParams(const QString &text);

// The thirteen fields joined by "," (doubles with 6 significant digits); reads back
// unchanged while the points hold whole numbers.
QString formatDetCodeParams(const DetCodeParams &params);
