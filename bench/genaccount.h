#pragma once

#include <QString>

// Writes a complete account file for benchmarks: the schema, the default layout and bank rows,
// a few categories and `checks` checks with varied payees, addresses, amounts, dates, memos and
// notes. The same seed gives the same file. Fails with the database error when the file
// already holds an account.
//
// Fields left blank are stored as NULL, as rows appended through the dataset are; with
// emptyTexts they are stored as empty texts, as the check entry's SQL statements leave them.
void generateAccount(const QString &path, int checks, quint32 seed = 1, bool emptyTexts = false);
