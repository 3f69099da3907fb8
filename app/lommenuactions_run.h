// The shared run of a command dialog: descriptor from catalogue keys, modal dialog, answers after OK.
#pragma once

#include <optional>

#include <QString>

#include "choicerequest.h"

class QWidget;
class lomSettings;

// Looks up the keys as the request's descriptor (the insert and replace items taking their
// markers) and runs the dialog modally; the answers after OK, nothing after Cancel or when
// a key is missing.
std::optional<ChoiceResult> runCommandDialog(ChoiceRequest &request, const QString &keys,
                                             lomSettings *settings, QWidget *parent,
                                             const QString &insertItems = QString(),
                                             const QString &replaceItems = QString());
// Runs the request's own descriptor modally; the answers after OK, nothing after Cancel or
// when the descriptor is empty.
std::optional<ChoiceResult> runChoiceDialog(ChoiceRequest &request, lomSettings *settings, QWidget *parent);
