#pragma once

#include <functional>

#include <QAbstractTableModel>
#include <QIcon>
#include <QVector>

class Sqlite3Dataset;

// The check list's columns over the rows of the check dataset. The dataset stays the one place
// that holds the rows; the model only shows them and flips the ticks in memory.
class CheckListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Column
    {
        const char *title;
        const char *field; // empty for the last, one-pixel column
        int width;         // 0: the grid's default width
        Qt::Alignment alignment;
    };
    static const QVector<Column> &columns();
    enum { SelectColumn = 0 };

    // The dataset is looked up each time, since the data module may be replaced.
    explicit CheckListModel(std::function<Sqlite3Dataset *()> dataset, QObject *parent = nullptr);

    // Around every change of the dataset's rows (open, close).
    void beginReload();
    void endReload();
    // The tick of one row, or of all rows, has changed in memory.
    void tickChanged(int row);
    void ticksChanged();
    // Shows image 0 (up) or 1 (down) in a column's title; -1 shows none.
    void setTitleImage(int column, int image);
    void clearTitleImages();
    int titleImage(int column) const { return m_titleImages.value(column, -1); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QString cellText(int row, int column) const;
    const Sqlite3Dataset *openDataset() const;

    std::function<Sqlite3Dataset *()> m_dataset;
    QVector<int> m_datasetColumn; // dataset column of each list column, -1 when absent
    QVector<int> m_titleImages;
    QIcon m_images[2];
};
