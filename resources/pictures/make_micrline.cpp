// Draws micrline.png, the setup window's picture of a MICR line with its three parts marked.
//
// Build and run from a build folder:
//     cmake --build . --target make_micrline
//     QT_QPA_PLATFORM=offscreen resources/make_micrline
//         ../resources/fonts/micrcheck.ttf ../resources/pictures/micrline.png
// (one command line).
// The picture is kept in the repository, so a build of the program does not run this.

#include <cstdio>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kWidth = 350;
constexpr int kHeight = 100;

// A bracket under a part of the line, with its caption centred below it.
void mark(QPainter &p, const QFont &font, double left, double right, double top, const QStringList &caption)
{
    QPainterPath bracket;
    bracket.moveTo(left, top);
    bracket.lineTo(left, top + 5);
    bracket.lineTo(right, top + 5);
    bracket.lineTo(right, top);
    const double middle = (left + right) / 2;
    bracket.moveTo(middle, top + 5);
    bracket.lineTo(middle, top + 9);
    p.setPen(QPen(QColor(0, 80, 160), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(bracket);

    p.setFont(font);
    p.setPen(QColor(0, 60, 130));
    const QFontMetricsF metrics(font);
    double y = top + 11;
    for (const QString &line : caption) {
        const QRectF box(middle - 60, y, 120, metrics.height());
        p.drawText(box, Qt::AlignHCenter | Qt::AlignTop, line);
        y += metrics.height();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_micrline MICRFONT.ttf OUT.png\n");
        return 2;
    }
    const int id = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[1]));
    if (id < 0) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 1;
    }

    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    image.fill(QColor(244, 248, 240));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The bottom edge of a check, with its MICR band.
    p.setPen(QPen(QColor(150, 160, 150), 1));
    p.drawRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1));
    QFont title(QStringLiteral("Liberation Sans"));
    title.setPixelSize(11);
    title.setItalic(true);
    p.setFont(title);
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRectF(8, 4, kWidth - 16, 14), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("The MICR line at the bottom of a check"));

    QFont micr(QStringLiteral("MICRCHECK"));
    micr.setPixelSize(11);
    const QFontMetricsF micrMetrics(micr);
    const QString parts[] = {QStringLiteral("C000001001C"), QStringLiteral("A123456789A"),
                             QStringLiteral("0123456789C")};
    const double gap = micrMetrics.horizontalAdvance(QLatin1Char(' '));
    double total = gap * 2;
    for (const QString &part : parts)
        total += micrMetrics.horizontalAdvance(part);
    double x = (kWidth - total) / 2;
    const double baseline = 42;
    p.setFont(micr);
    p.setPen(Qt::black);
    double left[3];
    double right[3];
    for (int i = 0; i < 3; ++i) {
        left[i] = x;
        p.drawText(QPointF(x, baseline), parts[i]);
        x += micrMetrics.horizontalAdvance(parts[i]);
        right[i] = x;
        x += gap;
    }

    QFont caption(QStringLiteral("Liberation Sans"));
    caption.setPixelSize(10);
    caption.setBold(true);
    const double top = baseline + 5;
    mark(p, caption, left[0], right[0], top, {QStringLiteral("Check Number")});
    mark(p, caption, left[1], right[1], top, {QStringLiteral("Routing Number"), QStringLiteral("(9 digits)")});
    mark(p, caption, left[2], right[2], top, {QStringLiteral("Account Number")});
    p.end();

    if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
