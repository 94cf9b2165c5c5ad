#pragma once

#include <QDialog>

namespace Ui {
class ThelpFrm;
}

// The about box.
class ThelpFrm : public QDialog
{
    Q_OBJECT

public:
    explicit ThelpFrm(QWidget *parent = nullptr);
    ~ThelpFrm() override;

    void Button2Click();
    // Opens the maker's home page.
    void Label6Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Ui::ThelpFrm *ui;
};
