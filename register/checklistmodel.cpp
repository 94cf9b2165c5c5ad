/*
 * Presents the open check dataset as a thirteen-column table for a view. A fixed column list gives
 * each column its title, dataset field, width and alignment, and endReload maps each field to its
 * dataset column index. Callers wrap every dataset reload in beginReload and endReload. They
 * signal tick changes through tickChanged or ticksChanged so views repaint the Select column.
 * Header pictures are up and down triangles chosen per column by index, with -1 meaning none.
 */
#include "register/checklistmodel.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

#include "components/dataset/dataset.h"

namespace {

// The two title pictures: a small triangle pointing up, and one pointing down.
QIcon triangle(bool up)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(64, 64, 64));
    const QPolygon shape = up ? QPolygon({QPoint(3, 11), QPoint(13, 11), QPoint(8, 5)})
                              : QPolygon({QPoint(3, 5), QPoint(13, 5), QPoint(8, 11)});
    p.drawPolygon(shape);
    return QIcon(pixmap);
}

} // namespace

// The table's columns, built once; a column with an empty field, such as Title, has no dataset
// column and shows empty text.
const QVector<CheckListModel::Column> &CheckListModel::columns()
{
    static const QVector<Column> list = {
        {"Select", "checked", 50, Qt::AlignLeft | Qt::AlignVCenter},
        {"Check Num", "CheckNo", 0, Qt::AlignCenter},
        {"Payee", "Payee", 60, Qt::AlignLeft | Qt::AlignVCenter},
        {"Serial Number", "CheckID", 90, Qt::AlignCenter},
        {"Check Amount", "Amount", 80, Qt::AlignRight | Qt::AlignVCenter},
        {"Memo", "Memo", 90, Qt::AlignLeft | Qt::AlignVCenter},
        {"Note1", "Note1", 70, Qt::AlignLeft | Qt::AlignVCenter},
        {"Note2", "Note2", 70, Qt::AlignLeft | Qt::AlignVCenter},
        {"Check Date", "CheckDate", 90, Qt::AlignCenter},
        {"Payee Name", "PayeeAddress1", 80, Qt::AlignLeft | Qt::AlignVCenter},
        {"PayeeAddress", "PayeeAddress2", 90, Qt::AlignLeft | Qt::AlignVCenter},
        {"PayeeAddress", "PayeeAddress3", 90, Qt::AlignLeft | Qt::AlignVCenter},
        {"Title", "", 1, Qt::AlignLeft | Qt::AlignVCenter},
    };
    return list;
}

// Both maps start at -1 for every column: no dataset column and no title picture until endReload
// and setTitleImage fill them.
CheckListModel::CheckListModel(std::function<Sqlite3Dataset *()> dataset, QObject *parent)
    : QAbstractTableModel(parent)
    , m_dataset(std::move(dataset))
    , m_datasetColumn(columns().size(), -1)
    , m_titleImages(columns().size(), -1)
{
    m_images[0] = triangle(true);
    m_images[1] = triangle(false);
}

// Returns null both when the dataset function gives none and when the dataset is closed, so every
// reader treats a closed dataset as empty.
const Sqlite3Dataset *CheckListModel::openDataset() const
{
    const Sqlite3Dataset *ds = m_dataset();
    return ds && ds->isOpen() ? ds : nullptr;
}

void CheckListModel::beginReload()
{
    beginResetModel();
}

// Runs after the dataset has reloaded, because the field-to-column indexes are looked up again
// here before views are told the model was reset.
void CheckListModel::endReload()
{
    const QVector<Column> &list = columns();
    const Sqlite3Dataset *ds = openDataset();
    for (int i = 0; i < list.size(); ++i) {
        const QString field = QString::fromLatin1(list.at(i).field);
        m_datasetColumn[i] = field.isEmpty() || !ds ? -1 : ds->columnIndex(field);
    }
    endResetModel();
}

void CheckListModel::tickChanged(int row)
{
    const QModelIndex cell = index(row, SelectColumn);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
}

void CheckListModel::ticksChanged()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, SelectColumn), index(rowCount() - 1, SelectColumn), {Qt::CheckStateRole});
}

// image is 0 for the up triangle and 1 for down; any other value shows no picture, and an
// out-of-range column is ignored.
void CheckListModel::setTitleImage(int column, int image)
{
    if (column < 0 || column >= m_titleImages.size())
        return;
    m_titleImages[column] = image;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void CheckListModel::clearTitleImages()
{
    m_titleImages.fill(-1);
    emit headerDataChanged(Qt::Horizontal, 0, int(m_titleImages.size()) - 1);
}

int CheckListModel::rowCount(const QModelIndex &parent) const
{
    const Sqlite3Dataset *ds = openDataset();
    return parent.isValid() || !ds ? 0 : ds->rowCount();
}

int CheckListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns().size());
}

QString CheckListModel::cellText(int row, int column) const
{
    const int c = m_datasetColumn.at(column);
    const Sqlite3Dataset *ds = openDataset();
    if (c < 0 || !ds)
        return QString();
    // For example, a stored 12.5 shows as 12.50, a text " 7 " as 7.00, and "n/a" as n/a.
    if (qstrcmp(columns().at(column).field, "Amount") == 0) {
        // Display format "0.00"; a stored text that is no number is shown as it stands.
        const QVariant v = ds->value(row, c);
        if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double)
            return QString::number(v.toDouble(), 'f', 2);
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? QString::number(d, 'f', 2) : v.toString();
    }
    return ds->displayText(row, c);
}

QVariant CheckListModel::data(const QModelIndex &index, int role) const
{
    // The row check against rowCount also covers a closed dataset, where rowCount is 0, so the
    // dataset used below is open.
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const int column = index.column();
    if (column == SelectColumn) {
        if (role != Qt::CheckStateRole)
            return QVariant();
        const int c = m_datasetColumn.at(column);
        // Only the text "1" ticks a row; any other value, or no checked column in the dataset,
        // leaves it unticked.
        const bool ticked = c >= 0 && openDataset()->text(index.row(), c) == QLatin1String("1");
        return ticked ? Qt::Checked : Qt::Unchecked;
    }
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), column);
    case Qt::TextAlignmentRole:
        return int(columns().at(column).alignment);
    default:
        return QVariant();
    }
}

QVariant CheckListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns().size())
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromLatin1(columns().at(section).title);
    case Qt::DecorationRole: {
        const int image = m_titleImages.at(section);
        return image == 0 || image == 1 ? QVariant(m_images[image]) : QVariant();
    }
    default:
        return QVariant();
    }
}

// Cells are not user-checkable, so the standard delegate does not toggle a tick itself.
Qt::ItemFlags CheckListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
