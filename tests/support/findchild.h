#pragma once

#include <QObject>
#include <QWidget>

// A named control of a window; a missing one ends the test run at once.
template <typename T = QWidget>
T *child(const QObject *parent, const char *name)
{
    T *w = parent->findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

template <typename T = QWidget>
T *child(const QObject &parent, const char *name)
{
    return child<T>(&parent, name);
}
