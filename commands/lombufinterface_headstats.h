// Head-text statistics of the document: header-row totals, species-row and column statistics, row results.
#pragma once

#include <QString>

class LomBuf;

namespace headstats {

// Mode 3 the total of the header row's numbers, mode 4 its filled cells.
double kopfRowTotal(const LomBuf &buf, int mode, int row);
// A statistic of a species row (kinds 0, 1, 5, 9) or column (2, 7, 11) over all lines.
double groupStatistic(const LomBuf &buf, int kind, int index, bool naAsTrace);
// " " + value of each row-result field of the header row chosen by the field bits.
QString rowResultText(const LomBuf &buf, int fieldBits, int row);

} // namespace headstats
