/*
 * Imports checks from a delimited text file in four steps. Button4 reads the chosen file into
 * G_SLT, and LoadFieldInfo splits its first line into the field names offered in each of the
 * eleven mapping boxes. Button5 checks that payee and amount are mapped and runs a test import
 * that numbers checks from a preview of the account's counter. Button6 imports for real into the
 * data module. G_SLT is emptied when the dialog is built and again whenever done closes it.
 */
#include "register/u_importChecks.h"

#include <QDateTime>

#include "components/application.h"
#include "components/desktop.h"
#include "components/dialogs.h"
#include "components/labelfit.h"
#include "store/paths.h"
#include "store/u_dm.h"
#include "ui_u_importChecks.h"

TImportCheckFrm::TImportCheckFrm(QWidget *parent)
    : QDialog(parent)
    , m_ui(new Ui::TImportCheckFrm)
{
    m_ui->setupUi(this);
    growLabelsToText(this);
    setFixedSize(size());
    centerOnDesktop(this);
    connect(m_ui->Button4, &QPushButton::clicked, this, [this] { guarded([this] { Button4Click(); }); });
    connect(m_ui->Button5, &QPushButton::clicked, this, [this] { guarded([this] { Button5Click(); }); });
    connect(m_ui->Button6, &QPushButton::clicked, this, [this] { guarded([this] { Button6Click(); }); });
    connect(m_ui->Button7, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

TImportCheckFrm::~TImportCheckFrm()
{
    delete m_ui;
}

void TImportCheckFrm::FormCreate()
{
    G_SLT = ImportLines();
}

void TImportCheckFrm::FormClose()
{
    G_SLT = ImportLines();
}

void TImportCheckFrm::done(int result)
{
    // accept and reject both end here, so the file's lines are dropped whenever the dialog closes.
    FormClose();
    QDialog::done(result);
}

QList<QComboBox *> TImportCheckFrm::mappingBoxes() const
{
    return {m_ui->cmbPayeeName, m_ui->cmbAmount,   m_ui->cmbCheckNO,  m_ui->cmbCheckDate,
            m_ui->cmbMemo,      m_ui->cmbNote1,    m_ui->cmbNote2,    m_ui->cmbAddress1,
            m_ui->cmbAddress2,  m_ui->cmbAddress3, m_ui->cmbAddress4};
}

ImportMapping TImportCheckFrm::mapping() const
{
    ImportMapping m;
    // Each box's currentIndex is the position of the chosen field in the file's first line; -1
    // means the field is not mapped.
    m.payee = m_ui->cmbPayeeName->currentIndex();
    m.amount = m_ui->cmbAmount->currentIndex();
    m.checkNo = m_ui->cmbCheckNO->currentIndex();
    m.checkDate = m_ui->cmbCheckDate->currentIndex();
    m.memo = m_ui->cmbMemo->currentIndex();
    m.note1 = m_ui->cmbNote1->currentIndex();
    m.note2 = m_ui->cmbNote2->currentIndex();
    m.address[0] = m_ui->cmbAddress1->currentIndex();
    m.address[1] = m_ui->cmbAddress2->currentIndex();
    m.address[2] = m_ui->cmbAddress3->currentIndex();
    m.address[3] = m_ui->cmbAddress4->currentIndex();
    return m;
}

bool TImportCheckFrm::delimiter(QChar *result)
{
    if (importDelimiter(m_ui->cmbDelimiter->currentText(), result))
        return true;
    dialogs().message(QStringLiteral("The delimiter must be one character, or {tab} for the tab character."));
    return false;
}

void TImportCheckFrm::Button4Click()
{
    const QString fileName = dialogs().openFileName(this, QStringLiteral("Select file"), programDir(),
                                                    QStringLiteral("CSV Format(*.csv)"));
    if (fileName.isEmpty())
        return;
    ImportLines lines = readImportFile(fileName);
    // An empty file is refused before the delimiter is checked and before the shown file name or
    // G_SLT changes.
    if (lines.isEmpty()) {
        dialogs().message(QStringLiteral("The file is empty."));
        return;
    }
    QChar d;
    // A bad delimiter also leaves the previous file and its mapping in place.
    if (!delimiter(&d))
        return;
    m_ui->EdtFile->setText(fileName);
    G_SLT = std::move(lines);
    LoadFieldInfo();
}

void TImportCheckFrm::LoadFieldInfo()
{
    for (QComboBox *box : mappingBoxes()) {
        box->setEnabled(true);
        // Every box is enabled, emptied and left without a choice first, so an early return below
        // leaves them all empty instead of holding the previous file's fields.
        box->clear();
        box->setCurrentIndex(-1);
    }
    QChar d;
    if (G_SLT.isEmpty() || !delimiter(&d))
        return;
    QStringList fields;
    // The first line supplies the choices: its fields are the names each box offers, in order, so
    // a box's index is a field position.
    SplitStringCSV(G_SLT, 0, d, fields);
    for (QComboBox *box : mappingBoxes()) {
        box->addItems(fields);
        box->setCurrentIndex(-1);
    }
    // The test run is enabled only once the boxes hold fields.
    m_ui->Button5->setEnabled(true);
}

bool TImportCheckFrm::mappingChecked()
{
    if (m_ui->cmbPayeeName->currentIndex() >= 0 && m_ui->cmbAmount->currentIndex() >= 0)
        return true;
    dialogs().message(QStringLiteral("Please select Payee and Amount field from above."));
    return false;
}

void TImportCheckFrm::Button5Click()
{
    if (!mappingChecked())
        return;
    // The import button is enabled as soon as payee and amount are mapped, before the delimiter is
    // checked.
    m_ui->Button6->setEnabled(true);
    QChar d;
    if (!delimiter(&d))
        return;
    // Counted on from the account's counter, so that the numbers the import would refuse are met.
    CheckNumberPreview numbers(*DataModule1);
    dialogs().message(importResultMessage(
        testImportRecords(G_SLT, m_ui->SpinEdit1->value(), d, mapping(), [&numbers] { return numbers.next(); })));
}

void TImportCheckFrm::Button6Click()
{
    if (!mappingChecked())
        return;
    QChar d;
    if (!delimiter(&d))
        return;
    // One timestamp is passed for the whole import.
    const ImportCounts counts =
        importRecords(*DataModule1, G_SLT, m_ui->SpinEdit1->value(), d, mapping(), QDateTime::currentDateTime());
    dialogs().message(importResultMessage(counts));
}
