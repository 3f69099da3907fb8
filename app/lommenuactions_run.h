// The shared run of a command dialog: descriptor from catalogue keys, modal dialog, answers after OK.
#pragma once

#include <optional>

#include <QString>

#include "choicerequest.h"

class QWidget;
class lomSettings;

// Looks up the keys as the request's descriptor (the ";"-separated insert and replace
// items fill the texts' "<insert>" and "<replace>" markers in turn) and runs the dialog
// modally; the answers after OK, nothing after Cancel or when a key is missing.
std::optional<ChoiceResult> runCommandDialog(ChoiceRequest &request, const QString &keys,
                                             lomSettings *settings, QWidget *parent,
                                             const QString &insertItems = QString(),
                                             const QString &replaceItems = QString());
// runRadioDialog's answer when the dialog was cancelled.
constexpr int RadioCancelled = -2;
// The radio answer of the catalogue dialog of the keys, or RadioCancelled.
inline int runRadioDialog(const QString &keys, lomSettings *settings, QWidget *parent)
{
    ChoiceRequest request;
    const auto answers = runCommandDialog(request, keys, settings, parent);
    return answers ? answers->radioIndex : RadioCancelled;
}
// The descriptor with the title tags given ("<setRadio 1><setChecks 0101>") in place of its
// title's own tags of those names, so that a dialog opens with an earlier choice.
QString withTitlePresets(const QString &descriptor, const QString &presets);
// The descriptor with the texts of an earlier answer as its entries' presets: line edit i of
// the Line groups starts with lineTexts[i] (the entry keeps its tags), combo box i of the
// Combo groups with comboTexts[i] (a `<default …>` tag). A text that a tag or the descriptor
// could not hold (with "<", ">" or ";") leaves its entry as it is.
QString withEntryPresets(const QString &descriptor, const QStringList &lineTexts, const QStringList &comboTexts);
// Runs the request's own descriptor modally, as runCommandDialog does with a looked-up one.
std::optional<ChoiceResult> runChoiceDialog(ChoiceRequest &request, lomSettings *settings,
                                            QWidget *parent);
