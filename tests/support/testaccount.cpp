/*
 * Starts the data module in a fresh program folder and keeps the path of the account "Test"; exec
 * opens its own connection for each statement.
 */
#include "support/testaccount.h"

#include "components/dataset/sqlite.h"
#include "store/paths.h"

TestAccount::TestAccount()
{
    dir.startDataModule();
    path = accountPath(QStringLiteral("Test"));
}

void TestAccount::exec(const QString &sql, const QVariantList &params) const
{
    SqliteConnection db(path);
    db.exec(sql, params);
}
