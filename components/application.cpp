/*
 * Delivers every event inside guarded, so an escaping exception reaches the error dialog.
 */
#include "components/application.h"

QuorvinApplication::QuorvinApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Quorvin"));
}

bool QuorvinApplication::notify(QObject *receiver, QEvent *event)
{
    // Stays false if the handler threw, so the event counts as unhandled.
    bool result = false;
    guarded([&] { result = QApplication::notify(receiver, event); });
    return result;
}
