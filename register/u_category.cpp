/*
 * Lists, adds and renames the categories kept in the account's T111 table. Each list item shows
 * the stored name, then blanks, then the ID, and it also keeps the ID and the name in item data
 * roles. fillList reads the rows and FormCreate fills the list with no current row. After each add
 * or rename, RefreashDate clears the list, refills it from the table and selects the first item.
 * The button handlers run inside guarded.
 */
#include "register/u_category.h"

#include "components/application.h"
#include "components/dataset/sqlite.h"
#include "components/desktop.h"
#include "components/labelfit.h"
#include "components/dialogs.h"
#include "register/u_categoryInput.h"
#include "store/u_dm.h"
#include "ui_u_category.h"

namespace {

// The row's ID and its name exactly as stored, kept beside the item text.
constexpr int IdRole = Qt::UserRole;
// Editing reads the name from this role rather than from the item text, because the item text also
// holds the padding and the ID.
constexpr int NameRole = Qt::UserRole + 1;

} // namespace

TCategoryFrm::TCategoryFrm(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TCategoryFrm>())
{
    ui->setupUi(this);
    growLabelsToText(this);
    centerOnDesktop(this);
    setFixedSize(size());
    connect(ui->btnAdd, &QPushButton::clicked, this, [this] { guarded([this] { btnAddClick(); }); });
    connect(ui->btnEdit, &QPushButton::clicked, this, [this] { guarded([this] { btnEditClick(); }); });
    connect(ui->btnClose, &QPushButton::clicked, this, [this] { guarded([this] { btnCloseClick(); }); });
    guarded([this] { FormCreate(); });
}

TCategoryFrm::~TCategoryFrm() = default;

void TCategoryFrm::fillList()
{
    SqliteConnection db(DataModule1->currentAccountPath());
    SqliteQuery q = db.query(QStringLiteral("select * from T111"));
    while (q.next()) {
        const QString name = q.text(QStringLiteral("Field1"));
        const QString id = q.text(QStringLiteral("ID"));
        // The blanks push the number out of sight.
        auto *item = new QListWidgetItem(name + QString(201, QLatin1Char(' ')) + id, ui->ListBox1);
        // Updates find the row by this ID; the visible text is never parsed back.
        item->setData(IdRole, id);
        item->setData(NameRole, name);
    }
}

void TCategoryFrm::FormCreate()
{
    fillList();
    ui->ListBox1->setCurrentRow(-1);
}

void TCategoryFrm::RefreashDate()
{
    ui->ListBox1->clear();
    fillList();
    if (ui->ListBox1->count() > 0)
        ui->ListBox1->setCurrentRow(0);
}

void TCategoryFrm::btnAddClick()
{
    TCategoryInputFrm input(this);
    if (dialogs().exec(&input) != QDialog::Accepted)
        return;
    const QString name = input.text();
    // The new name shows at once, but RefreashDate below clears the list and refills it from the
    // table.
    ui->ListBox1->addItem(name);

    SqliteConnection db(DataModule1->currentAccountPath());
    QString id;
    {
        // The next ID is one above the largest. On an empty table max(Id) is null, so no number
        // comes back.
        SqliteQuery q = db.query(QStringLiteral("select max(Id)+1 as id from T111"));
        if (q.next())
            id = q.text(QStringLiteral("id"));
    }
    // When no number came back, as from an empty table, the IDs start at 1.
    if (id.isEmpty())
        id = QStringLiteral("1");
    db.exec(QStringLiteral("insert into T111 (ID, Field1) values(?1,?2)"), {id, name});
    RefreashDate();
}

void TCategoryFrm::btnEditClick()
{
    const QList<QListWidgetItem *> selected = ui->ListBox1->selectedItems();
    if (selected.isEmpty()) {
        dialogs().message(QStringLiteral("Select a category to edit."));
        return;
    }
    QListWidgetItem *item = selected.first();
    TCategoryInputFrm input(this);
    // Trimmed, so the box shows the stored name without surrounding blanks.
    input.setText(item->data(NameRole).toString().trimmed());
    if (dialogs().exec(&input) != QDialog::Accepted)
        return;
    const QString name = input.text();
    item->setText(name);

    SqliteConnection db(DataModule1->currentAccountPath());
    // The row is chosen by the ID kept in the item, not by its name, so two categories with the
    // same name stay apart.
    db.exec(QStringLiteral("update T111 set Field1=?1 where ID=?2"), {name, item->data(IdRole).toString()});
    RefreashDate();
}

void TCategoryFrm::btnCloseClick()
{
    reject();
}
