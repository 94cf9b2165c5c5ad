#pragma once

#include <exception>
#include <utility>

#include <QApplication>

#include "components/apperror.h"
#include "components/dialogs.h"

// Runs a handler; an exception it lets through is shown in the standard error dialog and the
// handler stops there. Returns false when that happened.
template <typename Fn>
bool guarded(Fn &&fn)
{
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (const std::exception &e) {
        dialogs().error(errorText(e));
    } catch (...) {
        dialogs().error(QStringLiteral("Unknown error"));
    }
    return false;
}

// The application object. Event handlers that let an exception escape end up in the standard
// error dialog instead of ending the program.
class QuorvinApplication : public QApplication
{
public:
    QuorvinApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
