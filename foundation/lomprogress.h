// The progress window of long loops over rows or columns; it opens only after a second.
#pragma once

#include <QDialog>
#include <QString>

class QProgressDialog;

class LomProgress : public QDialog {
    Q_OBJECT
public:
    // A window-modal progress window of total / step units, kept on top, that shows itself
    // only when the work lasts longer than a second. A step below 1 counts as 1.
    LomProgress(const QString &label, int total, int step, QWidget *parent = nullptr);
    ~LomProgress() override;

    // Moves the window to i / step when i is a multiple of the step; other i change nothing.
    void setProgress(int i);
    // Closes the window; it does not open again.
    void closeProgress();
    // Whether the user pressed the window's Cancel; a loop that can stop without leaving
    // half a change behind checks it and ends early.
    bool wasCancelled() const;

    // The window that is shown (for tests).
    QProgressDialog *progressWindow() const { return window; }

private:
    QProgressDialog *window = nullptr;
    int total = 0;
    int step = 1;
};
