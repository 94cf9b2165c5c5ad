#pragma once

#include <memory>

#include <QDialog>

namespace Ui {
class TCategoryFrm;
}

// The category window: lists the account's categories, adds them and renames them.
class TCategoryFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TCategoryFrm(QWidget *parent = nullptr);
    ~TCategoryFrm() override;

    void FormCreate();
    // Refills the list from the account and selects its first item.
    void RefreashDate();
    void btnAddClick();
    void btnEditClick();
    void btnCloseClick();

private:
    void fillList();

    std::unique_ptr<Ui::TCategoryFrm> ui;
};
