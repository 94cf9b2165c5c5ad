#include "register/u_newMisc.h"

#include <cmath>
#include <limits>

#include <QDate>
#include <QDateTime>
#include <QKeyEvent>
#include <QPixmap>
#include <QRegularExpression>
#include <QValidator>
#include <QStyle>

#include "components/application.h"
#include "components/calendaronly.h"
#include "components/convert.h"
#include "components/dataset/sqlite.h"
#include "components/desktop.h"
#include "components/labelfit.h"
#include "components/dialogs.h"
#include "components/micrfont.h"
#include "register/categorybox.h"
#include "register/digittoen.h"
#include "register/u_category.h"
#include "store/paths.h"
#include "store/u_dm.h"
#include "ui_u_newMisc.h"

namespace {

QString twoDecimals(double v)
{
    return QString::asprintf("%.2f", v);
}

// The date of the check being edited. The dialog reads year, month and day as numbers straight
// from the stored text and names the part that is not one, before the shared reading.
QDate editedCheckDate(const QString &stored)
{
    QString digits = stored;
    digits.remove(QLatin1Char('-'));
    for (const QString &part : {digits.left(4), digits.mid(4, 2), digits.right(2)})
        textToInt(part);
    return TDataModule1::storedCheckDate(stored);
}

// One digit short of the range of the amount in words: the key filter's limit, and the limit of
// text that reaches the amount box otherwise.
constexpr double kAmountKeyLimit = 9999999.99;

// The amount box's text as the key filter reads it: an emptied box, or one holding only the
// point, is an amount still being typed and counts as 0. It runs inside the box's input check,
// so it never raises: digits too many for a number, or no number at all, are past any limit.
double typedAmount(const QString &text)
{
    if (text.isEmpty() || text == QLatin1String("."))
        return 0;
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) ? v : std::numeric_limits<double>::infinity();
}

// Digits with at most one point, and no more than the key filter's limit unless a typed key is
// going in: the filter lets the last key of an amount pass the limit and resets it at the next.
class AmountValidator : public QValidator
{
public:
    AmountValidator(const bool *typedKey, QObject *parent)
        : QValidator(parent)
        , m_typedKey(typedKey)
    {
    }

    State validate(QString &input, int &) const override
    {
        static const QRegularExpression amount(
            QRegularExpression::anchoredPattern(QStringLiteral("[0-9]*\\.?[0-9]*")));
        if (!amount.match(input).hasMatch())
            return Invalid;
        if (!*m_typedKey && typedAmount(input) > kAmountKeyLimit)
            return Invalid;
        return Acceptable;
    }

private:
    const bool *m_typedKey;
};

// The check's one-line boxes take a pasted or dropped line break as a blank: a break kept in the
// text would print as a line of its own, over the items below it on the check.
class OneLineValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        // The cursor stays after what stood before it.
        pos = int(joinedLines(input.left(pos)).size());
        input = joinedLines(input);
        return Acceptable;
    }
};

// Keys that type a character into a line edit; the rest (moving, deleting, Tab, Escape,
// shortcuts) are not the amount filter's business.
bool typesCharacter(const QKeyEvent *event)
{
    if (event->text().size() != 1)
        return false;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
        return false;
    default:
        break;
    }
    const QChar c = event->text().at(0);
    return c.isPrint() || c == QChar(8) || c == QChar(13);
}

} // namespace

TNewMiscFrm::TNewMiscFrm(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TNewMiscFrm>())
{
    ui->setupUi(this);
    growLabelsToText(this);
    centerOnDesktop(this);
    setFixedSize(size());
    ui->CmbPay->setCompleter(nullptr);
    ui->cmbGategory->setCompleter(nullptr);
    ui->Image1->setPixmap(style()->standardPixmap(QStyle::SP_MessageBoxInformation));

    // Typed keys go through the amount filter; pasted or composed text must hold nothing an
    // amount typed there could not, and stays within the same limit.
    ui->EdtAmount->setValidator(new AmountValidator(&m_typedKey, ui->EdtAmount));
    ui->EdtAmount->installEventFilter(this);
    for (QLineEdit *line : {ui->EdtPayeeName, ui->EdtPayAddr1, ui->EdtPayAddr2, ui->EdtPayAddr3, ui->EdtMemo,
                            ui->EdtNote1, ui->EdtNote2})
        line->setValidator(new OneLineValidator(line));
    ui->CmbPay->setValidator(new OneLineValidator(ui->CmbPay));
    ui->Image1->installEventFilter(this);
    makeCalendarOnly(ui->DateEdit1);

    connect(ui->BtnSave, &QPushButton::clicked, this, [this] { guarded([this] { BtnSaveClick(); }); });
    connect(ui->btnEdit, &QPushButton::clicked, this, [this] { guarded([this] { btnEditClick(); }); });
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::reject);

    guarded([this] { FormCreate(); });
}

TNewMiscFrm::~TNewMiscFrm()
{
    // The controls are deleted after this object; their last focus change must not reach it.
    ui->EdtAmount->removeEventFilter(this);
    ui->Image1->removeEventFilter(this);
}

void TNewMiscFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    const bool shown = guarded([this] { FormShow(); });
    // A check that could not be read whole is not edited: the error said why, and the dialog
    // closes before Save could write blanks or today's date over the check.
    if (!shown && EntryMode != NewCheck && m_editRowId < 0) {
        m_notEditable = true;
        ui->BtnSave->setEnabled(false);
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    }
}

bool TNewMiscFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->EdtAmount) {
        if (event->type() == QEvent::KeyPress) {
            const auto *keyEvent = static_cast<QKeyEvent *>(event);
            if (typesCharacter(keyEvent)) {
                QChar key = keyEvent->text().at(0);
                // A key the filter let through still reaches the box after a conversion error,
                // so that an emptied box can be typed into again.
                guarded([&] { EdtAmountKeyPress(key); });
                if (key.isNull())
                    return true;
                // The key goes in now, past the limit that holds for any other text.
                m_typedKey = true;
                static_cast<QObject *>(ui->EdtAmount)->event(event);
                m_typedKey = false;
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving the box for another control, not for another window or a popup menu.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                guarded([this] { EdtAmountExit(); });
        }
    } else if (watched == ui->Image1) {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            guarded([this] { Image1Click(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TNewMiscFrm::FormCreate()
{
    QFont micr = ui->EdtMICR->font();
    micr.setFamily(micrFontFamily());
    ui->EdtMICR->setFont(micr);

    SqliteConnection db(DataModule1->currentAccountPath());
    SqliteQuery q = db.query(QStringLiteral("select * from T100"));
    const bool hasRow = q.next();
    auto field = [&](const char *name) { return hasRow ? q.text(QLatin1String(name)) : QString(); };

    ui->DateEdit1->setDate(QDate::currentDate());
    const QLatin1Char lineBreak('\n');
    ui->lblBankInfo->setText(field("BankName") + lineBreak + field("BankInfo1") + lineBreak
                             + field("BankInfo2") + lineBreak + field("BankInfo3"));
    ui->lblTransitCode->setText(field("TransitCode"));
    ui->lblNoText->setText(field("CurrentCheckNo"));
    ui->lblCompInfo->setText(field("Company1") + lineBreak + field("Company2") + lineBreak
                             + field("Company3") + lineBreak + field("Company4"));

    const QString signature = pictureFilePath(field("Signature"));
    if (TDataModule1::IsPicFile(signature))
        ui->imgSignare->setPixmap(QPixmap(signature));

    const QString number = ui->lblNoText->text();
    const QString route = field("BankRouteNo");
    const QString account = field("BankAccountNo");
    ui->EdtMICR->setText(TDataModule1::MakeMicrLine(number, route, account));
    // The account's own texts may need more room than the form gives them.
    growLabelsToText(this);
}

void TNewMiscFrm::FormShow()
{
    GetGategoryData();
    GetPayList();
    if (EntryMode != NewCheck)
        GetEditData();
    const QString amount = ui->EdtAmount->text();
    if (!amount.isEmpty())
        ui->lblUpperAmount->setText(DigitToEn(amount, false, DigitToEnZero::EntryDialog));
    growLabelsToText(this);
}

void TNewMiscFrm::GetPayList()
{
    QComboBox *box = ui->CmbPay;
    box->clear();
    box->addItem(QString());
    SqliteConnection db(DataModule1->currentAccountPath());
    SqliteQuery q = db.query(QStringLiteral("select distinct Payee from T104 order by Payee collate nocase, Payee"));
    while (q.next())
        box->addItem(q.text(0));
    box->setCurrentIndex(0);
}

void TNewMiscFrm::GetEditData()
{
    SqliteConnection db(DataModule1->currentAccountPath());
    SqliteQuery q = db.query(QStringLiteral("select rowid as EntryRowId, * from T104 where CheckNo=?1"),
                             {EditCheckNo});
    if (!q.next())
        return;

    // Every value is read before any box changes, so that a check is shown whole or not at all.
    const QString checkNo = q.text(QStringLiteral("CheckNo"));
    const QString category = q.text(QStringLiteral("ExField2"));
    const int categoryIndex = category.isEmpty()
        ? 0
        : convertStored([&] { return textToInt(category); }, checkValuePlace(checkNo, "ExField2"));
    const double amount
        = convertStored([&] { return q.real(QStringLiteral("Amount")); }, checkValuePlace(checkNo, "Amount"));
    QDate date;
    if (EntryMode == EditCheck)
        date = convertStored([&] { return editedCheckDate(q.text(QStringLiteral("CheckDate"))); },
                             checkValuePlace(checkNo, "CheckDate"));

    m_editRowId = q.integer(QStringLiteral("EntryRowId"));
    m_editCheckId = q.value(QStringLiteral("CheckID"));
    m_editCheckNo = q.value(QStringLiteral("CheckNo"));

    ui->EdtPayeeName->setText(q.text(QStringLiteral("PayeeAddress1")));
    ui->EdtPayAddr1->setText(q.text(QStringLiteral("PayeeAddress2")));
    ui->EdtPayAddr2->setText(q.text(QStringLiteral("PayeeAddress3")));
    ui->EdtPayAddr3->setText(q.text(QStringLiteral("PayeeAddress4")));
    // The limit is for typing; a longer stored memo is shown whole so that Save keeps it.
    const QString memo = q.text(QStringLiteral("Memo"));
    ui->EdtMemo->setMaxLength(qMax(50, int(memo.size())));
    ui->EdtMemo->setText(memo);
    ui->CmbPay->setEditText(q.text(QStringLiteral("Payee")));
    ui->EdtNote1->setText(q.text(QStringLiteral("Note1")));
    ui->EdtNote2->setText(q.text(QStringLiteral("Note2")));

    if (EntryMode == DuplicateCheck)
        ui->lblNoText->setText(DataModule1->CurrentCheckNoText);
    else
        ui->lblNoText->setText(checkNo);

    ui->cmbGategory->setCurrentIndex(categoryIndex);

    ui->EdtAmount->setText(twoDecimals(amount));

    const QString number = ui->lblNoText->text();
    ui->EdtMICR->setText(
        TDataModule1::MakeMicrLine(number, DataModule1->BankRouteNoText, DataModule1->BankAccountNoText));

    if (EntryMode == EditCheck)
        ui->DateEdit1->setDate(date);
}

void TNewMiscFrm::GetGategoryData()
{
    fillCategoryBox(ui->cmbGategory, QStringLiteral("Unspecified"));
}

void TNewMiscFrm::EdtAmountKeyPress(QChar &key)
{
    const bool allowed = key == QChar(8) || key == QChar(13) || key == QLatin1Char('.')
        || (key >= QLatin1Char('0') && key <= QLatin1Char('9'));
    if (!allowed)
        key = QChar();
    const QString text = ui->EdtAmount->text();
    if (key == QLatin1Char('.') && text.contains(QLatin1Char('.')))
        key = QChar();
    // An amount above the limit typed by its last key is caught by the next one.
    if (typedAmount(text) > kAmountKeyLimit) {
        ui->EdtAmount->setText(QStringLiteral("0.00"));
        // The key that follows starts a new amount.
        ui->EdtAmount->selectAll();
    }
}

void TNewMiscFrm::EdtAmountExit()
{
    // An amount not typed yet is left for Save to refuse, rather than met with an error box
    // on the way to another control.
    const QString typed = ui->EdtAmount->text();
    if (typed.isEmpty() || typed == QLatin1String(".")) {
        ui->lblUpperAmount->setText(DigitToEn(twoDecimals(0), false, DigitToEnZero::EntryDialog));
        return;
    }
    const QString text = twoDecimals(textToFloat(typed));
    ui->EdtAmount->setText(text);
    ui->lblUpperAmount->setText(DigitToEn(text, false, DigitToEnZero::EntryDialog));
    growLabelsToText(this);
}

void TNewMiscFrm::Image1Click()
{
    dialogs().message(QStringLiteral(
        "If you want to reset check number, please go to top menu'settings -> check setup -> current check No'."));
}

int TNewMiscFrm::categoryPosition() const
{
    const QComboBox *box = ui->cmbGategory;
    const int i = box->currentIndex();
    if (i >= 0 && box->currentText() == box->itemText(i))
        return i;
    // A category's name typed in full picks it as the list would; any other text picks none.
    return box->findText(box->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

QString TNewMiscFrm::amountRefusal() const
{
    const QString text = ui->EdtAmount->text();
    if (text.isEmpty())
        return QStringLiteral("Amount is blank!");
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return QStringLiteral("\"%1\" is an invalid float").arg(text);
    // The list, the check face and printing all read the amount with two decimals in words.
    try {
        DigitToEn(twoDecimals(v), false, DigitToEnZero::EntryDialog);
    } catch (const AppError &e) {
        return e.text();
    }
    return QString();
}

void TNewMiscFrm::BtnSaveClick()
{
    if (m_notEditable)
        return;
    if (ui->CmbPay->currentText().trimmed().isEmpty()) {
        dialogs().message(QStringLiteral("Pay is blank!"));
        return;
    }
    // An amount that no reader of the check could show is not written.
    if (const QString refusal = amountRefusal(); !refusal.isEmpty()) {
        dialogs().message(refusal);
        return;
    }
    ui->BtnSave->setEnabled(false);

    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QString date = ui->DateEdit1->date().toString(QStringLiteral("yyyyMMdd"));
    // Every value is bound as text; the columns' affinities store them as the account expects
    // (the amount as a number, the category position as text).
    const QVariantList values = {
        ui->CmbPay->currentText(),   ui->EdtAmount->text(),     ui->EdtMemo->text(),
        ui->EdtNote1->text(),        ui->EdtNote2->text(),      stamp,
        ui->EdtPayeeName->text(),    ui->EdtPayAddr1->text(),   ui->EdtPayAddr2->text(),
        ui->EdtPayAddr3->text(),     QString::number(categoryPosition()), date,
    };

    if (EntryMode == EditCheck) {
        SqliteConnection db(DataModule1->currentAccountPath());
        QVariantList params = values;
        params << ui->lblNoText->text() << m_editRowId << m_editCheckId << m_editCheckNo;
        // Only the check the dialog loaded is rewritten, not every check that shares its number,
        // nor a check that took its row after another copy of the program deleted it.
        db.exec(QStringLiteral("update T104 set Payee=?1,Amount=?2,Memo=?3,Note1=?4,Note2=?5,AddDate=?6,"
                               "PayeeAddress1=?7,PayeeAddress2=?8,PayeeAddress3=?9,PayeeAddress4=?10,"
                               "ExField2=?11,CheckDate=?12,CheckNo=?13,checked=0 "
                               "where rowid=?14 and CheckID is ?15 and CheckNo is ?16"),
                params);
        if (db.changes() == 0) {
            if (m_editRowId < 0)
                throw AppError(QStringLiteral("Check No. %1 was not found; nothing was saved.").arg(EditCheckNo));
            throw AppError(
                QStringLiteral("Check No. %1 was changed or deleted elsewhere; nothing was saved.").arg(EditCheckNo));
        }
    } else {
        QString checkId;
        {
            SqliteConnection db(DataModule1->currentAccountPath());
            SqliteQuery q = db.query(QStringLiteral("select max(CheckID)+1 as CheckID from T104"));
            if (q.next())
                checkId = q.text(QStringLiteral("CheckID"));
        }
        if (checkId.isEmpty())
            checkId = QStringLiteral("1");
        const qint32 checkNo = DataModule1->FetchMaxCheckNo();

        SqliteConnection db(DataModule1->currentAccountPath());
        QVariantList params = values;
        params << checkId << QString::number(checkNo);
        db.exec(QStringLiteral("insert into T104 (Payee,Amount,Memo,Note1,Note2,AddDate,PayeeAddress1,"
                               "PayeeAddress2,PayeeAddress3,PayeeAddress4,ExField2,CheckDate,CheckID,"
                               "CheckNo,checked) values(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,0)"),
                params);
    }
    dialogs().message(QStringLiteral("The database is saved!"));
}

void TNewMiscFrm::btnEditClick()
{
    TCategoryFrm categories(this);
    if (dialogs().exec(&categories) == QDialog::Rejected)
        GetGategoryData();
}
