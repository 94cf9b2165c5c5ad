/*
 * Exports the checks of a chosen date range of the open account to a CSV file. The dialog opens on
 * the range from the first of this month to today. Button1 builds the CheckExport from the account
 * and both dates, then asks for a file and writes to it; Button2 cancels.
 */
#include "register/u_export.h"

#include <QFileInfo>

#include "components/application.h"
#include "components/calendaronly.h"
#include "components/desktop.h"
#include "components/dialogs.h"
#include "components/labelfit.h"
#include "register/csvexport.h"
#include "store/paths.h"
#include "store/u_dm.h"
#include "ui_u_export.h"

QDate StartOfTheMonth(const QDate &date)
{
    // For example, day 17 of a month gives day 1 of the same month and year.
    return QDate(date.year(), date.month(), 1);
}

QString suggestedExportFile(const QDate &day)
{
    return QStringLiteral("Quorvin") + day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".csv");
}

TExportFrm::TExportFrm(QWidget *parent)
    : QDialog(parent)
    , m_ui(new Ui::TExportFrm)
{
    m_ui->setupUi(this);
    growLabelsToText(this);
    setFixedSize(size());
    centerOnDesktop(this);
    makeCalendarPopup(m_ui->DateEdit1);
    makeCalendarPopup(m_ui->DateEdit2);
    connect(m_ui->Button1, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(); }); });
    connect(m_ui->Button2, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

TExportFrm::~TExportFrm()
{
    delete m_ui;
}

void TExportFrm::FormCreate()
{
    const QDate today = QDate::currentDate();
    setRange(StartOfTheMonth(today), today);
}

void TExportFrm::setRange(const QDate &from, const QDate &to)
{
    m_ui->DateEdit1->setDate(from);
    m_ui->DateEdit2->setDate(to);
}

void TExportFrm::Button1Click()
{
    // The query runs before the save dialog, so that a database error comes before any question.
    CheckExport exporter(DataModule1->currentAccountPath(), m_ui->DateEdit1->date(), m_ui->DateEdit2->date());
    const QString fileName = dialogs().saveFileNameAsking(
        this, QStringLiteral("Save As"), programDir() + QLatin1Char('/') + suggestedExportFile(QDate::currentDate()),
        QStringLiteral("CSV Format (*.csv)"), nullptr, [](const QString &name, const QString &) -> QString {
            // A name with no suffix gets .csv added; a name with any other suffix is kept as
            // typed.
            return QFileInfo(name).suffix().isEmpty() ? name + QStringLiteral(".csv") : name;
        });
    if (fileName.isEmpty())
        return;
    // Cancelling the save dialog returns before this line, so rows are written only once a file is
    // named.
    exporter.saveTo(fileName);
    dialogs().message(QStringLiteral("Successfully export data to:") + fileName);
}
