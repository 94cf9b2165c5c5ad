#include "components/calendaronly.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

#include <optional>

#include "components/application.h"
#include "components/datetyping.h"
#include "components/dialogs.h"

namespace {

bool opensCalendar(const QKeyEvent *event)
{
    const bool alt = event->modifiers() & Qt::AltModifier;
    return event->key() == Qt::Key_F4 || (alt && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up));
}

// A key that only changes what the next key types: a modifier, a lock or a dead key. On many
// layouts "/" or the digits need Shift or AltGr, so such a key must not end a typed date.
bool prefixKey(const QKeyEvent *event)
{
    if (!event->text().isEmpty())
        return false;
    const int key = event->key();
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
    case Qt::Key_Multi_key:
    case Qt::Key_unknown:
    case 0:
        return true;
    default:
        return key >= Qt::Key_Dead_Grave && key <= Qt::Key_Dead_Longsolidusoverlay;
    }
}

// Where a left press on a date box lands: on its drop-down arrow, as the style draws it.
bool onArrow(const QDateEdit *edit, const QPoint &pos)
{
    QStyleOptionComboBox opt;
    opt.initFrom(edit);
    opt.editable = true;
    opt.frame = edit->hasFrame();
    opt.subControls = QStyle::SC_All;
    return edit->style()->hitTestComplexControl(QStyle::CC_ComboBox, &opt, pos, edit) == QStyle::SC_ComboBoxArrow;
}

// Opens our calendar in place of Qt's pop-up. On a calendar-only box it also stops every other
// way of changing the date; on a box that takes typing it leaves typing and stepping alone.
class CalendarFilter : public QObject
{
public:
    CalendarFilter(QDateEdit *edit, bool typing, AcceptDate accept)
        : QObject(edit)
        , m_edit(edit)
        , m_typing(typing)
        , m_accept(std::move(accept))
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_typing && typingEvent(event))
            return true;
        switch (event->type()) {
        case QEvent::Wheel:
        case QEvent::ContextMenu: // it offers to step the date
            if (m_typing)
                break;
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: { // Qt takes a double click as one more press
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (m_typing && !(watched == m_edit && onArrow(m_edit, mouse->position().toPoint())))
                break;
            if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton
                && m_edit->isEnabled()) {
                m_edit->setFocus(Qt::MouseFocusReason);
                guarded([this] { pickDate(); });
            }
            return true;
        }
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (opensCalendar(key)) {
                guarded([this] { pickDate(); });
                return true;
            }
            if (m_typing)
                break;
            switch (key->key()) {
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
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Digits and "/" typed into the box are put together here rather than by Qt's section
    // editing, which drops a month typed over a selected date or at a clicked place and turns a
    // day the month lacks into another day. True when the event is used up.
    bool typingEvent(QEvent *event)
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            const QString text = key->text();
            const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
            const QChar c = text.size() == 1 ? text.at(0) : QChar();
            if (plain && (c.isDigit() || c == QLatin1Char('/'))) {
                if (!m_run) {
                    // A "/" outside of typing moves to the next part, as Qt does.
                    if (c == QLatin1Char('/'))
                        return false;
                    startTyping();
                }
                if (m_run->type(c))
                    showTyping();
                if (m_run->complete())
                    endTyping();
                return true;
            }
            if (!m_run)
                return false;
            if (prefixKey(key))
                return true;
            if (key->key() == Qt::Key_Backspace) {
                if (m_run->backspace())
                    showTyping();
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                m_run.reset();
                m_edit->setDate(m_before);
                return true;
            }
            // Tab, Return, arrows and the rest act on the date the typing gives.
            endTyping();
            return false;
        }
        case QEvent::FocusOut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (m_run)
                endTyping();
            return false;
        default:
            return false;
        }
    }

    void startTyping()
    {
        const QLineEdit *line = m_edit->findChild<QLineEdit *>();
        m_before = m_edit->date();
        // The part a place in the text "MM/dd/yyyy" belongs to; the place after a part's last
        // digit still counts as that part.
        const QString shown = line ? line->text() : QString();
        auto partOf = [&shown](int index) {
            return DateTyping::Part(qBound(0, int(shown.left(index).count(QLatin1Char('/'))), 2));
        };
        if (line && line->hasSelectedText()) {
            const int start = line->selectionStart();
            const int end = start + int(line->selectedText().size()) - 1;
            if (partOf(start) != partOf(end)) {
                m_run = DateTyping::whole(m_before);
                return;
            }
            m_run = DateTyping::part(m_before, partOf(start));
            return;
        }
        m_run = DateTyping::part(m_before, partOf(line ? line->cursorPosition() : 0));
    }

    void showTyping()
    {
        QLineEdit *line = m_edit->findChild<QLineEdit *>();
        if (!line)
            return;
        // Shown only: the box takes a date when typing ends.
        const QSignalBlocker blocker(line);
        line->setText(m_run->text());
        line->setCursorPosition(m_run->cursor());
    }

    // A date that does not exist, or lies outside the box's range, is refused: the box shows
    // the date it had.
    void endTyping()
    {
        const QDate typed = m_run->date();
        m_run.reset();
        const bool taken = typed.isValid() && typed >= m_edit->minimumDate() && typed <= m_edit->maximumDate();
        m_edit->setDate(taken ? typed : m_before);
    }

    void pickDate()
    {
        CalendarDialog calendar(m_edit->date(), m_edit);
        // Below the box, as a drop-down list opens, but whole on its screen.
        QPoint at = m_edit->mapToGlobal(QPoint(0, m_edit->height()));
        if (const QScreen *screen = m_edit->screen()) {
            const QRect free = screen->availableGeometry();
            const QSize size = calendar.sizeHint();
            if (at.y() + size.height() > free.bottom())
                at.setY(m_edit->mapToGlobal(QPoint(0, 0)).y() - size.height());
            at.setX(qBound(free.left(), at.x(), qMax(free.left(), free.right() - size.width())));
            at.setY(qMax(free.top(), at.y()));
        }
        calendar.move(at);
        if (dialogs().exec(&calendar) != QDialog::Accepted)
            return;
        const QDate date = calendar.selectedDate();
        bool accept = true;
        if (m_accept)
            m_accept(date, accept);
        if (accept)
            m_edit->setDate(date);
    }

    QDateEdit *m_edit;
    bool m_typing;
    AcceptDate m_accept;
    std::optional<DateTyping> m_run;
    QDate m_before;
};

} // namespace

CalendarDialog::CalendarDialog(const QDate &date, QWidget *parent)
    : QDialog(parent, Qt::Popup)
    , m_calendar(new QCalendarWidget(this))
{
    setObjectName(QStringLiteral("CalendarDialog"));
    m_calendar->setObjectName(QStringLiteral("Calendar"));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setSelectedDate(date);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_calendar);
    layout->addLayout(buttons);
    m_calendar->setFocus();
}

QDate CalendarDialog::selectedDate() const
{
    return m_calendar->selectedDate();
}

void makeCalendarOnly(QDateEdit *edit, AcceptDate accept)
{
    // The drop-down arrow shows where the calendar opens; Qt's own pop-up never does.
    edit->setCalendarPopup(true);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    auto *filter = new CalendarFilter(edit, false, std::move(accept));
    edit->installEventFilter(filter);
    if (QLineEdit *line = edit->findChild<QLineEdit *>()) {
        line->setReadOnly(true);
        line->installEventFilter(filter);
    }
}

void makeCalendarPopup(QDateEdit *edit)
{
    edit->setDisplayFormat(QLatin1String(kDateTypingFormat));
    edit->setCalendarPopup(true);
    // Presses on the text reach the line edit; only the box itself holds the arrow.
    auto *filter = new CalendarFilter(edit, true, {});
    edit->installEventFilter(filter);
    if (QLineEdit *line = edit->findChild<QLineEdit *>())
        line->installEventFilter(filter);
}
