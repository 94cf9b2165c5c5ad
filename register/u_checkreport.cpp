/*
 * Shows the checks picked by a date range, a payee text and a category in a read-only grid, and
 * previews them as report pages. CheckReportGrid is a table model over the dialog's
 * Sqlite3Dataset. It holds a reference rather than rows and maps its five fixed columns to dataset
 * columns by field name after every reload. openQuery closes, sets up and reopens the dataset
 * between beginReload and endReload, so the grid is reset around each change. FormCreate lists the
 * last month on construction, FormShow fills the category box on each show the program makes, and
 * Print reruns the query before building pages from the same dataset.
 */
#include "register/u_checkreport.h"

#include <utility>

#include <QAbstractTableModel>
#include <QDate>
#include <QHeaderView>
#include <QShowEvent>

#include "components/application.h"
#include "components/calendaronly.h"
#include "components/desktop.h"
#include "components/labelfit.h"
#include "register/categorybox.h"
#include "store/u_dm.h"
#include "ui_u_checkreport.h"

// The grid's columns over the rows of the report's dataset.
class CheckReportGrid : public QAbstractTableModel
{
public:
    // Holds only a reference to the dataset; every call reads rows straight from it.
    CheckReportGrid(const Sqlite3Dataset &dataset, QObject *parent)
        : QAbstractTableModel(parent), m_dataset(dataset)
    {
    }

    // One grid column: its title, the dataset field it shows, its starting width in pixels and its
    // cell alignment.
    struct Column
    {
        const char *title;
        const char *field;
        int width;
        Qt::Alignment alignment;
    };
    static const Column kColumns[5];
    // The column whose values go through CheckReport::gridAmountText instead of the dataset's
    // display text.
    enum { AmountColumn = 3 };

    // Around every change of the dataset's rows.
    void beginReload() { beginResetModel(); }
    // Looks up each column's dataset index by name once the reload is done, so the grid follows
    // whatever fields the reopened dataset has. A closed dataset or a missing field gives -1,
    // which data shows as an empty cell.
    void endReload()
    {
        for (int i = 0; i < 5; ++i)
            m_datasetColumn[i] = m_dataset.isOpen() ? m_dataset.columnIndex(QLatin1String(kColumns[i].field)) : -1;
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A closed dataset has no rows, so a query that failed shows an empty grid.
        return parent.isValid() || !m_dataset.isOpen() ? 0 : m_dataset.rowCount();
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 5; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // Invalid indexes and rows past the dataset's count give no data.
        if (!index.isValid() || index.row() >= rowCount())
            return QVariant();
        if (role == Qt::TextAlignmentRole)
            return int(kColumns[index.column()].alignment);
        if (role != Qt::DisplayRole)
            return QVariant();
        const int c = m_datasetColumn[index.column()];
        if (c < 0)
            return QString();
        // For example, column 3, Amount, is formatted from the raw value by
        // CheckReport::gridAmountText; the other four columns show the dataset's display text.
        if (index.column() == AmountColumn)
            return CheckReport::gridAmountText(m_dataset.value(index.row(), c));
        return m_dataset.displayText(index.row(), c);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 5)
            return QString::fromLatin1(kColumns[section].title);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // Cells can be selected but never edited.
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    const Sqlite3Dataset &m_dataset;
    // Filled by endReload: -1 until the first reload, and -1 for every field the open dataset
    // lacks.
    int m_datasetColumn[5] = {-1, -1, -1, -1, -1};
};

// Numbers to the right, as a grid shows numeric fields; the date centred.
const CheckReportGrid::Column CheckReportGrid::kColumns[5] = {
    {"Check#", "CheckNo", 60, Qt::AlignRight | Qt::AlignVCenter},
    {"Check Date", "CheckDate", 100, Qt::AlignCenter},
    {"Payee", "Payee", 160, Qt::AlignLeft | Qt::AlignVCenter},
    {"Amount", "Amount", 90, Qt::AlignRight | Qt::AlignVCenter},
    {"Memo", "Memo", 180, Qt::AlignLeft | Qt::AlignVCenter},
};

TcheckReportFrm::TcheckReportFrm(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TcheckReportFrm>())
    , Datasource1(nullptr)
{
    ui->setupUi(this);
    growLabelsToText(this);
    centerOnDesktop(this);
    makeCalendarPopup(ui->DateEdit1);
    makeCalendarPopup(ui->DateEdit2);
    // Typed text is not completed to an item's name, so categoryPosition matches exactly what was
    // typed.
    ui->ComboBox1->setCompleter(nullptr);
    // The preview offers only zoom and print.
    frReport1.previewButtons = TfrReport::PreviewZoom | TfrReport::PreviewPrint;
    datasetQuery.setFields(CheckReport::fields());

    Datasource1 = new CheckReportGrid(datasetQuery, this);
    ui->DBGrid1->setModel(Datasource1);
    // Fixed 20-pixel rows with no row headers.
    QHeaderView *rows = ui->DBGrid1->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(20);
    rows->setDefaultSectionSize(20);
    rows->hide();

    connect(ui->btnDisplay, &QPushButton::clicked, this, [this] { guarded([this] { btnDisplayClick(); }); });
    connect(ui->btnPrint, &QPushButton::clicked, this, [this] { guarded([this] { btnPrintClick(); }); });

    guarded([this] { FormCreate(); });
}

TcheckReportFrm::~TcheckReportFrm() = default;

void TcheckReportFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show the program starts runs FormShow; a show from the window system does not refill
    // the category box.
    if (!event->spontaneous())
        guarded([this] { FormShow(); });
}

void TcheckReportFrm::FormCreate()
{
    const QDate today = QDate::currentDate();
    ui->DateEdit1->setDate(today.addMonths(-1));
    ui->DateEdit2->setDate(today);
    QHeaderView *titles = ui->DBGrid1->horizontalHeader();
    for (int i = 0; i < 5; ++i)
        titles->resizeSection(i, CheckReportGrid::kColumns[i].width);

    // Only the dates are set here; payee and category keep the Selection's defaults for the first
    // listing.
    CheckReport::Selection range;
    range.from = ui->DateEdit1->date();
    range.to = ui->DateEdit2->date();
    openQuery(range);
}

void TcheckReportFrm::FormShow()
{
    fillCategoryBox(ui->ComboBox1, QStringLiteral("All"));
}

// The box's text can differ from its current item. The current index is used only when its item
// text equals the box text; otherwise the first item with exactly that text, case-sensitive, is
// used, or -1. For example, typing item 4's name while item 2 is current gives 4.
int TcheckReportFrm::categoryPosition() const
{
    const QComboBox *box = ui->ComboBox1;
    const QString text = box->currentText();
    const int current = box->currentIndex();
    if (current >= 0 && box->itemText(current) == text)
        return current;
    return box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

CheckReport::Selection TcheckReportFrm::selection() const
{
    CheckReport::Selection s;
    s.from = ui->DateEdit1->date();
    s.to = ui->DateEdit2->date();
    s.payee = ui->EditName->text();
    // Any text equal to "All" means every category, whichever item it comes from.
    s.allCategories = ui->ComboBox1->currentText() == QLatin1String("All");
    if (!s.allCategories)
        s.category = categoryPosition();
    return s;
}

void TcheckReportFrm::openQuery(const CheckReport::Selection &selection)
{
    // A query that fails leaves the grid empty.
    Datasource1->beginReload();
    // Closed first, so a failure in the steps below leaves it closed and the grid's rowCount gives
    // 0.
    datasetQuery.close();
    try {
        datasetQuery.setFileName(DataModule1->currentAccountPath());
        CheckReport::setQuery(datasetQuery, selection);
        datasetQuery.open();
    } catch (...) {
        // The reset begun above must be paired with its end even on failure; the error then goes
        // on to the caller.
        Datasource1->endReload();
        throw;
    }
    Datasource1->endReload();
}

void TcheckReportFrm::btnDisplayClick()
{
    openQuery(selection());
}

void TcheckReportFrm::btnPrintClick()
{
    // Print reruns the query with the current selection first, so the pages show what the grid
    // shows. A failing query stops before any page is built.
    btnDisplayClick();
    frReport1.Pages.Clear();
    // The page headings take the date and category boxes' texts as shown.
    TfrReport built = CheckReport::build(
        datasetQuery, {ui->DateEdit1->text(), ui->DateEdit2->text(), ui->ComboBox1->currentText()});
    // Only the built pages are taken over, so frReport1 keeps its own settings, such as the
    // preview buttons.
    frReport1.Pages = std::move(built.Pages);
    frReport1.ShowReport(this);
}
