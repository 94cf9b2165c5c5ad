#pragma once

#include <memory>

#include <QDialog>
#include <QString>

namespace Ui {
class TCategoryInputFrm;
}

// The small dialog in which a category name is typed; Save closes it with OK.
class TCategoryInputFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TCategoryInputFrm(QWidget *parent = nullptr);
    ~TCategoryInputFrm() override;

    // The name in the box.
    QString text() const;
    void setText(const QString &text);

    void btnCancleClick();

private:
    std::unique_ptr<Ui::TCategoryInputFrm> ui;
};
