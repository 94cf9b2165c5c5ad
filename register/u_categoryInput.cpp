/*
 * A fixed-size dialog for typing a category name. text and setText read and fill its one edit box.
 * Save accepts the dialog, and Cancel rejects it through btnCancleClick, which runs inside
 * guarded.
 */
#include "register/u_categoryInput.h"

#include "components/application.h"
#include "components/desktop.h"
#include "components/labelfit.h"
#include "ui_u_categoryInput.h"

TCategoryInputFrm::TCategoryInputFrm(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TCategoryInputFrm>())
{
    ui->setupUi(this);
    growLabelsToText(this);
    centerOnDesktop(this);
    setFixedSize(size());
    connect(ui->btnSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancle, &QPushButton::clicked, this, [this] { guarded([this] { btnCancleClick(); }); });
}

TCategoryInputFrm::~TCategoryInputFrm() = default;

QString TCategoryInputFrm::text() const
{
    return ui->Edit1->text();
}

void TCategoryInputFrm::setText(const QString &text)
{
    ui->Edit1->setText(text);
}

void TCategoryInputFrm::btnCancleClick()
{
    reject();
}
