#pragma once

#include <memory>
#include <vector>

#include <QtGlobal>

struct sqlite3_stmt;

// The rows of a query result in memory, each packed into one record: per column a tag byte
// (storage class and, for a short text or blob, its length; for an integer, how many bytes it
// takes) and then the value. Records lie one after another in large blocks that never move, so
// a list of a million checks costs a few allocations and little more than its file, and loading
// it copies nothing twice.
class RowStore
{
public:
    // One value as read back: its storage class and, for a text or a blob, where its bytes lie.
    struct Cell
    {
        enum Type : quint8 { Null, Integer, Real, Text, Blob };
        union {
            qint64 integer = 0;
            double real;
        };
        const char *bytes = nullptr;
        quint32 size = 0;
        Type type = Null;
    };

    RowStore() = default;
    RowStore(const RowStore &) = delete;
    RowStore &operator=(const RowStore &) = delete;

    // Exchanges the rows of two stores; nothing is copied.
    void swap(RowStore &other) noexcept;

    // Drops every row and gives their memory back; rows appended from now on have this many
    // columns.
    void reset(int columns);
    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return m_columns; }

    // Appends the statement's current row.
    void appendRow(sqlite3_stmt *statement);
    Cell cell(int row, int column) const;
    // A value of the same size is written in place; any other value gives the row a new record.
    void setCell(int row, int column, const Cell &value);
    // Orders the rows by one column as SQLite's ORDER BY does with the BINARY collation: NULL
    // first, then numbers by value, texts byte by byte, blobs; descending reverses that. Rows
    // with equal values keep their order.
    void sort(int column, bool descending);
    // SQLite's order of two values: negative, zero or positive.
    static int compare(const Cell &a, const Cell &b);

private:
    // The first block is small, for the short lists of most accounts; the others are one huge
    // page each (see newBlock).
    static constexpr size_t kFirstBlock = size_t(1) << 16;
    static constexpr size_t kBlock = size_t(1) << 21;

    static size_t encodedSize(const Cell &value);
    static char *encode(char *at, const Cell &value);
    // The value that starts at `at`, and its end.
    static Cell decode(const char *at);
    static const char *skip(const char *at);
    const char *find(int row, int column) const;
    char *allocate(size_t size);

    int m_columns = 0;
    std::vector<char *> m_rows;
    struct FreeBlock
    {
        void operator()(char *block) const;
    };
    std::vector<std::unique_ptr<char, FreeBlock>> m_blocks;
    char *m_free = nullptr;
    size_t m_left = 0;
    std::vector<Cell> m_scratch;
};
