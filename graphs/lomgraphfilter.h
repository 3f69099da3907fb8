// Event filter of the graph scenes: reports where the mouse is on the scene.
#pragma once

#include <QObject>
#include <QPointF>

class LomGraphFilter : public QObject {
    Q_OBJECT
public:
    explicit LomGraphFilter(QObject *parent = nullptr);

    // Reports the scene position of every mouse move on a graphics scene by sigHover;
    // lets every event go on.
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void sigHover(QPointF scenePos);
};

// The one program-wide filter shared by all graph windows, built without parent before the
// program's entry runs and living until it has returned.
extern LomGraphFilter graphHoverFilter;
