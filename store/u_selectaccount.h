#pragma once

#include <memory>
#include <optional>

#include <QDialog>
#include <QStringList>

namespace Ui {
class TselectAccountFrm;
}

// Adds to List the names of the folder's entries of every kind that match Mask, each without its
// last three characters, in name order, leaving out the open account's own file.
void GetFileNames(const QString &Folder, const QString &Mask, QStringList &List);

// The accounts beside the program other than the open one: choose one to open (DialogMode 1) or
// delete accounts one after another (any other mode).
class TselectAccountFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TselectAccountFrm(QWidget *parent = nullptr);
    ~TselectAccountFrm() override;

    // Set before the dialog is shown.
    qint32 DialogMode = 0;

    // Fills the list and shows the button of the mode.
    void FormShow();
    // Deletes the chosen account's file after a question; the dialog stays open.
    void Button3Click();

    // The chosen name as listed; none when no item is chosen.
    std::optional<QString> chosenAccount() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TselectAccountFrm> ui;
};
