// The first calls of Shannon diversity and species occurrence in a process that has only read its table.
#pragma once

class lomSettings;
class QString;
struct StepResult;

// bench_analyses firstcalls [rounds]: each job in paired rounds (default 9), the command and the
// floor each in a process of its own that has set up its heap and read the generated table file
// as Open reads it (the table then marked as saved) and nothing else; a figure line each, keys
// shannon-read and occurrence-read. With LOM_BENCH_READ_ONLY set the table is only read, so
// that the first command also takes the read over into the undo lists.
void firstCalls(lomSettings &settings, int rounds);

// One side of a round ("command" or "floor") of the job `key` on the table file, in this process.
StepResult firstCallStep(lomSettings &settings, const QString &key, const QString &side, const QString &file);
