#pragma once

#include <memory>

#include <QChar>
#include <QDialog>
#include <QString>
#include <QVariant>

namespace Ui {
class TNewMiscFrm;
}

// The check entry dialog: writes a new check, edits one or duplicates one.
class TNewMiscFrm : public QDialog
{
    Q_OBJECT

public:
    enum Mode { NewCheck = 0, EditCheck = 1, DuplicateCheck = 2 };

    // Reads the bank row of the open account (FormCreate); the caller then sets EntryMode and
    // EditCheckNo and shows the dialog, which loads the rest (FormShow).
    explicit TNewMiscFrm(QWidget *parent = nullptr);
    ~TNewMiscFrm() override;

    // 0 new, 1 edit, 2 duplicate.
    int EntryMode = NewCheck;
    // The check number to load in edit and duplicate mode; empty for a new check.
    QString EditCheckNo;

    void FormCreate();
    void FormShow();
    void GetPayList();
    void GetEditData();
    void GetGategoryData();
    // Sees each typed character before the amount box; a null key is dropped.
    void EdtAmountKeyPress(QChar &key);
    void EdtAmountExit();
    void Image1Click();
    void BtnSaveClick();
    void btnEditClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int categoryPosition() const;
    // Why Save cannot write the amount box's text; empty when it can.
    QString amountRefusal() const;

    std::unique_ptr<Ui::TNewMiscFrm> ui;
    // The check GetEditData loaded: its row number, CheckID and CheckNo as stored. Save in edit
    // mode rewrites that row only while it still holds that check.
    qint64 m_editRowId = -1;
    QVariant m_editCheckId;
    QVariant m_editCheckNo;
    // The check to edit or duplicate could not be read whole; Save writes nothing.
    bool m_notEditable = false;
    // A key typed into the amount box is going in.
    bool m_typedKey = false;
};
