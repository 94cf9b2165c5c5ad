#include "register/u_printbulkcheck.h"

#include <QButtonGroup>
#include <QMouseEvent>
#include <QPrinter>

#include "components/application.h"
#include "components/desktop.h"
#include "components/dialogs.h"
#include "components/labelfit.h"
#include "components/report/printjob.h"
#include "components/report/report.h"
#include "components/report/reportrender.h"
#include "components/webpages.h"
#include "store/u_dm.h"
#include "ui_u_printbulkcheck.h"

TprintbulkForm::TprintbulkForm(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::TprintbulkForm)
    , frReport1(std::make_unique<TfrReport>())
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    ui->setupUi(this);
    growLabelsToText(this);
    setFixedSize(570, 487);
    centerOnDesktop(this);

    // The dialog opens on the paper a new report page has.
    m_printer->setFullPage(true);
    m_printer->setPageLayout(pageLayoutOf(TfrPage()));

    // The stub choices have no captions of their own: a click on the text beside one chooses it.
    for (QLabel *label : {ui->Label6, ui->Label4, ui->Label5})
        label->installEventFilter(this);

    connect(ui->Button1, &QPushButton::clicked, this, [this] { guarded([&] { Button1Click(); }); });
    connect(ui->Button2, &QPushButton::clicked, this, [this] { guarded([&] { Button2Click(); }); });
    auto onChosen = [this](QRadioButton *button, void (TprintbulkForm::*handler)()) {
        connect(button, &QRadioButton::toggled, this, [this, handler](bool checked) {
            if (checked)
                guarded([&] { (this->*handler)(); });
        });
    };
    // Qt finds a radio button's fellows among all the buttons below its parent, the stub choices in
    // the group box too, and lets a click take the check off the position chosen: a group of their
    // own keeps one position chosen.
    auto *positions = new QButtonGroup(this);
    for (QRadioButton *button : {ui->RadioButton1, ui->RadioButton2, ui->RadioButton3, ui->RadioButton4})
        positions->addButton(button);
    onChosen(ui->RadioButton1, &TprintbulkForm::RadioButton1Click);
    onChosen(ui->RadioButton2, &TprintbulkForm::RadioButton2Click);
    onChosen(ui->RadioButton3, &TprintbulkForm::RadioButton3Click);
    onChosen(ui->RadioButton4, &TprintbulkForm::RadioButton4Click);
}

TprintbulkForm::~TprintbulkForm()
{
    delete ui;
}

BlankCheckChoices TprintbulkForm::choices() const
{
    BlankCheckChoices c;
    c.copies = ui->seCopies->value();
    c.signature = ui->CheckBox1->isChecked();
    if (ui->RadioButton1->isChecked())
        c.position = BlankCheckPosition::Top;
    else if (ui->RadioButton2->isChecked())
        c.position = BlankCheckPosition::Middle;
    else if (ui->RadioButton3->isChecked())
        c.position = BlankCheckPosition::Bottom;
    else
        c.position = BlankCheckPosition::ThreePerPage;
    if (ui->RadioButton6->isChecked())
        c.stubs = BlankCheckStubs::QuickBook;
    else if (ui->RadioButton7->isChecked())
        c.stubs = BlankCheckStubs::Customized;
    else
        c.stubs = BlankCheckStubs::Blank;
    return c;
}

void TprintbulkForm::Button2Click()
{
    if (!dialogs().choosePrinter(this, m_printer.get(), false))
        return;
    // A printer that says now that it takes no jobs costs no check number.
    try {
        ensurePrinterTakesJobs(*m_printer);
    } catch (const PrintFailure &e) {
        throw AppError(e.text() + QStringLiteral("\nNo check number was taken."));
    }
    frReport1->Pages.Clear();
    const CheckFaceRows rows = readCheckFaceRows(DataModule1->currentAccountPath());
    QList<qint32> taken;
    *frReport1 = buildBlankCheckPages(rows, choices(), *DataModule1, &taken);
    if (!frReport1->PrepareReport())
        return;
    try {
        frReport1->PrintPreparedReport(*m_printer, QString(), 1);
    } catch (const PrintFailure &e) {
        // The numbers are taken for good: the person must know which checks do not exist on paper.
        const QString numbers = taken.size() == 1
            ? QStringLiteral("The check number %1 was taken and not printed.").arg(taken.front())
            : QStringLiteral("The check numbers %1 to %2 were taken and not printed.").arg(taken.front()).arg(taken.back());
        throw AppError(e.text() + QLatin1Char('\n') + numbers);
    }
}

void TprintbulkForm::Button1Click()
{
    dialogs().openWebPage(WebPages::orderChecksFrom(QStringLiteral("printbulkcheck")));
}

void TprintbulkForm::RadioButton1Click()
{
    ui->GroupBox1->setEnabled(true);
}

void TprintbulkForm::RadioButton2Click()
{
    ui->GroupBox1->setEnabled(true);
}

void TprintbulkForm::RadioButton3Click()
{
    ui->GroupBox1->setEnabled(true);
}

void TprintbulkForm::RadioButton4Click()
{
    ui->GroupBox1->setEnabled(false);
    ui->RadioButton5->setChecked(true);
}

bool TprintbulkForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        QRadioButton *choice = watched == ui->Label6 ? ui->RadioButton5
            : watched == ui->Label4                  ? ui->RadioButton6
            : watched == ui->Label5                  ? ui->RadioButton7
                                                     : nullptr;
        if (choice) {
            choice->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
