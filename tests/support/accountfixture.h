#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// Account contents for copy tests, and the files and values tests read and write.

// Fills every one of the six tables of an account file (made with the default rows) with rows
// of every storage class: texts with quotes and characters outside the BMP, reals that need 17
// digits, a text in a numeric column, NULLs. All of it is stored as the appender stores it, so
// a copy must reproduce it exactly.
void fillAccount(const QString &path);

// Every row of one table as "typeof:value" cells in table order, reals with 17 digits.
QStringList dumpTable(const QString &path, const QString &table);
// dumpTable of the six tables, each row prefixed with its table's name.
QStringList dumpAccount(const QString &path);

// The first value of the first row the query gives on the account file; a query that gives no
// row stops the test program.
qint64 scalar(const QString &path, const QString &sql, const QVariantList &params = {});

QByteArray fileBytes(const QString &path);
// Writes a file with exactly these bytes; a file that cannot be written stops the test program.
void writeFile(const QString &path, const QByteArray &content);
