/*
 * Qt test that renders MICRCHECK characters at 1200 dpi into grayscale images and measures their
 * dark-pixel bounding box. It checks that the family resolves and registers once, that all
 * fourteen characters draw distinct glyphs unlike a fallback font, and that advance, ascent and
 * ink sizes match fixed inch values.
 */
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "components/micrfont.h"
#include "support/testmain.h"

namespace {

constexpr int kDpi = 1200;

QImage glyphImage(const QString &family, const QString &text)
{
    QImage image(400, 400, QImage::Format_Grayscale8);
    // 1200 dots per inch divided by 0.0254 metres per inch gives about 47244 dots per metre, so 1
    // inch of font metrics equals 1200 pixels.
    image.setDotsPerMeterX(qRound(kDpi / 0.0254));
    image.setDotsPerMeterY(qRound(kDpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(family);
    font.setPointSize(11);
    painter.setFont(font);
    // Putting the baseline at 20 plus the ascent puts the font's top at y = 20, which sizeAndPitch
    // checks against the ink top.
    painter.drawText(QPointF(20, 20 + QFontMetricsF(font, &image).ascent()), text);
    return image;
}

QRect inkBounds(const QImage &image)
{
    // Stays a null rectangle when no pixel is darker than mid-grey, so callers can detect an empty
    // glyph.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

class TestMicrFont : public QObject
{
    Q_OBJECT

private slots:
    void loadsUnderItsFamilyOnce()
    {
        // The family must already resolve before this call, so registering again must succeed
        // without adding a second family entry.
        QCOMPARE(QFontInfo(QFont("MICRCHECK")).family(), QString("MICRCHECK"));
        QVERIFY(registerMicrFont());
        QCOMPARE(QFontDatabase::families().count("MICRCHECK"), 1);
    }

    void symbolsAreItsOwnGlyphs()
    {
        const QImage transit = glyphImage("MICRCHECK", "A");
        QVERIFY(!inkBounds(transit).isNull());
        QVERIFY(transit != glyphImage("MICRCHECK", "0"));
        // What the line would show without the font.
        QVERIFY(transit != glyphImage("NoSuchMicrFamily", "A"));
        const QStringList all{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D"};
        // Compares every pair once: 14 characters give 91 renderings to compare, each failure
        // named by its two characters.
        for (int i = 0; i < all.size(); ++i)
            for (int j = i + 1; j < all.size(); ++j)
                QVERIFY2(glyphImage("MICRCHECK", all[i]) != glyphImage("MICRCHECK", all[j]),
                         qPrintable(all[i] + all[j]));
    }

    void sizeAndPitch_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<bool>("fullHeight");
        for (const char *c : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B"})
            QTest::newRow(c) << QString(c) << true;
        // On-us and dash are shorter than the rest.
        QTest::newRow("C") << "C" << false;
        QTest::newRow("D") << "D" << false;
    }

    void sizeAndPitch()
    {
        QFETCH(QString, character);
        QFETCH(bool, fullHeight);

        QImage device(1, 1, QImage::Format_Grayscale8);
        device.setDotsPerMeterX(qRound(kDpi / 0.0254));
        device.setDotsPerMeterY(qRound(kDpi / 0.0254));
        QFont font("MICRCHECK");
        font.setPointSize(11);
        const QFontMetricsF metrics(font, &device);
        // 8 characters an inch, 0.117 inch high, top at the ascent.
        QVERIFY(qAbs(metrics.horizontalAdvance(character) - 0.125 * kDpi) <= 1.5);
        QVERIFY(qAbs(metrics.ascent() - 0.117 * kDpi) <= 1.5);

        const QRect ink = inkBounds(glyphImage("MICRCHECK", character));
        // 0.091 inch is 109.2 pixels, plus 2 pixels of slack.
        QVERIFY(ink.width() <= 0.091 * kDpi + 2);
        if (fullHeight) {
            QVERIFY2(qAbs(ink.height() - 0.117 * kDpi) <= 2, qPrintable(QString::number(ink.height())));
            QVERIFY(qAbs(ink.top() - 20) <= 1);
        } else {
            // Short glyphs must stay under 140.4 − 15.6 = 124.8 pixels.
            QVERIFY(ink.height() < 0.117 * kDpi - 0.013 * kDpi);
        }
        // A space must advance exactly as far as the character.
        QCOMPARE(metrics.horizontalAdvance(" "), metrics.horizontalAdvance(character));
    }
};

QUORVIN_TEST_MAIN(TestMicrFont)
#include "tst_micrfont.moc"
