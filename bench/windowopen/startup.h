// The program started with a table on its command line, timed to the first paint of its panes, beside the reader alone in a fresh process.
#pragma once

// bench_windowopen --start [rounds [columns [speciesRows [headerRows]]]]: runs the rounds and
// prints their figure line; gives the exit code.
int runStartRounds(int argc, char **argv);

// bench_windowopen --read-once file: the child that reads the file once, as the program's heap
// is set up, and prints "read<TAB>processor seconds of the call<TAB>the table's shape".
int readOnce(int argc, char **argv);

// bench_windowopen --prepare folder [columns [speciesRows [headerRows]]]: writes the generated
// table as folder/table.tab and the program's own folder as folder/program (the program and its
// files, with a settings file that chooses the table's cover code), for a script that starts
// the program itself (bench/windowopen/xvfb.sh); gives the exit code.
int prepareStartFolder(int argc, char **argv);
