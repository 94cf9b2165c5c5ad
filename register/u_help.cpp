/*
 * The about box, fixed at 423 by 209 pixels. It shows the home page address as a blue, underlined
 * label with a hand cursor. An event filter on that label turns a left-button release into
 * Label6Click, which opens the page, and Button2 closes the box.
 */
#include "register/u_help.h"

#include <QMouseEvent>

#include "components/application.h"
#include "components/desktop.h"
#include "components/labelfit.h"
#include "components/dialogs.h"
#include "components/webpages.h"
#include "ui_u_help.h"

ThelpFrm::ThelpFrm(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ThelpFrm)
{
    ui->setupUi(this);
    growLabelsToText(this);
    setFixedSize(423, 209);
    centerOnDesktop(this);

    ui->Label6->setText(WebPages::home().toString());
    QFont font(QStringLiteral("Book Antiqua"));
    font.setPixelSize(13);
    font.setUnderline(true);
    ui->Label6->setFont(font);
    QPalette pal = ui->Label6->palette();
    pal.setColor(QPalette::WindowText, Qt::blue);
    ui->Label6->setPalette(pal);
    ui->Label6->setCursor(Qt::PointingHandCursor);
    ui->Label6->installEventFilter(this);

    connect(ui->Button2, &QPushButton::clicked, this, [this] { guarded([&] { Button2Click(); }); });
}

ThelpFrm::~ThelpFrm()
{
    delete ui;
}

void ThelpFrm::Button2Click()
{
    close();
}

void ThelpFrm::Label6Click()
{
    dialogs().openWebPage(WebPages::home());
}

bool ThelpFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->Label6 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        guarded([&] { Label6Click(); });
        // The release is consumed, so the label does nothing more with it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
