/*
 * Turns a report's pages into the versioned little-endian byte layout that the header describes,
 * and back again. reportFileBytes walks the pages and hands each object to writeView, which writes
 * through Writer's append-only encoders. reportFromBytes checks the magic bytes and version, then
 * walks the same layout with Reader, which refuses each count if the bytes left cannot hold it.
 * Reader carries a place name, set per page and per object, that every load error names.
 * saveReportFile and loadReportFile connect these to the file system; loading reads past the first
 * bytes only when they match the magic or the file is shorter than it.
 */
#include "components/report/reportfile.h"

#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QtEndian>

#include "components/apperror.h"
#include "components/filekind.h"
#include "components/wholefilewrite.h"

namespace {

constexpr char kMagic[] = "\x89QRP\r\n\x1a\n";
// sizeof counts the NUL that ends the literal, so one is taken off, leaving only the magic's own
// bytes to write and compare.
constexpr qsizetype kMagicSize = sizeof(kMagic) - 1;

// The fewest bytes each thing takes, to check a count against the bytes left.
constexpr qsizetype kPageBytes = 1 + 1 + 8 + 8 + 4;
// A kind byte, four i32 bounds and a u32 byte count make 21 bytes, so 100 bytes left admit at most
// 4 objects.
constexpr qsizetype kObjectBytes = 1 + 4 * 4 + 4; // the smallest kind: a picture without bytes
// Each text line costs at least its u32 unit count.
constexpr qsizetype kEntryBytes = 4;

// The byte stored for each kind; writeView and readView must map TfrView kinds through these same
// numbers.
enum Kind : quint8 { KindMemo = 0, KindLine = 1, KindPicture = 2 };
enum Style : quint8 { StyleBold = 1, StyleItalic = 2 };
// Bits of a memo's flags byte; a fit bit is set exactly when its i32 limit follows the flags.
enum MemoFlag : quint8 { MemoClipToBounds = 1, MemoFitHeight = 2, MemoFitWidth = 4, MemoFitLines = 8 };
// The memo settings each format version knows.
constexpr quint8 kMemoFlags[] = {0, MemoClipToBounds,
                                 MemoClipToBounds | MemoFitHeight | MemoFitWidth | MemoFitLines};

// The largest custom paper, in points: what a PDF page can have.
constexpr double kLargestPaper = 14400;

// Every load error passes through here, so each message begins by naming the file.
[[noreturn]] void cannotLoad(const QString &fileName, const QString &why)
{
    throw AppError(QStringLiteral("Cannot load %1: %2").arg(fileName, why));
}

// Appends fixed-width little-endian fields to a byte array owned by the caller; it keeps only a
// reference, so the array must outlive it.
class Writer
{
public:
    explicit Writer(QByteArray &out) : m_out(out) {}

    void u8(quint8 v) { m_out.append(char(v)); }
    void u16(quint16 v) { put(qToLittleEndian(v)); }
    void u32(quint32 v) { put(qToLittleEndian(v)); }
    void i32(qint32 v) { put(qToLittleEndian(v)); }
    void f64(double v)
    {
        // The double's bit pattern is copied rather than converted, so NaN and infinities are
        // stored unchanged.
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        put(qToLittleEndian(bits));
    }
    // Counts are stored as u32; a larger one throws instead of being cut to its low 32 bits.
    void count(qsizetype n)
    {
        if (n > qsizetype(std::numeric_limits<quint32>::max()))
            throw AppError(QStringLiteral("The report is too large for a report file."));
        u32(quint32(n));
    }
    void text(const QString &s)
    {
        // Stores UTF-16 code units, not characters: one character outside the Basic Multilingual
        // Plane counts 2 and takes 4 bytes.
        count(s.size());
        const qsizetype at = m_out.size();
        // Grows the array once and converts the units straight into the new space.
        m_out.resize(at + 2 * s.size());
        qToLittleEndian<quint16>(s.utf16(), s.size(), m_out.data() + at);
    }
    void blob(const QByteArray &b)
    {
        count(b.size());
        m_out.append(b);
    }

private:
    template <typename T>
    void put(T v)
    {
        m_out.append(reinterpret_cast<const char *>(&v), sizeof v);
    }

    QByteArray &m_out;
};

// The kind byte and bounds come first for every kind, which is the order readView reads them in
// before it switches on the kind.
void writeView(Writer &w, const TfrView &view)
{
    switch (view.kind()) {
    case TfrView::Kind::Memo:
        w.u8(KindMemo);
        break;
    case TfrView::Kind::Line:
        w.u8(KindLine);
        break;
    case TfrView::Kind::Picture:
        w.u8(KindPicture);
        break;
    }
    w.i32(view.left);
    w.i32(view.top);
    w.i32(view.width);
    w.i32(view.height);
    switch (view.kind()) {
    case TfrView::Kind::Memo: {
        const auto &memo = static_cast<const TfrMemoView &>(view);
        w.count(memo.memo.size());
        for (const QString &entry : memo.memo)
            w.text(entry);
        w.text(memo.font.name);
        w.i32(memo.font.size);
        w.u8(quint8((memo.font.bold ? StyleBold : 0) | (memo.font.italic ? StyleItalic : 0)));
        // A fit limit of 0 or below is written as absent, which matches readView's refusal of any
        // stored limit that is not above 0.
        w.u8(quint8((memo.clipToBounds ? MemoClipToBounds : 0) | (memo.fitHeight > 0 ? MemoFitHeight : 0)
                    | (memo.fitWidth > 0 ? MemoFitWidth : 0) | (memo.fitLines > 0 ? MemoFitLines : 0)));
        if (memo.fitHeight > 0)
            w.i32(memo.fitHeight);
        if (memo.fitWidth > 0)
            w.i32(memo.fitWidth);
        if (memo.fitLines > 0)
            w.i32(memo.fitLines);
        break;
    }
    case TfrView::Kind::Line: {
        const auto &line = static_cast<const TfrLineView &>(view);
        w.i32(line.frameWidth);
        w.u32(line.fillColor);
        break;
    }
    case TfrView::Kind::Picture:
        w.blob(static_cast<const TfrPictureView &>(view).data());
        break;
    }
}

// Reads from a byte range it does not own, so the QByteArray given must outlive the Reader; every
// read goes through take, which refuses to pass the end.
class Reader
{
public:
    Reader(const QByteArray &bytes, const QString &fileName)
        : m_pos(bytes.constData()), m_end(bytes.constData() + bytes.size()), m_file(fileName)
    {
    }

    qsizetype left() const { return m_end - m_pos; }
    void setPlace(const QString &place) { m_place = place; }

    [[noreturn]] void fail(const QString &what) const
    {
        cannotLoad(m_file, what);
    }
    [[noreturn]] void damaged(const QString &what) const
    {
        fail(QStringLiteral("%1 is damaged: %2.").arg(placeName(), what));
    }

    // Returns a pointer into the bytes and moves past them; a short file fails here, naming the
    // place, rather than being read beyond its end.
    const char *take(qsizetype n)
    {
        if (left() < n)
            fail(QStringLiteral("the file is cut short in %1.").arg(placeName()));
        const char *at = m_pos;
        m_pos += n;
        return at;
    }
    quint8 u8() { return quint8(*take(1)); }
    quint16 u16() { return qFromLittleEndian<quint16>(take(2)); }
    quint32 u32() { return qFromLittleEndian<quint32>(take(4)); }
    qint32 i32() { return qFromLittleEndian<qint32>(take(4)); }
    double f64()
    {
        const quint64 bits = qFromLittleEndian<quint64>(take(8));
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // A count of things each at least `each` bytes long, refused when the rest of the file
    // cannot hold that many.
    qsizetype count(qsizetype each, const QString &things)
    {
        const quint32 n = u32();
        // Dividing left by each avoids multiplying n: with 10 bytes left and each 4, a count of 2
        // passes and 3 is refused.
        if (qsizetype(n) > left() / each)
            fail(QStringLiteral("%1 counts %2 %3, more than the rest of the file holds; the file is cut "
                                "short or damaged.")
                     .arg(placeName())
                     .arg(n)
                     .arg(things));
        return qsizetype(n);
    }
    QString text(const QString &what)
    {
        // Two bytes per unit, so count has already made sure that take(2 * units) fits.
        const qsizetype units = count(2, what);
        QString s(units, Qt::Uninitialized);
        qFromLittleEndian<quint16>(take(2 * units), units, s.data());
        return s;
    }
    QByteArray blob(const QString &what)
    {
        const qsizetype size = count(1, what);
        return QByteArray(take(size), size);
    }

private:
    // Errors raised before setPlace is first called fall back to naming the header.
    QString placeName() const { return m_place.isEmpty() ? QStringLiteral("its header") : m_place; }

    const char *m_pos;
    const char *m_end;
    QString m_file;
    QString m_place; // empty for the header
};

// All four fields are read before any is checked, so a file cut short is reported as cut short
// first.
void readPaper(Reader &r, TfrPage &page)
{
    const quint8 paper = r.u8();
    const quint8 orientation = r.u8();
    const double width = r.f64();
    const double height = r.f64();
    if (paper > quint8(TfrPaper::Custom))
        r.damaged(QStringLiteral("its paper is of an unknown kind"));
    if (orientation > 1)
        r.damaged(QStringLiteral("its orientation is unknown"));
    const auto turned = orientation ? TfrPage::Orientation::Landscape : TfrPage::Orientation::Portrait;
    if (TfrPaper(paper) == TfrPaper::Custom) {
        // Written as a negation so that NaN, which fails every comparison, is refused too.
        if (!(width >= 1 && width <= kLargestPaper && height >= 1 && height <= kLargestPaper))
            r.damaged(QStringLiteral("its paper size is not one a page can have"));
        page.ChangePaper(TfrPaper::Custom, width, height, turned);
        return;
    }
    // A known paper is laid upright or across; its orientation may have been changed since.
    const auto laid = width > height ? TfrPage::Orientation::Landscape : TfrPage::Orientation::Portrait;
    // A known paper is given sizes of 0; the size the page then reports must equal the stored one
    // exactly, and the stored orientation is applied only after that check.
    page.ChangePaper(TfrPaper(paper), 0, 0, laid);
    if (page.paperWidth() != width || page.paperHeight() != height)
        r.damaged(QStringLiteral("its paper size does not match its paper"));
    page.orientation = turned;
}

// Each object is added to the page as soon as its kind is known and filled in afterwards; a
// failure throws, and the report being built in reportFromBytes is discarded as the exception
// leaves it.
void readView(Reader &r, TfrPage &page, quint16 version)
{
    const quint8 kind = r.u8();
    TfrView *view = nullptr;
    const qint32 left = r.i32();
    const qint32 top = r.i32();
    const qint32 width = r.i32();
    const qint32 height = r.i32();
    switch (kind) {
    case KindMemo: {
        auto *memo = page.Objects.Add(new TfrMemoView);
        const qsizetype entries = r.count(kEntryBytes, QStringLiteral("text lines"));
        memo->memo.reserve(entries);
        for (qsizetype i = 0; i < entries; ++i)
            memo->memo << r.text(QStringLiteral("characters"));
        memo->font.name = r.text(QStringLiteral("characters"));
        memo->font.size = r.i32();
        const quint8 style = r.u8();
        if (style & ~(StyleBold | StyleItalic))
            r.damaged(QStringLiteral("its font style is unknown"));
        memo->font.bold = style & StyleBold;
        memo->font.italic = style & StyleItalic;
        const quint8 flags = r.u8();
        // kMemoFlags is indexed by the file's version, which reportFromBytes has held to 1 or 2,
        // so a version 1 file may set only the clip bit.
        if (flags & ~kMemoFlags[version])
            r.damaged(QStringLiteral("its settings are unknown"));
        memo->clipToBounds = flags & MemoClipToBounds;
        if (flags & MemoFitHeight) {
            memo->fitHeight = r.i32();
            if (memo->fitHeight <= 0)
                r.damaged(QStringLiteral("the height its text is kept within is not above 0"));
        }
        if (flags & MemoFitWidth) {
            memo->fitWidth = r.i32();
            if (memo->fitWidth <= 0)
                r.damaged(QStringLiteral("the width its text is kept within is not above 0"));
        }
        if (flags & MemoFitLines) {
            memo->fitLines = r.i32();
            if (memo->fitLines <= 0)
                r.damaged(QStringLiteral("the lines its text is kept within are not above 0"));
        }
        view = memo;
        break;
    }
    case KindLine: {
        auto *line = page.Objects.Add(new TfrLineView);
        line->frameWidth = r.i32();
        line->fillColor = r.u32();
        view = line;
        break;
    }
    case KindPicture: {
        auto *picture = page.Objects.Add(new TfrPictureView);
        picture->loadFromData(r.blob(QStringLiteral("picture bytes")));
        view = picture;
        break;
    }
    // damaged never returns, so view has been set whenever setBounds is reached.
    default:
        r.damaged(QStringLiteral("it is of an unknown kind"));
    }
    view->setBounds(left, top, width, height);
}

} // namespace

// Always writes the current format version, so every memo flag it sets is allowed when read back.
QByteArray reportFileBytes(const TfrReport &report)
{
    QByteArray out;
    Writer w(out);
    out.append(kMagic, kMagicSize);
    w.u16(kReportFileVersion);
    w.count(report.Pages.count());
    for (int p = 0; p < report.Pages.count(); ++p) {
        const TfrPage &page = report.Pages[p];
        // The paper kind's enum value is stored as a single byte.
        w.u8(quint8(page.paperSize()));
        w.u8(page.orientation == TfrPage::Orientation::Landscape ? 1 : 0);
        w.f64(page.paperWidth());
        w.f64(page.paperHeight());
        w.count(page.Objects.count());
        for (const auto &view : page.Objects)
            writeView(w, *view);
    }
    return out;
}

// Refusals before the first page is read have no place set, so they name the header.
TfrReport reportFromBytes(const QByteArray &bytes, const QString &fileName)
{
    Reader r(bytes, fileName);
    if (bytes.isEmpty())
        r.fail(QStringLiteral("the file is empty."));
    // A file shorter than the magic is compared over its own length; a matching stub, such as only
    // its first 3 bytes, then fails in take as cut short.
    const QByteArray magic = bytes.left(kMagicSize);
    if (magic != QByteArray::fromRawData(kMagic, magic.size()))
        r.fail(QStringLiteral("it is not a report file."));
    r.take(kMagicSize);
    const quint16 version = r.u16();
    if (version > kReportFileVersion)
        r.fail(QStringLiteral("it was saved by a newer version of Quorvin (report file format %1; this "
                              "version reads format %2).")
                   .arg(version)
                   .arg(kReportFileVersion));
    if (version == 0)
        r.damaged(QStringLiteral("its format version is 0"));

    TfrReport report;
    // Each page takes at least kPageBytes, 22 bytes, so a count beyond what is left is refused
    // before any page is added.
    const qsizetype pages = r.count(kPageBytes, QStringLiteral("pages"));
    if (pages == 0)
        r.fail(QStringLiteral("it holds no page."));
    for (qsizetype p = 0; p < pages; ++p) {
        const QString page = QStringLiteral("page %1").arg(p + 1);
        r.setPlace(page);
        TfrPage &added = *report.Pages.Add();
        readPaper(r, added);
        const qsizetype objects = r.count(kObjectBytes, QStringLiteral("objects"));
        for (qsizetype o = 0; o < objects; ++o) {
            r.setPlace(QStringLiteral("object %1 of %2").arg(o + 1).arg(page));
            readView(r, added, version);
        }
    }
    // Trailing bytes are refused, so a file is accepted only when its counts account for every
    // byte.
    if (r.left() > 0)
        r.fail(QStringLiteral("the file goes on after its last page."));
    return report;
}

void saveReportFile(const TfrReport &report, const QString &fileName)
{
    // All bytes are built before writeWholeFile is called, so a report too large for the format
    // throws before any file is written.
    const QByteArray bytes = reportFileBytes(report);
    writeWholeFile(fileName, [&bytes](QIODevice &file) { file.write(bytes); });
}

TfrReport loadReportFile(const QString &fileName)
{
    // Any non-empty text from notARegularFile is taken as the reason the file is refused.
    const QString notFile = notARegularFile(fileName);
    if (!notFile.isEmpty())
        cannotLoad(fileName, notFile + QLatin1Char('.'));
    const QByteArray path = QFile::encodeName(fileName);
    // Should a pipe take the file's place after all, it reads as empty rather than waiting.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        cannotLoad(fileName, QString::fromLocal8Bit(std::strerror(errno)));
    QFile file;
    // On success QFile takes the descriptor and closes it later; on failure it is closed here by
    // hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        cannotLoad(fileName, file.errorString());
    }
    // Another kind of file is told by its first bytes, before the rest of it is read.
    const QByteArray head = file.read(kMagicSize);
    // A full-length head that differs is passed on alone, so reportFromBytes refuses it as no
    // report file without the rest being read.
    if (head.size() == kMagicSize && head != QByteArray::fromRawData(kMagic, kMagicSize))
        return reportFromBytes(head, fileName);
    const QByteArray bytes = head + file.readAll();
    // readAll reports no error itself, so a read error is found only by asking the file
    // afterwards.
    if (file.error() != QFileDevice::NoError)
        cannotLoad(fileName, file.errorString());
    return reportFromBytes(bytes, fileName);
}
