/*
 * Builds a date from keystrokes: type() and backspace() edit the per-part texts in m_typed and the
 * m_closed flags, moving m_part on or back in whole mode, while text(), cursor(), complete() and
 * date() only read that state. In part mode the parts not being typed read from the shown date.
 * The parts become a QDate only in date(), so a bad combination shows up there as an invalid date.
 */
#include "components/datetyping.h"

#include <QStringList>

namespace {

// Digits each part holds when full, indexed by Part: month, day, year.
constexpr int kWidth[3] = {2, 2, 4};

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

DateTyping::DateTyping(const QDate &shown, bool whole, Part part)
    : m_shown(shown)
    , m_whole(whole)
    , m_part(part)
{
}

DateTyping DateTyping::whole(const QDate &shown)
{
    return DateTyping(shown, true, Month);
}

DateTyping DateTyping::part(const QDate &shown, Part part)
{
    return DateTyping(shown, false, part);
}

bool DateTyping::partClosed(int part) const
{
    const QString &typed = m_typed[part];
    if (m_closed[part] || typed.size() >= kWidth[part])
        return true;
    // No month above 12 and no day above 31 begins with these.
    return typed.size() == 1
        && ((part == Month && typed.at(0) > QLatin1Char('1')) || (part == Day && typed.at(0) > QLatin1Char('3')));
}

bool DateTyping::type(QChar c)
{
    if (isDigit(c)) {
        // A whole date moves on from a part as soon as it closes: only its year stays closed.
        if (partClosed(m_part))
            return false;
        m_typed[m_part] += c;
        // Typing "1" then "2" in whole mode fills the month, so m_part moves to Day and text()
        // reads "12/".
        if (m_whole && m_part < Year && partClosed(m_part))
            ++m_part;
        return true;
    }
    if (c != QLatin1Char('/'))
        return false;
    // A "/" after a part that ended by itself, or before anything, changes nothing.
    if (m_typed[m_part].isEmpty() || partClosed(m_part))
        return true;
    // The year ends only by its fourth digit, so "/" there is refused.
    if (m_whole && m_part == Year)
        return false;
    m_closed[m_part] = true;
    if (m_whole)
        ++m_part;
    return true;
}

bool DateTyping::backspace()
{
    if (m_typed[m_part].isEmpty()) {
        if (!m_whole || m_part == Month)
            return false;
        --m_part;
        m_closed[m_part] = false;
        // A part that closed by being full goes on with its last digit taken back.
        if (partClosed(m_part))
            m_typed[m_part].chop(1);
        return true;
    }
    m_typed[m_part].chop(1);
    m_closed[m_part] = false;
    return true;
}

QString DateTyping::partText(int part) const
{
    if (m_whole || part == m_part)
        return m_typed[part];
    switch (part) {
    case Month:
        return m_shown.toString(QStringLiteral("MM"));
    case Day:
        return m_shown.toString(QStringLiteral("dd"));
    default:
        return m_shown.toString(QStringLiteral("yyyy"));
    }
}

QString DateTyping::text() const
{
    if (m_whole) {
        QString s;
        for (int p = Month; p <= m_part; ++p)
            s += (p > Month ? QStringLiteral("/") : QString()) + m_typed[p];
        return s;
    }
    return QStringList{partText(Month), partText(Day), partText(Year)}.join(QLatin1Char('/'));
}

int DateTyping::cursor() const
{
    int at = 0;
    for (int p = Month; p < m_part; ++p)
        at += int(partText(p).size()) + 1;
    return at + int(m_typed[m_part].size());
}

bool DateTyping::complete() const
{
    return (!m_whole || m_part == Year) && partClosed(m_part);
}

QDate DateTyping::date() const
{
    int values[3] = {0, 0, 0};
    for (int p = Month; p <= Year; ++p) {
        const QString s = partText(p);
        // A year of fewer than four digits gives no date rather than a first-century one.
        if (s.isEmpty() || (p == Year && s.size() != kWidth[Year]))
            return QDate();
        values[p] = s.toInt();
    }
    // QDate is invalid for a day its month lacks, as in 02/30/2024, so no other date is put in its
    // place.
    return QDate(values[Year], values[Month], values[Day]);
}
