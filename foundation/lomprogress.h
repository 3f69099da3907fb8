// The progress of long loops over rows or columns, shown through the interaction seam.
#pragma once

#include <memory>

#include <QString>

class ProgressWindow;
class QWidget;

// A loop reports each item; the real side shows a window-modal progress window of
// total / step units, kept on top, that opens only when the work lasts longer than a
// second. Its Cancel button hides the window; only loops that ask wasCancelled stop early.
class LomProgress {
public:
    // A step below 1 counts as 1.
    LomProgress(const QString &label, int total, int step, QWidget *parent = nullptr);
    ~LomProgress();
    LomProgress(const LomProgress &) = delete;
    LomProgress &operator=(const LomProgress &) = delete;

    // Moves the window to i / step when i is a multiple of the step; other i change nothing.
    void setProgress(int i);
    // For loops whose items finish out of order (on worker threads): moves the window to the
    // last multiple of the step at or below `done` when that is new; false when the user
    // cancelled (asked as checkCancelled asks).
    bool advanceTo(int done);
    // advanceTo without asking for Cancel.
    void showUpTo(int done);
    // Whether the user pressed the window's Cancel, after the window has painted itself and
    // taken the click waiting for it, if any.
    bool checkCancelled();
    // Closes the window; it does not open again.
    void closeProgress();
    // Whether the user pressed the window's Cancel; a loop that can stop without leaving
    // half a change behind checks it and ends early.
    bool wasCancelled() const;

    // The window shown for this loop; nullptr when the interaction shows none.
    ProgressWindow *window() const { return shown.get(); }

private:
    int step = 1;
    int reached = -1;   // the last value advanceTo showed
    std::unique_ptr<ProgressWindow> shown;
};
