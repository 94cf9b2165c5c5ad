#include "register/categorybox.h"

#include <QComboBox>

#include "components/dataset/sqlite.h"
#include "store/u_dm.h"

// Opens the account file on each call and reads T111's Field1, so box index n above zero is the
// nth category row read.
void fillCategoryBox(QComboBox *box, const QString &firstItem)
{
    box->clear();
    box->addItem(firstItem);
    SqliteConnection db(DataModule1->currentAccountPath());
    SqliteQuery q = db.query(QStringLiteral("select * from T111"));
    while (q.next())
        box->addItem(q.text(QStringLiteral("Field1")));
    box->setCurrentIndex(0);
}
