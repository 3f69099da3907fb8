// The one set of services the choice dialogs reach the higher subsystems through.
#include "choiceservices.h"

ChoiceServices &choiceServices()
{
    static ChoiceServices services;
    return services;
}
