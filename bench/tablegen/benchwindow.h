// The main window on a table file as a user has it after opening the table.
#pragma once

#include <QString>

#include <memory>

class Lomed;

// The program's window started on the table file (as the program is started with it), with the
// cover code given (a value of the settings' cover-code kind), shown and every pane painted:
// what a user has in front of them before choosing a command. Nothing of any command's own path
// is run. The program's files (catalogue, settings) are read from beside the benchmark, and the
// settings are not saved when the window goes.
std::unique_ptr<Lomed> windowOnTable(const QString &path, const QString &coverCode);
