// What the user is told when an exception left a window command.
#pragma once

#include <QString>

#include <exception>

// The message of a command that `failure` ended: the command by its name, and that the
// memory ran out (with what its result needed and what the program could still take when
// it refused at once) or that it failed, with the exception's text; then whether the table
// is as it was before.
QString commandFailureMessage(const QString &command, const std::exception_ptr &failure, bool tableAsBefore);
// The command's name in a message: the action's text without its accelerator mark and
// the trailing dots or arrow of a dialog or submenu to follow.
QString commandName(const QString &actionText);
