// The shared run of a command dialog: descriptor from catalogue keys, modal dialog, answers after OK.
#pragma once

#include <optional>

#include <QString>

#include "choicerequest.h"

class QWidget;
class lomSettings;

// Looks up the keys as the request's descriptor and runs the dialog modally; the answers
// after OK, nothing after Cancel or when a key is missing.
std::optional<ChoiceResult> runCommandDialog(ChoiceRequest &request, const QString &keys,
                                             lomSettings *settings, QWidget *parent);
