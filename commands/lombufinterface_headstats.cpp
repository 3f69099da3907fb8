// Head-text statistics: waiting for the document's totals, group statistics and row results.
#include "lombufinterface_headstats.h"

#include "missingvalues.h"

// The document gains these functions on the fill-and-sort and table-file branches; until
// they are merged the heads show no statistics.
namespace headstats {

double kopfRowTotal(const LomBuf &, int, int)
{
    return MissingValue;
}

double groupStatistic(const LomBuf &, int, int, bool)
{
    return MissingValue;
}

QString rowResultText(const LomBuf &, int, int)
{
    return QString();
}

} // namespace headstats
