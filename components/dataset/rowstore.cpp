#include "components/dataset/rowstore.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include <sqlite3.h>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace {

// The low three bits of a tag are the storage class; the high five hold a length.
constexpr unsigned kTypeBits = 3;
constexpr unsigned kTypeMask = (1u << kTypeBits) - 1;
// A text or blob this long or longer has its length in four bytes after the tag.
constexpr quint32 kLongSize = 31;

// The fewest bytes from which sign extension gives the integer back.
unsigned integerBytes(qint64 value)
{
    for (unsigned n = 1; n < 8; ++n) {
        const qint64 limit = qint64(1) << (8 * n - 1);
        if (value >= -limit && value < limit)
            return n;
    }
    return 8;
}

constexpr size_t kHugePage = size_t(1) << 21;

// Blocks of 2 MiB and more are aligned to it and, on Linux, asked for huge pages: the first
// write to every fresh 4 KiB page costs a fault, which in a virtual machine can take longer
// than copying the rows onto it.
char *newBlock(size_t size)
{
    void *block = nullptr;
    if (size >= kHugePage) {
        const size_t whole = (size + kHugePage - 1) / kHugePage * kHugePage;
        block = std::aligned_alloc(kHugePage, whole);
#ifdef Q_OS_LINUX
        if (block)
            madvise(block, whole, MADV_HUGEPAGE);
#endif
    } else {
        block = std::malloc(size);
    }
    if (!block)
        throw std::bad_alloc();
    return static_cast<char *>(block);
}

} // namespace

void RowStore::FreeBlock::operator()(char *block) const
{
    std::free(block);
}

void RowStore::swap(RowStore &other) noexcept
{
    std::swap(m_columns, other.m_columns);
    m_rows.swap(other.m_rows);
    m_blocks.swap(other.m_blocks);
    std::swap(m_free, other.m_free);
    std::swap(m_left, other.m_left);
    m_scratch.swap(other.m_scratch);
}

void RowStore::reset(int columns)
{
    std::vector<char *>().swap(m_rows);
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    m_free = nullptr;
    m_left = 0;
    m_columns = columns;
    m_scratch.assign(size_t(columns), Cell());
}

char *RowStore::allocate(size_t size)
{
    if (size > m_left) {
        const size_t blockSize = std::max(size, m_blocks.empty() ? kFirstBlock : kBlock);
        // Left uninitialised: a page costs nothing until a record is written to it.
        std::unique_ptr<char, FreeBlock> block(newBlock(blockSize));
        m_free = block.get();
        m_blocks.push_back(std::move(block));
        m_left = blockSize;
    }
    char *at = m_free;
    m_free += size;
    m_left -= size;
    return at;
}

size_t RowStore::encodedSize(const Cell &value)
{
    switch (value.type) {
    case Cell::Null:
        return 1;
    case Cell::Integer:
        return 1 + integerBytes(value.integer);
    case Cell::Real:
        return 1 + sizeof(double);
    case Cell::Text:
    case Cell::Blob:
        break;
    }
    return 1 + (value.size < kLongSize ? 0 : sizeof(quint32)) + value.size;
}

char *RowStore::encode(char *at, const Cell &value)
{
    switch (value.type) {
    case Cell::Null:
        *at++ = char(Cell::Null);
        return at;
    case Cell::Integer: {
        const unsigned n = integerBytes(value.integer);
        *at++ = char(Cell::Integer | (n << kTypeBits));
        quint64 bits;
        std::memcpy(&bits, &value.integer, sizeof bits);
        for (unsigned i = 0; i < n; ++i)
            *at++ = char(bits >> (8 * i));
        return at;
    }
    case Cell::Real:
        *at++ = char(Cell::Real);
        std::memcpy(at, &value.real, sizeof(double));
        return at + sizeof(double);
    case Cell::Text:
    case Cell::Blob:
        break;
    }
    if (value.size < kLongSize) {
        *at++ = char(value.type | (value.size << kTypeBits));
    } else {
        *at++ = char(value.type | (kLongSize << kTypeBits));
        std::memcpy(at, &value.size, sizeof(quint32));
        at += sizeof(quint32);
    }
    // The bytes may be the very ones being replaced.
    if (value.size > 0)
        std::memmove(at, value.bytes, value.size);
    return at + value.size;
}

const char *RowStore::skip(const char *at)
{
    const unsigned tag = static_cast<unsigned char>(*at++);
    switch (tag & kTypeMask) {
    case Cell::Null:
        return at;
    case Cell::Integer:
        return at + (tag >> kTypeBits);
    case Cell::Real:
        return at + sizeof(double);
    default:
        break;
    }
    quint32 size = tag >> kTypeBits;
    if (size == kLongSize) {
        std::memcpy(&size, at, sizeof(quint32));
        at += sizeof(quint32);
    }
    return at + size;
}

void RowStore::appendRow(sqlite3_stmt *statement)
{
    size_t size = 0;
    for (int i = 0; i < m_columns; ++i) {
        Cell &c = m_scratch[size_t(i)];
        // One call into the statement per value; the value's own accessors are cheaper.
        sqlite3_value *v = sqlite3_column_value(statement, i);
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            c.type = Cell::Null;
            break;
        case SQLITE_INTEGER:
            c.type = Cell::Integer;
            c.integer = sqlite3_value_int64(v);
            break;
        case SQLITE_FLOAT:
            c.type = Cell::Real;
            c.real = sqlite3_value_double(v);
            break;
        case SQLITE_BLOB:
            c.type = Cell::Blob;
            c.bytes = static_cast<const char *>(sqlite3_value_blob(v));
            c.size = quint32(sqlite3_value_bytes(v));
            break;
        default:
            c.type = Cell::Text;
            c.bytes = reinterpret_cast<const char *>(sqlite3_value_text(v));
            c.size = quint32(sqlite3_value_bytes(v));
            break;
        }
        size += encodedSize(c);
    }
    char *const record = allocate(size);
    char *at = record;
    for (const Cell &c : m_scratch)
        at = encode(at, c);
    m_rows.push_back(record);
}

const char *RowStore::find(int row, int column) const
{
    const char *at = m_rows[size_t(row)];
    for (int i = 0; i < column; ++i)
        at = skip(at);
    return at;
}

RowStore::Cell RowStore::decode(const char *at)
{
    Cell c;
    const unsigned tag = static_cast<unsigned char>(*at++);
    c.type = Cell::Type(tag & kTypeMask);
    switch (c.type) {
    case Cell::Null:
        return c;
    case Cell::Integer: {
        const unsigned n = tag >> kTypeBits;
        quint64 bits = 0;
        for (unsigned i = 0; i < n; ++i)
            bits |= quint64(static_cast<unsigned char>(at[i])) << (8 * i);
        if (n < 8 && (bits >> (8 * n - 1)) & 1)
            bits |= ~quint64(0) << (8 * n);
        std::memcpy(&c.integer, &bits, sizeof bits);
        return c;
    }
    case Cell::Real:
        std::memcpy(&c.real, at, sizeof(double));
        return c;
    case Cell::Text:
    case Cell::Blob:
        break;
    }
    c.size = tag >> kTypeBits;
    if (c.size == kLongSize) {
        std::memcpy(&c.size, at, sizeof(quint32));
        at += sizeof(quint32);
    }
    c.bytes = at;
    return c;
}

RowStore::Cell RowStore::cell(int row, int column) const
{
    return decode(find(row, column));
}

void RowStore::setCell(int row, int column, const Cell &value)
{
    char *const start = m_rows[size_t(row)];
    char *const at = const_cast<char *>(find(row, column));
    char *const after = const_cast<char *>(skip(at));
    const size_t size = encodedSize(value);
    if (size == size_t(after - at)) {
        encode(at, value);
        return;
    }
    const char *end = after;
    for (int i = column + 1; i < m_columns; ++i)
        end = skip(end);
    // The old record stays where it is until the rows are dropped; the value may lie in it.
    char *record = allocate(size_t(at - start) + size + size_t(end - after));
    std::memcpy(record, start, size_t(at - start));
    char *rest = encode(record + (at - start), value);
    std::memcpy(rest, after, size_t(end - after));
    m_rows[size_t(row)] = record;
}

int RowStore::compare(const Cell &a, const Cell &b)
{
    auto rank = [](Cell::Type t) {
        switch (t) {
        case Cell::Null: return 0;
        case Cell::Integer:
        case Cell::Real: return 1;
        case Cell::Text: return 2;
        case Cell::Blob: return 3;
        }
        return 3;
    };
    const int ra = rank(a.type);
    const int rb = rank(b.type);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case 0:
        return 0;
    case 1:
        if (a.type == Cell::Integer && b.type == Cell::Integer)
            return a.integer < b.integer ? -1 : (a.integer > b.integer ? 1 : 0);
        else {
            const double x = a.type == Cell::Integer ? double(a.integer) : a.real;
            const double y = b.type == Cell::Integer ? double(b.integer) : b.real;
            return x < y ? -1 : (x > y ? 1 : 0);
        }
    default: {
        const int c = a.size == 0 || b.size == 0 ? 0 : std::memcmp(a.bytes, b.bytes, std::min(a.size, b.size));
        if (c != 0)
            return c;
        return a.size < b.size ? -1 : (a.size > b.size ? 1 : 0);
    }
    }
}

void RowStore::sort(int column, bool descending)
{
    const size_t n = m_rows.size();
    if (column < 0 || column >= m_columns || n < 2)
        return;
    auto before = [descending](const Cell &x, const Cell &y) {
        const int c = compare(x, y);
        return descending ? c > 0 : c < 0;
    };
    // Rows that are in order already, or in exactly the opposite order (as the list's default,
    // the newest check first, finds them), need no sort and none of its memory.
    bool sorted = true;
    bool reversed = true;
    Cell previous = cell(0, column);
    for (size_t row = 1; row < n && (sorted || reversed); ++row) {
        const Cell value = cell(int(row), column);
        sorted = sorted && !before(value, previous);
        reversed = reversed && before(value, previous);
        previous = value;
    }
    if (sorted)
        return;
    if (reversed) {
        std::reverse(m_rows.begin(), m_rows.end());
        return;
    }

    // The row's place breaks ties, so that rows with equal values keep their order without the
    // extra memory of a stable sort.
    struct Key
    {
        const char *value;
        quint32 row;
    };
    std::vector<Key> keys;
    keys.reserve(n);
    for (size_t row = 0; row < n; ++row)
        keys.push_back({find(int(row), column), quint32(row)});
    std::sort(keys.begin(), keys.end(), [&before](const Key &x, const Key &y) {
        const Cell a = decode(x.value);
        const Cell b = decode(y.value);
        if (before(a, b))
            return true;
        return !before(b, a) && x.row < y.row;
    });
    // Row i takes the row from keys[i].row: each cycle of that permutation is followed once, in
    // place, marking the keys it has used.
    const quint32 done = std::numeric_limits<quint32>::max();
    for (size_t i = 0; i < n; ++i) {
        if (keys[i].row == done)
            continue;
        char *const first = m_rows[i];
        size_t at = i;
        for (;;) {
            const size_t from = keys[at].row;
            keys[at].row = done;
            if (from == i) {
                m_rows[at] = first;
                break;
            }
            m_rows[at] = m_rows[from];
            at = from;
        }
    }
}
