// Key presses sent to a widget as real events, as the window system would deliver them.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QString>
#include <QWidget>

// A press and a release of the key, with the text it types.
inline void sendKey(QWidget *to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(to, &release);
}

// The text typed key by key.
inline void typeText(QWidget *to, const QString &text)
{
    for (QChar c : text)
        sendKey(to, QKeySequence(QString(c))[0].key(), Qt::NoModifier, QString(c));
}
