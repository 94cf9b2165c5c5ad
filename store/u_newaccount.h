#pragma once

#include <memory>

#include <QDialog>

namespace Ui {
class TnewAccountFrm;
}

// Creates a new account under a typed name, makes it the open account, remembers it for the
// next start and opens the check setup on it. The dialog then closes with OK.
class TnewAccountFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TnewAccountFrm(QWidget *parent = nullptr);
    ~TnewAccountFrm() override;

    // The whole creation. A name that is empty, already taken or no file name of the program's
    // folder is refused and the dialog stays open. A creation that fails removes the new file
    // again and raises the error with the open account and the settings as they were.
    void btnAddClick();

private:
    std::unique_ptr<Ui::TnewAccountFrm> ui;
};
