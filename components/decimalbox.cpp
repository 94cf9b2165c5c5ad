#include "components/decimalbox.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>

namespace {

class DecimalBoxFilter : public QObject
{
public:
    explicit DecimalBoxFilter(QDoubleSpinBox *box)
        : QObject(box)
        , m_box(box)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            return keyPress(static_cast<QKeyEvent *>(event));
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Wheel:
        case QEvent::MouseButtonPress:
            m_typing = false;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool keyPress(const QKeyEvent *event)
    {
        const QString text = event->text();
        const bool typesCharacters = !text.isEmpty() && text.at(0).isPrint();
        if (typesCharacters && !onlyDigitsAndPoint(text)) {
            refuse();
            return true;
        }
        const bool edits = typesCharacters || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
        if (edits && !m_typing) {
            m_typing = true;
            m_before = m_box->value();
        } else if (!edits) {
            // Enter, the arrows and steps end an entry: what they leave is the value to go back to.
            m_typing = false;
        }
        return false;
    }

    static bool onlyDigitsAndPoint(const QString &text)
    {
        for (const QChar c : text) {
            if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('.'))
                return false;
        }
        return true;
    }

    void refuse()
    {
        if (m_typing)
            m_box->setValue(m_before);
        m_typing = false;
        // With the caret after the last decimal, digits typed on after the comma go nowhere.
        if (QLineEdit *edit = m_box->findChild<QLineEdit *>()) {
            edit->deselect();
            edit->end(false);
        }
        QApplication::beep();
        QToolTip::showText(m_box->mapToGlobal(QPoint(0, m_box->height())),
                           QStringLiteral("Type only digits and \".\" as the decimal point."), m_box);
    }

    QDoubleSpinBox *m_box;
    bool m_typing = false;
    double m_before = 0;
};

} // namespace

void makeDecimalBox(QDoubleSpinBox *box)
{
    QLocale point = QLocale::c();
    point.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    box->setLocale(point);
    // The box itself refuses what cannot be read; the filter only watches what is typed.
    box->installEventFilter(new DecimalBoxFilter(box));
}
