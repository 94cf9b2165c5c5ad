/*
 * Picks a report page's objects by kind, prints a whole report as comparable text lines, makes
 * one-colour PNG pictures and turns report units into points or pixels. reportFields walks the
 * pages and then each page's objects, writing one line per page and one per object, with shown()
 * quoting every text so that control characters and quotes stay visible.
 */
#include "support/pageviews.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>

namespace {

// A text in quotes, every character that is not plainly printable as \uXXXX.
QString shown(const QString &text)
{
    QString result = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c.isPrint() && c != QLatin1Char('\\') && c != QLatin1Char('"') && !c.isSurrogate())
            result += c;
        else
            result += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return result + QLatin1Char('"');
}

template <typename View, TfrView::Kind kind>
QList<const View *> viewsOf(const TfrPage &page)
{
    QList<const View *> list;
    for (const auto &view : page.Objects) {
        if (view->kind() == kind)
            list << static_cast<const View *>(view.get());
    }
    return list;
}

} // namespace

QList<const TfrMemoView *> memos(const TfrPage &page)
{
    return viewsOf<TfrMemoView, TfrView::Kind::Memo>(page);
}

QList<const TfrLineView *> lines(const TfrPage &page)
{
    return viewsOf<TfrLineView, TfrView::Kind::Line>(page);
}

QList<const TfrPictureView *> pictures(const TfrPage &page)
{
    return viewsOf<TfrPictureView, TfrView::Kind::Picture>(page);
}

QStringList reportFields(const TfrReport &report)
{
    QStringList fields;
    for (int p = 0; p < report.Pages.count(); ++p) {
        const TfrPage &page = report.Pages[p];
        // Pages are numbered from 1; width and height use 17 significant digits so that doubles
        // differing in any bit print differently.
        fields << QStringLiteral("page %1: paper %2, %3, %4 x %5 pt")
                      .arg(p + 1)
                      .arg(int(page.paperSize()))
                      .arg(page.orientation == TfrPage::Orientation::Landscape ? "landscape" : "portrait")
                      .arg(page.paperWidth(), 0, 'g', 17)
                      .arg(page.paperHeight(), 0, 'g', 17);
        for (const auto &view : page.Objects) {
            // Each object line is indented by two blanks and begins with its left, top, width and
            // height; a kind other than the three below keeps only these.
            QString line = QStringLiteral("  %1,%2 %3x%4 ").arg(view->left).arg(view->top).arg(view->width).arg(view->height);
            switch (view->kind()) {
            case TfrView::Kind::Memo: {
                const auto &memo = static_cast<const TfrMemoView &>(*view);
                QStringList entries;
                for (const QString &entry : memo.memo)
                    entries << shown(entry);
                // Joined, not formatted: a text may hold "%1".
                line += QStringLiteral("text [") + entries.join(QLatin1Char(' ')) + QStringLiteral("] font ")
                    + shown(memo.font.name) + QLatin1Char(' ') + QString::number(memo.font.size)
                    + (memo.font.bold ? QStringLiteral(" bold") : QString())
                    + (memo.font.italic ? QStringLiteral(" italic") : QString())
                    + (memo.clipToBounds ? QStringLiteral(" clipped") : QString())
                    + (memo.fitHeight > 0 ? QStringLiteral(" fit %1").arg(memo.fitHeight) : QString())
                    + (memo.fitWidth > 0 ? QStringLiteral(" fit across %1").arg(memo.fitWidth) : QString())
                    + (memo.fitLines > 0 ? QStringLiteral(" in %1 lines").arg(memo.fitLines) : QString());
                break;
            }
            case TfrView::Kind::Line: {
                const auto &l = static_cast<const TfrLineView &>(*view);
                // The fill colour is printed as eight zero-padded hex digits.
                line += QStringLiteral("line %1 #%2").arg(l.frameWidth).arg(l.fillColor, 8, 16, QLatin1Char('0'));
                break;
            }
            case TfrView::Kind::Picture: {
                const QByteArray &data = static_cast<const TfrPictureView &>(*view).data();
                // A picture is told by its byte count and SHA-1, so the line stays short while any
                // change to its data changes the line.
                line += QStringLiteral("picture %1 bytes %2")
                            .arg(data.size())
                            .arg(QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex()));
                break;
            }
            }
            fields << line;
        }
    }
    return fields;
}

QByteArray pngOf(const QColor &colour, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Format_RGB32 has no alpha, so the picture is always opaque.
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QRectF pixelsOf(const QRect &units, int dpi)
{
    // Each coordinate is divided by the units per inch on its axis and multiplied by dpi; at 72
    // dpi, a width of one inch in units becomes 72.
    return QRectF(units.left() / frUnitsPerInchX * dpi, units.top() / frUnitsPerInchY * dpi,
                  units.width() / frUnitsPerInchX * dpi, units.height() / frUnitsPerInchY * dpi);
}

QRectF pointsOf(const QRect &units)
{
    // PDF points are 1/72 inch, so points are pixels at 72 dpi.
    return pixelsOf(units, 72);
}
