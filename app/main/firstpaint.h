// A report of the time from the program's start to the first paint of the window's four panes, for benchmarks.
#pragma once

class Lomed;

// The environment variable that asks for the report: when it is set (to anything but empty),
// the program prints "first paint<TAB>s<TAB>stages" (s: the processor seconds the process has
// used since it was started, all its threads; stages: the same count at each stage noted before,
// "name=s" apart by blanks) once each of the four panes has painted after the start table was
// opened, and ends. Benchmarks start the program so to time its start with a table.
constexpr const char *FirstPaintVariable = "LOMARIX_FIRST_PAINT_EXIT";

// Whether the report is asked for.
bool firstPaintReportWanted();

// Notes the processor time the process has used so far as the stage `name` (a constant text),
// for the report; up to eight stages. Costs one clock reading.
void noteStartStage(const char *name);

// Watches the four panes of the window from now on; when each has painted, prints the report
// and ends the event loop. Make it after the start table is open.
void reportFirstPaint(Lomed &window);
