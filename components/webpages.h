#pragma once

#include <QString>
#include <QUrl>

// The maker's web pages, all under one base address.
namespace WebPages {

inline QString baseAddress() { return QStringLiteral("https://www.quorvin.com/"); }
inline QUrl page(const QString &path) { return QUrl(baseAddress() + path); }

inline QUrl home() { return page(QString()); }
inline QUrl orderChecks() { return page(QStringLiteral("order-checks")); }
// The check-paper order page, naming the window the user came from.
inline QUrl orderChecksFrom(const QString &source)
{
    return page(QStringLiteral("order-checks?source=") + QString::fromLatin1(QUrl::toPercentEncoding(source)));
}
inline QUrl specialOffers() { return page(QStringLiteral("special-offers")); }
inline QUrl faq() { return page(QStringLiteral("faq")); }
inline QUrl backupFaq() { return page(QStringLiteral("faq#backup")); }
inline QUrl deposits() { return page(QStringLiteral("products/deposit-slips")); }
inline QUrl envelopes() { return page(QStringLiteral("products/envelopes")); }
inline QUrl payroll() { return page(QStringLiteral("products/payroll")); }

} // namespace WebPages
