/*
 * Runs the check setup dialog for the open account. The constructor builds the form at a fixed
 * size, gives the symbol labels and the preview their MICR fonts, wires each edit and button to a
 * handler run through guarded, and ends in FormCreate, which fills the fields from the account's
 * check setup when it loads. Each change to the check, routing or account number rebuilds the MICR
 * preview. BtnUpdateClick checks those numbers, gathers every field into a TchkSetupData, saves it
 * and closes; Button1Click shows an alignment page sized to the default printer's paper.
 */
#include "layout/u_chksetup.h"

#include <limits>
#include <utility>

#include <QMouseEvent>
#include <QPageSize>
#include <QPrinterInfo>
#include <QStyle>

#include "components/application.h"
#include "components/decimalbox.h"
#include "components/desktop.h"
#include "components/dialogs.h"
#include "components/labelfit.h"
#include "components/micrfont.h"
#include "components/webpages.h"
#include "layout/alignmentpage.h"
#include "layout/checksetup.h"
#include "store/u_dm.h"
#include "ui_u_chksetup.h"

namespace {

// Set in pixels, not points, so the glyph size does not follow the screen's dots per inch.
QFont micrFont(int pixelSize)
{
    QFont font(micrFontFamily());
    font.setPixelSize(pixelSize);
    return font;
}

// The default printer's paper, or US Letter without a printer.
TfrReport alignmentReportOnPrinterPaper()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        return checkAlignmentReport();
    const QPageSize size = printer.defaultPageSize();
    // Letter, Legal and A4 map to their own papers; any other size, if valid, becomes a custom
    // paper.
    switch (size.id()) {
    case QPageSize::Letter:
        return checkAlignmentReport(TfrPaper::Letter);
    case QPageSize::Legal:
        return checkAlignmentReport(TfrPaper::Legal);
    case QPageSize::A4:
        return checkAlignmentReport(TfrPaper::A4);
    default:
        break;
    }
    if (!size.isValid())
        return checkAlignmentReport();
    // The shorter side becomes the width, so a landscape default still gives a portrait page: 792
    // by 612 points becomes 612 by 792.
    const QSizeF points = size.size(QPageSize::Point);
    return checkAlignmentReport(TfrPaper::Custom, qMin(points.width(), points.height()),
                                qMax(points.width(), points.height()));
}

} // namespace

TchkSetupFrm::TchkSetupFrm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::TchkSetupFrm>())
    , frReport1(std::make_unique<TfrReport>())
{
    ui->setupUi(this);
    // Fixed at the size the form was built with, so the window cannot be resized.
    setFixedSize(size());

    // Free text of any length, as the bank row holds it.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        edit->setMaxLength(std::numeric_limits<int>::max());
    for (QDoubleSpinBox *spin : {ui->fseoffL, ui->fseOffR, ui->fseOffUp, ui->fseOffD})
        makeDecimalBox(spin);
    // The check position is taken as typed: no completion into a list entry.
    ui->ComboBox1->setCompleter(nullptr);

    for (QLabel *symbol : {ui->Label14, ui->Label16, ui->Label18, ui->Label20})
        symbol->setFont(micrFont(18));
    for (QLabel *transit : {ui->Label21, ui->Label24})
        transit->setFont(micrFont(16));
    // Once the MICR symbols have their font; the preview keeps its fixed box.
    growLabelsToText(this);
    ui->lblPreview->setFont(micrFont(11));
    ui->lblPreview->setFixedSize(ui->lblPreview->size());
    ui->lblPreview->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Indented 4 pixels so the first symbol stands off the yellow edge.
    ui->lblPreview->setIndent(4);
    QPalette yellow = ui->lblPreview->palette();
    yellow.setColor(QPalette::Window, Qt::yellow);
    yellow.setColor(QPalette::WindowText, Qt::black);
    ui->lblPreview->setPalette(yellow);
    // A QLabel paints its Window colour only with autoFillBackground on, so without it the yellow
    // would not show.
    ui->lblPreview->setAutoFillBackground(true);

    ui->Image1->setPixmap(QPixmap(QStringLiteral(":/pictures/micrline.png")));
    const QIcon hint = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    for (QLabel *icon : {ui->Image2, ui->Image3}) {
        icon->setPixmap(hint.pixmap(icon->size()));
        icon->setCursor(Qt::PointingHandCursor);
        // QLabel has no click signal, so clicks on these two labels reach their handlers through
        // eventFilter.
        icon->installEventFilter(this);
    }

    // Connects a signal to a handler without arguments, run inside guarded; anything the signal
    // carries, such as the new text, is dropped.
    auto on = [this](auto *sender, auto signal, void (TchkSetupFrm::*handler)()) {
        connect(sender, signal, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    on(ui->EdtRoutNO, &QLineEdit::textChanged, &TchkSetupFrm::EdtRoutNOChange);
    on(ui->EdtBankAccount, &QLineEdit::textChanged, &TchkSetupFrm::EdtBankAccountChange);
    on(ui->edtChekNo, &QLineEdit::textChanged, &TchkSetupFrm::edtChekNoChange);
    on(ui->SpeedButton1, &QToolButton::clicked, &TchkSetupFrm::SpeedButton1Click);
    on(ui->SpeedButton2, &QToolButton::clicked, &TchkSetupFrm::SpeedButton2Click);
    on(ui->BtnUpdate, &QPushButton::clicked, &TchkSetupFrm::BtnUpdateClick);
    on(ui->BtnHelp, &QPushButton::clicked, &TchkSetupFrm::BtnHelpClick);
    on(ui->Button1, &QPushButton::clicked, &TchkSetupFrm::Button1Click);

    centerOnDesktop(this);
    // Runs after the connections, so the numbers FormCreate puts in the edits also rebuild the
    // preview through their textChanged handlers.
    FormCreate();
}

TchkSetupFrm::~TchkSetupFrm()
{
    // The child widgets are destroyed by the QDialog base after this destructor has run, when this
    // object's own part is already gone, so the filters are removed here first.
    ui->Image2->removeEventFilter(this);
    ui->Image3->removeEventFilter(this);
}

bool TchkSetupFrm::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release counts as a click; the event still goes on to the default
    // handling.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == ui->Image2)
            guarded([this] { Image2Click(); });
        else if (watched == ui->Image3)
            guarded([this] { Image3Click(); });
    }
    return QDialog::eventFilter(watched, event);
}

void TchkSetupFrm::FormCreate()
{
    ui->Label1->setText(QStringLiteral("Check Setup(") + DataModule1->CurrentAccount + QLatin1Char(')'));

    TchkSetupData data;
    // When no setup loads, the fields keep the values the form was built with and only the preview
    // is filled.
    if (loadCheckSetup(DataModule1->currentAccountPath(), data)) {
        ui->EdtBankName->setText(data.BankName);
        ui->EdtBankInfo1->setText(data.BankInfo1);
        ui->EdtBankInfo2->setText(data.BankInfo2);
        ui->EdtBankInfo3->setText(data.BankInfo3);
        ui->EdtTranCode->setText(data.TransitCode);
        ui->EdtRoutNO->setText(data.BankRouteNo);
        ui->EdtBankAccount->setText(data.BankAccountNo);
        ui->edtChekNo->setText(data.CurrentCheckNo);
        ui->EdtSignPath->setText(data.Signature);
        ui->EdtLogoPath->setText(data.Logo);
        ui->EdtCompInfo1->setText(data.Company1);
        ui->EdtCompInfo2->setText(data.Company2);
        ui->EdtCompInfo3->setText(data.Company3);
        ui->EdtCompInfo4->setText(data.Company4);
        ui->fseoffL->setValue(data.OffsetLeft);
        ui->fseOffR->setValue(data.OffsetRight);
        ui->fseOffUp->setValue(data.OffsetUp);
        ui->fseOffD->setValue(data.OffsetDown);
        ui->ComboBox1->setEditText(data.ExField1);
        ui->CheckBox1->setChecked(data.BlankBankStock);
    }
    showMicrPreview();
}

void TchkSetupFrm::showMicrPreview()
{
    ui->lblPreview->setText(
        TDataModule1::MakeMicrLine(ui->edtChekNo->text(), ui->EdtRoutNO->text(), ui->EdtBankAccount->text()));
}

void TchkSetupFrm::EdtRoutNOChange()
{
    showMicrPreview();
}

void TchkSetupFrm::EdtBankAccountChange()
{
    showMicrPreview();
}

void TchkSetupFrm::edtChekNoChange()
{
    showMicrPreview();
}

void TchkSetupFrm::choosePicturePath(QLineEdit *edit)
{
    // An empty file name leaves the path as it was.
    const QString file = dialogs().openFileName(this, QString(), QString(), QString());
    if (!file.isEmpty())
        edit->setText(file);
}

void TchkSetupFrm::SpeedButton1Click()
{
    choosePicturePath(ui->EdtSignPath);
}

void TchkSetupFrm::SpeedButton2Click()
{
    choosePicturePath(ui->EdtLogoPath);
}

void TchkSetupFrm::Image2Click()
{
    dialogs().message(QStringLiteral("If you do not need these images, you can clear this text box with DELETE key. "
                                     "you can only use image file(.bmp,.jpg,.gif) for the logo and signature"));
}

void TchkSetupFrm::Image3Click()
{
    // Both information icons show the same message.
    Image2Click();
}

void TchkSetupFrm::BtnUpdateClick()
{
    // Every new check takes its number from here: a text that is no number would make each of
    // them fail to save.
    if (!isCheckNumber(ui->edtChekNo->text())) {
        dialogs().message(QStringLiteral("Current Check No must be a whole number from 0 to 2147483647."));
        ui->edtChekNo->setFocus();
        ui->edtChekNo->selectAll();
        return;
    }
    // A number the MICR line cannot print would print in another font, which a bank's reader
    // cannot read.
    for (const auto &[edit, field] : {std::pair{ui->EdtRoutNO, QStringLiteral("Routing Number")},
                                      std::pair{ui->EdtBankAccount, QStringLiteral("Bank Account")}}) {
        int place = -1;
        // An empty refusal means the number is accepted; otherwise place gives the position of the
        // character to select.
        const QString refusal = micrRefusal(field, edit->text(), &place);
        if (!refusal.isEmpty()) {
            dialogs().message(refusal);
            edit->setFocus();
            // A character outside the basic plane takes two UTF-16 code units, so both are
            // selected to mark the whole character.
            edit->setSelection(place, edit->text().at(place).isHighSurrogate() ? 2 : 1);
            return;
        }
    }
    // A value being typed into an offset box counts as typed.
    for (QDoubleSpinBox *spin : {ui->fseoffL, ui->fseOffR, ui->fseOffUp, ui->fseOffD})
        spin->interpretText();

    TchkSetupData data;
    data.BankName = ui->EdtBankName->text();
    data.BankInfo1 = ui->EdtBankInfo1->text();
    data.BankInfo2 = ui->EdtBankInfo2->text();
    data.BankInfo3 = ui->EdtBankInfo3->text();
    data.TransitCode = ui->EdtTranCode->text();
    data.BankRouteNo = ui->EdtRoutNO->text();
    data.BankAccountNo = ui->EdtBankAccount->text();
    data.CurrentCheckNo = ui->edtChekNo->text();
    data.Signature = ui->EdtSignPath->text();
    data.Logo = ui->EdtLogoPath->text();
    data.Company1 = ui->EdtCompInfo1->text();
    data.Company2 = ui->EdtCompInfo2->text();
    data.Company3 = ui->EdtCompInfo3->text();
    data.Company4 = ui->EdtCompInfo4->text();
    data.OffsetLeft = ui->fseoffL->value();
    data.OffsetRight = ui->fseOffR->value();
    data.OffsetUp = ui->fseOffUp->value();
    data.OffsetDown = ui->fseOffD->value();
    // The combo box is editable, so currentText gives the text as typed, not only a list entry.
    data.ExField1 = ui->ComboBox1->currentText();
    data.BlankBankStock = ui->CheckBox1->isChecked();

    // A failure leaves the window open with everything typed, so nothing is lost.
    saveCheckSetup(DataModule1->currentAccountPath(), data);
    dialogs().message(QStringLiteral("Database updated."));
    // Closes through reject after a save, the same result the close box gives.
    reject();
}

void TchkSetupFrm::BtnHelpClick()
{
    dialogs().openWebPage(WebPages::faq());
}

void TchkSetupFrm::Button1Click()
{
    *frReport1 = alignmentReportOnPrinterPaper();
    frReport1->ShowReport(this);
}
