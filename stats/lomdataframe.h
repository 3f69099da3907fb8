// The text table of the statistics engine: texts with named, tagged rows and columns.
#pragma once

#include "lommatrixgrid.h"

template <>
inline QString gridFiller<QString>()
{
    return QString();
}

// The text twin of lomMatrix: places never given a text hold "". In the engine's tables
// the row tags hold the table rows; the columns are the relevés, their tags stay -1.
class lomDataframe : public lomGrid<QString> {
public:
    lomDataframe() = default;
};
