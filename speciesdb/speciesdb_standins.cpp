// Temporary stand-ins for foundation services not yet on main.
#include "speciesdb_standins.h"

#include "interaction.h"

namespace SpeciesDbStandIn {

void message(const QString &text)
{
    MessageBoxRequest request;
    request.text = text;
    interaction().messageBox(request);
}

}  // namespace SpeciesDbStandIn
