#pragma once

#include <memory>

#include <QStringList>
#include <QTest>
#include <QWidget>

// A new window of the kind, shown and exposed as its opener shows it. One that is not exposed in
// time is said, and the test goes on.
template <typename Window>
std::unique_ptr<Window> showWindow()
{
    auto w = std::make_unique<Window>();
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        qWarning("%s not exposed", Window::staticMetaObject.className());
    return w;
}

// The names of the windows still shown: a test that ends leaves none.
QStringList shownWindows();
