// The one event filter that reports releases on the radio buttons of choice dialogs.
#pragma once

#include <QObject>

// Installed on every radio of every choice dialog. Reports a left-button release on a radio
// with 'm' and a release of Tab, Backtab or Space with 'k'; never consumes the event.
class RadioFilter : public QObject {
    Q_OBJECT
public:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The radio whose release is being reported while sigRefreshRad runs; nullptr otherwise.
    QObject *source() const { return current; }

signals:
    void sigRefreshRad(QChar mode);

private:
    QObject *current = nullptr;
};

// The program's radio filter.
RadioFilter &radioFilter();
