#pragma once

#include <QWidget>

// A named control of a window; a missing one ends the test run at once.
template <typename T = QWidget>
T *child(QWidget *parent, const char *name)
{
    T *w = parent->findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}
