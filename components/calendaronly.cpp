#include "components/calendaronly.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class CalendarOnlyFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Wheel:
        case QEvent::ContextMenu: // it offers to step the date
            return true;
        case QEvent::KeyPress:
            switch (static_cast<QKeyEvent *>(event)->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Escape:
            case Qt::Key_Return:
            case Qt::Key_Enter:
                break;
            default:
                return true;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void makeCalendarOnly(QDateEdit *edit)
{
    edit->setCalendarPopup(true);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    if (QLineEdit *line = edit->findChild<QLineEdit *>())
        line->setReadOnly(true);
    edit->installEventFilter(new CalendarOnlyFilter(edit));
}
