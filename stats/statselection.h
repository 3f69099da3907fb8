// The choice of descriptive statistics: the two flag words of a calculation request.
#pragma once

#include <QtGlobal>

// Which statistics lomMath::evaluateStatistics computes and names; bits as in its table.
struct StatSelection {
    quint32 statisticBits = 0;    // first word ("Mittelwert" 0x1 ...)
    quint32 statisticBits2 = 0;   // second word ("Anzahl Werte" 0x1 ...)
};
