/*
 * Unit tests for the ruler widget and its corner piece. Most tests paint into RecordingCanvas,
 * which records every fill, line, raised edge and text call with fixed text metrics, and then
 * compare the recorded coordinates with values worked out by hand. Tick lines and band fills use
 * their own colours, so the canvas's colour filter can pick them out. Counting replaces Invalidate
 * with a counter; repaintRequests runs the table from repaintCases against it. mainWindowFrame
 * instead builds a real form, grabs its pixels and checks how the pieces meet.
 */
#include <functional>

#include <QImage>
#include <QLocale>
#include <QSet>

#include "components/VexlRuler.h"
#include "support/testmain.h"
#include "ui_tst_vexlruler_frame.h"

namespace {

// Keeps what a paint draws, with fixed text metrics so that positions do not hang on fonts.
class RecordingCanvas : public TRulerCanvas
{
public:
    // Each character is this many pixels wide, so a label's centre is x1 + length * 7 / 2. For
    // example, "1" drawn at x1 = 92 has its centre at 92 + 3 = 95.
    static constexpr int CharWidth = 7;
    // Every text reports this height. The direction and corner expectations derive the band depth
    // and the middle-mark offset from it.
    static constexpr int TextH = 13;

    // One recorded canvas call. Fields a kind does not use stay empty or zero. A Text op puts its
    // origin in x1, y1 and keeps the escapement and font current when it was drawn.
    struct Op
    {
        enum Kind { Fill, Line, Edge, Text } kind;
        int x1, y1, x2, y2;
        QColor color;
        QString text;
        int escapement;
        QFont font;
    };
    // Ops are kept in call order, and tests index into them (ticks[5], marks[0]), so the ruler's
    // drawing order is part of what they check.
    QList<Op> ops;

    void FillRect(int left, int top, int right, int bottom, const QColor &color) override
    {
        ops.append({Op::Fill, left, top, right, bottom, color, {}, 0, {}});
    }
    void Line(int x1, int y1, int x2, int y2, const QColor &color) override
    {
        ops.append({Op::Line, x1, y1, x2, y2, color, {}, 0, {}});
    }
    void RaisedEdge(int left, int top, int right, int bottom) override
    {
        ops.append({Op::Edge, left, top, right, bottom, {}, {}, 0, {}});
    }
    // Records no op. It only sets the font and escapement that later TextOut calls capture, and
    // that Font() hands back.
    void SetFont(const QFont &font, int escapement) override
    {
        m_font = font;
        m_escapement = escapement;
    }
    QFont Font() const override { return m_font; }
    // The width grows linearly with length, e.g. "1.12" is 28 pixels and "in" is 14.
    int TextWidth(const QString &text) override { return CharWidth * int(text.size()); }
    int TextHeight(const QString &) override { return TextH; }
    void TextOut(int x, int y, const QString &text, const QColor &color) override
    {
        ops.append({Op::Text, x, y, 0, 0, color, text, m_escapement, m_font});
    }

    // Filters ops by kind and keeps their order. A default-constructed QColor is invalid, so
    // leaving out the colour matches every colour of that kind.
    QList<Op> of(Op::Kind kind, const QColor &color = QColor()) const
    {
        QList<Op> result;
        for (const Op &op : ops)
            if (op.kind == kind && (!color.isValid() || op.color == color))
                result.append(op);
        return result;
    }
    QList<Op> texts() const { return of(Op::Text); }

private:
    QFont m_font;
    int m_escapement = 0;
};

// Tick lines are told apart from the middle marks, which are drawn in the palette's WindowText
// colour, by this colour.
const QColor tickRed(255, 0, 0);
// The scale band is recognised among the fills by this colour.
const QColor bandYellow(255, 255, 0);

// Wraps a ruler or corner so that each call of the virtual Invalidate only bumps requests. This
// lets tests count repaint requests without painting.
template <typename T>
class Counting : public T
{
public:
    int requests = 0;

protected:
    void Invalidate() override { ++requests; }
};

// A ruler as the forms stream it: inches, 96 pixels per inch, ticks in red to tell them from
// the middle marks.
void setUpRuler(TVexlRuler &r, int w, int h, TRulerDir dir = TVexlBaseRuler::rdTop)
{
    // A fixed 96 pixels per inch makes every expected coordinate independent of the screen. The
    // offset is still 0 when the unit is set, so the unit change converts nothing.
    r.resize(w, h);
    r.SetDirection(dir);
    r.SetUnit(TVexlBaseRuler::ruInch);
    r.SetCustomPixelsPerInch(96);
    r.SetTickColor(tickRed);
    r.SetScaleColor(bandYellow);
}

// Builds a QList<int> from a braced list, so expected coordinates can go straight into QCOMPARE
// and data rows.
QList<int> ints(std::initializer_list<int> v)
{
    return QList<int>(v);
}

} // namespace

// Each slot builds its own widgets, so no state carries between tests except the default locale.
class TestVexlRuler : public QObject
{
    Q_OBJECT

private slots:
    // With the C locale, decimal labels such as "0.5" and "1.12" are expected with a dot whatever
    // the host locale.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // Checks the defaults of freshly built controls: a 200 x 24 top ruler in centimetres at scale
    // 100, and a 24 x 24 corner showing "cm".
    void newControls()
    {
        TVexlRuler r;
        QCOMPARE(r.size(), QSize(200, 24));
        QCOMPARE(r.Direction(), TVexlBaseRuler::rdTop);
        QCOMPARE(r.Units(), TVexlBaseRuler::ruCenti);
        QCOMPARE(r.Scale(), 100);
        QCOMPARE(r.Offset(), 0.0);
        QCOMPARE(r.HairLinePos(), -1);
        QVERIFY(r.ShowMinus());
        QVERIFY(!r.Flat());

        TVexlRulerCorner c;
        QCOMPARE(c.size(), QSize(24, 24));
        QCOMPARE(c.Units(), TVexlBaseRuler::ruCenti);
        QCOMPARE(c.UnitText(), QStringLiteral("cm"));
        QCOMPARE(c.toolTip(), QStringLiteral("centimeter"));
    }

    // Zero and negative custom values are expected to be stored as 0, and then GetPixelsPerInch
    // falls back to the screen value.
    void pixelsPerInch_data()
    {
        QTest::addColumn<int>("custom");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("ppi");
        const int screen = TVexlBaseRuler::ScreenPixelsPerInch();
        QTest::newRow("96") << 96 << 96 << 96;
        QTest::newRow("120") << 120 << 120 << 120;
        QTest::newRow("0") << 0 << 0 << screen;
        QTest::newRow("-5") << -5 << 0 << screen;
    }
    void pixelsPerInch()
    {
        QFETCH(int, custom);
        TVexlRuler r;
        // Setting 72 first means the stored result for 0 and -5 can't simply be the initial value
        // passing by chance.
        r.SetCustomPixelsPerInch(72);
        r.SetCustomPixelsPerInch(custom);
        QTEST(r.CustomPixelsPerInch(), "stored");
        QTEST(r.GetPixelsPerInch(), "ppi");
    }

    // The main window's top ruler: every inch conversion of the program hangs on these.
    void mainTopRuler()
    {
        TVexlRuler r;
        setUpRuler(r, 816, 27);
        RecordingCanvas rec;
        r.Paint(rec);
        QCOMPARE(r.Advance(), 9.6);

        const auto ticks = rec.of(RecordingCanvas::Op::Line, tickRed);
        QCOMPARE(ticks.size(), 43);
        QList<int> firstTicks, longTicks;
        for (const auto &t : ticks) {
            QCOMPARE(t.x1, t.x2);
            // Ticks start on the bottom row (height - 1 = 26). Long ticks reach 8 pixels up and
            // short ones 6.
            QCOMPARE(t.y1, 26);
            if (firstTicks.size() < 7)
                firstTicks.append(t.x1);
            if (t.y2 == 27 - 8)
                longTicks.append(t.x1);
            else
                QCOMPARE(t.y2, 27 - 6);
        }
        QCOMPARE(firstTicks, ints({0, 19, 38, 57, 76, 96, 115}));
        // Every fifth tick is long, once per inch. The expected values are truncated positions, so
        // the second inch is 191 rather than 192.
        QCOMPARE(longTicks, ints({0, 96, 191, 287, 383, 479, 576, 672, 768}));

        QList<int> marks;
        // m = (13 + 14) / 2 = 13, so each middle mark runs from y = 27 - 13 - 1 = 13 to 27 - 13 +
        // 2 = 16.
        const int m = (RecordingCanvas::TextH + 14) / 2;
        for (const auto &l : rec.of(RecordingCanvas::Op::Line, r.palette().color(QPalette::WindowText))) {
            QCOMPARE(l.y1, 27 - m - 1);
            QCOMPARE(l.y2, 27 - m + 2);
            marks.append(l.x1);
        }
        // Middle marks sit at half inches, e.g. 1.5 * 96 = 144 shows as 143.
        QCOMPARE(marks, ints({48, 143, 239, 336, 432, 528, 624, 720}));

        QStringList texts;
        QList<int> centres;
        for (const auto &t : rec.texts()) {
            // Labels sit with their top at 27 - 13 - 8 = 6, upright, one per inch, centred on the
            // long ticks to within a pixel.
            QCOMPARE(t.y1, 27 - RecordingCanvas::TextH - 8);
            QCOMPARE(t.escapement, 0);
            texts.append(t.text);
            centres.append(t.x1 + int(t.text.size()) * RecordingCanvas::CharWidth / 2);
        }
        QCOMPARE(texts, QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
        QCOMPARE(centres, ints({95, 191, 288, 384, 480, 576, 672, 768}));
    }

    // At 96 ppi a centimetre is about 37.8 px, so cm labels centre near 37, 75 and so on.
    // Millimetres reuse those centres with tenfold text, and pixel labels come every 50 px.
    void labels_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("scale");
        QTest::addColumn<double>("offset");
        QTest::addColumn<bool>("showMinus");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("centres");

        const QList<int> inchCentres = ints({95, 191, 288, 384, 480, 576, 672, 768});
        QTest::newRow("centimetres") << int(TVexlBaseRuler::ruCenti) << 100 << 0.0 << true << 200
                                     << QStringList({"1", "2", "3", "4", "5"})
                                     << ints({37, 75, 113, 151, 188});
        QTest::newRow("millimetres") << int(TVexlBaseRuler::ruMilli) << 100 << 0.0 << true << 200
                                     << QStringList({"10", "20", "30", "40", "50"})
                                     << ints({37, 75, 113, 151, 188});
        QTest::newRow("pixels") << int(TVexlBaseRuler::ruPixel) << 100 << 0.0 << true << 200
                                << QStringList({"50", "100", "150"}) << ints({50, 100, 150});
        // Scale 200 halves the value at each inch: the first label, at 96 px, reads "0.5".
        QTest::newRow("scale 200") << int(TVexlBaseRuler::ruInch) << 200 << 0.0 << true << 816
                                   << QStringList({"0.5", "1", "1.5", "2", "2.5", "3", "3.5", "4"})
                                   << inchCentres;
        // The offset adds to every label, so the first inch reads 1 + (-3) = -2. Without ShowMinus
        // the same labels lose their sign.
        QTest::newRow("offset -3") << int(TVexlBaseRuler::ruInch) << 100 << -3.0 << true << 816
                                   << QStringList({"-2", "-1", "0", "1", "2", "3", "4", "5"})
                                   << inchCentres;
        QTest::newRow("offset -3 no minus")
            << int(TVexlBaseRuler::ruInch) << 100 << -3.0 << false << 816
            << QStringList({"2", "1", "0", "1", "2", "3", "4", "5"}) << inchCentres;
        // 1.125 is shown with two decimals as "1.12" on a 300 px ruler, which has room for three
        // inches.
        QTest::newRow("offset 0.125") << int(TVexlBaseRuler::ruInch) << 100 << 0.125 << true << 300
                                      << QStringList({"1.12", "2.12", "3.12"})
                                      << ints({95, 191, 288});
    }
    void labels()
    {
        QFETCH(int, unit);
        QFETCH(int, scale);
        QFETCH(double, offset);
        QFETCH(bool, showMinus);
        QFETCH(int, width);
        TVexlRuler r;
        setUpRuler(r, width, 27);
        r.SetUnit(TRulerUnit(unit));
        r.SetScale(scale);
        r.SetOffset(offset);
        r.SetShowMinus(showMinus);
        RecordingCanvas rec;
        r.Paint(rec);

        QStringList texts;
        QList<int> centres;
        for (const auto &t : rec.texts()) {
            texts.append(t.text);
            centres.append(t.x1 + int(t.text.size()) * RecordingCanvas::CharWidth / 2);
        }
        QTEST(texts, "texts");
        QTEST(centres, "centres");
    }

    // Scale 200 yields a multiplier of 0.5 with Advance 9.6. At 1500 the multiplier of the last
    // paint stays, so Advance becomes 0.5 * 9.6 * 15 = 72.
    void multiplierFromScale()
    {
        TVexlRuler r;
        setUpRuler(r, 816, 27);
        r.SetScale(200);
        RecordingCanvas rec;
        r.Paint(rec);
        QCOMPARE(r.Multiplier(), 0.5);
        QCOMPARE(r.Advance(), 9.6);

        // Past 1000 the last paint's multiplier stays.
        r.SetScale(1500);
        r.Paint(rec);
        QCOMPARE(r.Multiplier(), 0.5);
        QCOMPARE(r.Advance(), 0.5 * 9.6 * 15);

        // A ruler first painted at 1500 has no earlier multiplier and is expected to report 1.0.
        TVexlRuler fresh;
        setUpRuler(fresh, 816, 27);
        fresh.SetScale(1500);
        fresh.Paint(rec);
        QCOMPARE(fresh.Multiplier(), 1.0);
    }

    // Changing the unit converts the stored offset: 1 in -> 2.54 cm -> 25.4 mm. Setting the same
    // unit again leaves it alone. At 96 ppi it becomes 96 pixels, and ConvertOffset reports the
    // inch value without changing the unit.
    void unitChangeConvertsOffset()
    {
        TVexlRuler r;
        r.SetUnit(TVexlBaseRuler::ruInch);
        r.SetOffset(1);
        r.SetUnit(TVexlBaseRuler::ruCenti);
        QCOMPARE(r.Offset(), 2.54);
        r.SetUnit(TVexlBaseRuler::ruMilli);
        QCOMPARE(r.Offset(), 25.4);
        r.SetUnit(TVexlBaseRuler::ruMilli);
        QCOMPARE(r.Offset(), 25.4);
        r.SetCustomPixelsPerInch(96);
        r.SetUnit(TVexlBaseRuler::ruPixel);
        QCOMPARE(r.Offset(), 96.0);
        QCOMPARE(r.ConvertOffset(TVexlBaseRuler::ruInch), 1.0);
    }

    // At 96 ppi, 48 px is 0.5 in, 1.27 cm, 12.7 mm and so on. A pixel offset of 2.7 is cut to 2,
    // so 96 gives 98. At scale 300, 100 px gives 100 / 3 cut to 33. With no unit, only the offset
    // comes back.
    void pos2Unit_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("scale");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<double>("offset");
        QTest::addColumn<int>("pos");
        QTest::addColumn<double>("expected");
        QTest::newRow("inch") << int(TVexlBaseRuler::ruInch) << 100 << false << 0.0 << 48 << 0.5;
        QTest::newRow("centi") << int(TVexlBaseRuler::ruCenti) << 100 << false << 0.0 << 48 << 1.27;
        QTest::newRow("milli") << int(TVexlBaseRuler::ruMilli) << 100 << false << 0.0 << 48 << 12.7;
        QTest::newRow("meter") << int(TVexlBaseRuler::ruMeter) << 100 << false << 0.0 << 48 << 0.0127;
        QTest::newRow("kilo") << int(TVexlBaseRuler::ruKilo) << 100 << false << 0.0 << 48 << 0.0000127;
        QTest::newRow("pixel") << int(TVexlBaseRuler::ruPixel) << 100 << false << 0.0 << 96 << 96.0;
        QTest::newRow("pixel offset cut") << int(TVexlBaseRuler::ruPixel) << 100 << false << 2.7 << 96 << 98.0;
        QTest::newRow("pixel scale 300") << int(TVexlBaseRuler::ruPixel) << 300 << false << 0.0 << 100 << 33.0;
        QTest::newRow("none") << int(TVexlBaseRuler::ruNone) << 100 << false << 4.0 << 96 << 4.0;
        QTest::newRow("inch offset") << int(TVexlBaseRuler::ruInch) << 100 << false << 1.0 << 96 << 2.0;
        QTest::newRow("inch scale 200") << int(TVexlBaseRuler::ruInch) << 200 << false << 0.0 << 96 << 0.5;
        // Reverse measures from the far end: 816 - 768 = 48 px, which is 0.5 in.
        QTest::newRow("inch reverse") << int(TVexlBaseRuler::ruInch) << 100 << true << 0.0 << 768 << 0.5;
    }
    void pos2Unit()
    {
        QFETCH(int, unit);
        QFETCH(int, scale);
        QFETCH(bool, reverse);
        QFETCH(double, offset);
        QFETCH(int, pos);
        QFETCH(double, expected);
        TVexlRuler r;
        // The direction is left at its default top, so the 816 width is the length that reverse
        // counts back from.
        r.resize(816, 27);
        r.SetCustomPixelsPerInch(96);
        r.SetUnit(TRulerUnit(unit));
        r.SetScale(scale);
        r.SetOffset(offset);
        r.SetScaleDir(reverse ? TVexlBaseRuler::rsdReverse : TVexlBaseRuler::rsdNormal);
        // qFuzzyCompare is relative, which suits these non-zero expectations. The message prints
        // the actual value to 17 digits when it fails.
        QVERIFY2(qFuzzyCompare(r.Pos2Unit(pos), expected),
                 qPrintable(QString::number(r.Pos2Unit(pos), 'g', 17)));
    }

    // A reversed scale mirrors the normal one: tick k lands at 816 minus its normal position, and
    // label "1" centres at 816 - 95.
    void reverseCountsFromTheFarEnd()
    {
        TVexlRuler r;
        setUpRuler(r, 816, 27);
        r.SetScaleDir(TVexlBaseRuler::rsdReverse);
        RecordingCanvas rec;
        r.Paint(rec);
        const auto ticks = rec.of(RecordingCanvas::Op::Line, tickRed);
        QCOMPARE(ticks.size(), 43);
        QCOMPARE(ticks[0].x1, 816);
        QCOMPARE(ticks[1].x1, 816 - 19);
        QCOMPARE(ticks[5].x1, 816 - 96);
        const auto texts = rec.texts();
        QCOMPARE(texts.size(), 8);
        QCOMPARE(texts[0].text, QStringLiteral("1"));
        QCOMPARE(texts[0].x1 + RecordingCanvas::CharWidth / 2, 816 - 95);
    }

    // Band, long tick at step 5, label "1" and the first middle mark on each side.
    void directions_data()
    {
        QTest::addColumn<int>("dir");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("band"); // (left, top, right, bottom) in x1, y1, x2, y2
        QTest::addColumn<QLine>("tick");
        QTest::addColumn<QPoint>("label");
        QTest::addColumn<int>("escapement");
        QTest::addColumn<QLine>("mark");
        // Text height 13, so the band is 19 deep and m is 13.
        QTest::newRow("top") << int(TVexlBaseRuler::rdTop) << QSize(816, 27)
                             << QRect(QPoint(2, 7), QPoint(814, 19)) << QLine(96, 26, 96, 19)
                             << QPoint(92, 6) << 0 << QLine(48, 13, 48, 16);
        QTest::newRow("bottom") << int(TVexlBaseRuler::rdBottom) << QSize(816, 27)
                                << QRect(QPoint(2, 8), QPoint(814, 20)) << QLine(96, 0, 96, 7)
                                << QPoint(92, 8) << 0 << QLine(48, 11, 48, 14);
        QTest::newRow("left") << int(TVexlBaseRuler::rdLeft) << QSize(27, 346)
                              << QRect(QPoint(8, 2), QPoint(19, 344)) << QLine(26, 96, 19, 96)
                              << QPoint(7, 98) << 90 << QLine(13, 48, 16, 48);
        QTest::newRow("right") << int(TVexlBaseRuler::rdRight) << QSize(27, 346)
                               << QRect(QPoint(8, 2), QPoint(19, 344)) << QLine(0, 96, 7, 96)
                               << QPoint(20, 92) << 270 << QLine(11, 48, 14, 48);
    }
    void directions()
    {
        QFETCH(int, dir);
        QFETCH(QSize, size);
        QFETCH(QRect, band);
        QFETCH(QLine, tick);
        QFETCH(QPoint, label);
        QFETCH(QLine, mark);
        TVexlRuler r;
        setUpRuler(r, size.width(), size.height(), TRulerDir(dir));
        RecordingCanvas rec;
        r.Paint(rec);

        // Exactly one raised edge is expected, and it covers the whole widget from (0, 0) to
        // (width, height).
        const auto edges = rec.of(RecordingCanvas::Op::Edge);
        QCOMPARE(edges.size(), 1);
        QCOMPARE(QRect(QPoint(edges[0].x1, edges[0].y1), QPoint(edges[0].x2, edges[0].y2)),
                 QRect(QPoint(0, 0), QPoint(size.width(), size.height())));
        const auto bands = rec.of(RecordingCanvas::Op::Fill, bandYellow);
        QCOMPARE(bands.size(), 1);
        QCOMPARE(QRect(QPoint(bands[0].x1, bands[0].y1), QPoint(bands[0].x2, bands[0].y2)), band);

        const auto ticks = rec.of(RecordingCanvas::Op::Line, tickRed);
        QCOMPARE(QLine(ticks[5].x1, ticks[5].y1, ticks[5].x2, ticks[5].y2), tick);
        const auto marks = rec.of(RecordingCanvas::Op::Line, r.palette().color(QPalette::WindowText));
        QCOMPARE(QLine(marks[0].x1, marks[0].y1, marks[0].x2, marks[0].y2), mark);
        const auto texts = rec.texts();
        QCOMPARE(texts[0].text, QStringLiteral("1"));
        QCOMPARE(QPoint(texts[0].x1, texts[0].y1), label);
        QTEST(texts[0].escapement, "escapement");
    }

    // A flat ruler draws no raised edge, and its band reaches one pixel closer to each end (1..815
    // instead of 2..814). A flat corner likewise draws no edge.
    void flatHasNoEdge()
    {
        TVexlRuler r;
        setUpRuler(r, 816, 27);
        r.SetFlat(true);
        RecordingCanvas rec;
        r.Paint(rec);
        QVERIFY(rec.of(RecordingCanvas::Op::Edge).isEmpty());
        const auto band = rec.of(RecordingCanvas::Op::Fill, bandYellow).value(0);
        QCOMPARE(QRect(QPoint(band.x1, band.y1), QPoint(band.x2, band.y2)),
                 QRect(QPoint(1, 7), QPoint(815, 19)));

        TVexlRulerCorner c;
        c.SetFlat(true);
        RecordingCanvas crec;
        c.Paint(crec);
        QVERIFY(crec.of(RecordingCanvas::Op::Edge).isEmpty());
    }

    // The corner fills two bands, one lying along each neighbouring ruler, and which sides they
    // reach depends on the corner position. The unit text sits at an offset that depends on that
    // position too.
    void corner_data()
    {
        QTest::addColumn<int>("pos");
        QTest::addColumn<QRect>("first");
        QTest::addColumn<QRect>("second");
        QTest::addColumn<QPoint>("text");
        // 27 x 27, band 19 deep, "in" 14 wide.
        QTest::newRow("left top") << int(TVexlBaseRuler::cpLeftTop) << QRect(QPoint(8, 7), QPoint(25, 19))
                                  << QRect(QPoint(8, 8), QPoint(19, 25)) << QPoint(10, 7);
        QTest::newRow("right top") << int(TVexlBaseRuler::cpRightTop) << QRect(QPoint(2, 7), QPoint(19, 19))
                                   << QRect(QPoint(8, 8), QPoint(19, 25)) << QPoint(4, 8);
        QTest::newRow("left bottom") << int(TVexlBaseRuler::cpLeftBottom)
                                     << QRect(QPoint(8, 8), QPoint(25, 20))
                                     << QRect(QPoint(8, 2), QPoint(19, 19)) << QPoint(10, 8);
        QTest::newRow("right bottom") << int(TVexlBaseRuler::cpRightBottom)
                                      << QRect(QPoint(2, 8), QPoint(19, 20))
                                      << QRect(QPoint(8, 2), QPoint(19, 19)) << QPoint(4, 8);
    }
    // The corner is given no pixels per inch or tick colour: only its band fills and the single
    // upright unit label are checked.
    void corner()
    {
        QFETCH(int, pos);
        TVexlRulerCorner c;
        c.resize(27, 27);
        c.SetUnit(TVexlBaseRuler::ruInch);
        c.SetScaleColor(bandYellow);
        c.SetPosition(TCornerPos(pos));
        RecordingCanvas rec;
        c.Paint(rec);
        const auto fills = rec.of(RecordingCanvas::Op::Fill, bandYellow);
        QCOMPARE(fills.size(), 2);
        QTEST(QRect(QPoint(fills[0].x1, fills[0].y1), QPoint(fills[0].x2, fills[0].y2)), "first");
        QTEST(QRect(QPoint(fills[1].x1, fills[1].y1), QPoint(fills[1].x2, fills[1].y2)), "second");
        const auto texts = rec.texts();
        QCOMPARE(texts.size(), 1);
        QCOMPARE(texts[0].text, QStringLiteral("in"));
        QCOMPARE(texts[0].escapement, 0);
        QTEST(QPoint(texts[0].x1, texts[0].y1), "text");
    }

    // Each unit maps to a short corner text and a tooltip, and ruNone maps to empty strings.
    // Switching back to centimetres afterwards checks that both texts follow later changes too.
    void cornerUnits_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hint");
        QTest::newRow("kilo") << int(TVexlBaseRuler::ruKilo) << "km" << "kilometer";
        QTest::newRow("meter") << int(TVexlBaseRuler::ruMeter) << "m" << "meter";
        QTest::newRow("milli") << int(TVexlBaseRuler::ruMilli) << "mm" << "millimeter";
        QTest::newRow("inch") << int(TVexlBaseRuler::ruInch) << "in" << "inch";
        QTest::newRow("pixel") << int(TVexlBaseRuler::ruPixel) << "px" << "pixel";
        QTest::newRow("none") << int(TVexlBaseRuler::ruNone) << "" << "";
    }
    void cornerUnits()
    {
        QFETCH(int, unit);
        TVexlRulerCorner c;
        c.SetUnit(TRulerUnit(unit));
        QCOMPARE(c.Units(), TRulerUnit(unit));
        QTEST(c.UnitText(), "text");
        QTEST(c.toolTip(), "hint");
        c.SetUnit(TVexlBaseRuler::ruCenti);
        QCOMPARE(c.UnitText(), QStringLiteral("cm"));
        QCOMPARE(c.toolTip(), QStringLiteral("centimeter"));
    }

    // One data row per table entry. The row carries only the index, because the std::function
    // actions can't be stored as test data.
    void repaintRequests_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(repaintCases().size()); ++i)
            QTest::newRow(repaintCases()[i].name) << i;
    }
    // Each case acts on only one of the two widgets, so the sum of both counters is that widget's
    // request count.
    void repaintRequests()
    {
        QFETCH(int, index);
        const RepaintCase &rc = repaintCases()[index];
        Counting<TVexlRuler> r;
        Counting<TVexlRulerCorner> c;
        if (rc.ruler)
            rc.ruler(r);
        if (rc.corner)
            rc.corner(c);
        QCOMPARE(r.requests + c.requests, rc.requests);
    }

    // The hair line position is kept until the next paint, which resets it to -1. The hair line
    // flag and style survive the paint.
    void hairLineIsStoredAndForgottenAtPaint()
    {
        Counting<TVexlRuler> r;
        r.SetHairLine(true);
        r.SetHairLineStyle(TVexlBaseRuler::hlsRect);
        r.SetHairLinePos(40);
        QCOMPARE(r.HairLinePos(), 40);
        QCOMPARE(r.HairLineStyle(), TVexlBaseRuler::hlsRect);
        RecordingCanvas rec;
        r.Paint(rec);
        QCOMPARE(r.HairLinePos(), -1);
        QVERIFY(r.HairLine());
    }

    // The label font is captured at the first paint, which is why the canvas is given the 11 px
    // font first. A later setFont has no effect on labels until FontChange, which also makes one
    // repaint request.
    void labelFontIsKeptFromFirstPaint()
    {
        Counting<TVexlRuler> r;
        setUpRuler(r, 200, 27);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(11);
        r.setFont(f);
        RecordingCanvas rec;
        rec.SetFont(f, 0);
        r.Paint(rec);
        QCOMPARE(rec.texts().value(0).font.pixelSize(), 11);

        f.setPixelSize(20);
        f.setBold(true);
        r.setFont(f);
        rec.ops.clear();
        r.Paint(rec);
        QCOMPARE(rec.texts().value(0).font.pixelSize(), 11);
        QVERIFY(!rec.texts().value(0).font.bold());
        // The canvas gets back the font it had at the first paint.
        QCOMPARE(rec.Font().pixelSize(), 11);

        const int before = r.requests;
        r.FontChange();
        QCOMPARE(r.requests, before + 1);
        rec.ops.clear();
        r.Paint(rec);
        QCOMPARE(rec.texts().value(0).font.pixelSize(), 20);
        QVERIFY(rec.texts().value(0).font.bold());
    }

    // The main window's frame from a form: the pieces must meet, and the top ruler must give
    // 96 pixels per inch.
    void mainWindowFrame()
    {
        QWidget frame;
        Ui::RulerFrame ui;
        ui.setupUi(&frame);
        QPalette panel = frame.palette();
        panel.setColor(QPalette::Window, QColor(240, 240, 240));
        frame.setPalette(panel);
        frame.setAutoFillBackground(true);
        QPalette face = ui.Panel4->palette();
        face.setColor(QPalette::Window, QColor(236, 246, 249));
        ui.Panel4->setPalette(face);

        QCOMPARE(ui.VexlRuler1->GetPixelsPerInch(), 96);
        QCOMPARE(ui.VexlRuler1->Units(), TVexlBaseRuler::ruInch);
        QCOMPARE(ui.VexlRuler2->Direction(), TVexlBaseRuler::rdLeft);
        QCOMPARE(ui.VexlRulerCorner1->UnitText(), QStringLiteral("in"));
        QCOMPARE(ui.VexlRulerCorner1->toolTip(), QStringLiteral("inch"));

        const QImage img = frame.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // If this environment variable is set, the grabbed image is written to the path it names,
        // for inspection.
        if (qEnvironmentVariableIsSet("QUORVIN_SAVE_RULER_IMAGE"))
            img.save(qEnvironmentVariable("QUORVIN_SAVE_RULER_IMAGE"));
        const QRgb band = ui.VexlRuler1->ScaleColor().rgb();
        const QRgb tick = ui.VexlRuler1->TickColor().rgb();
        const QRgb background = QColor(240, 240, 240).rgb();

        // Lists the rows from 2 to 24 in one pixel column that show the band colour. bandColumnsAt
        // does the same along a row.
        auto bandRowsAt = [&](int x) {
            QList<int> rows;
            for (int y = 2; y < 25; ++y)
                if (img.pixel(x, y) == band)
                    rows.append(y);
            return rows;
        };
        auto bandColumnsAt = [&](int y) {
            QList<int> cols;
            for (int x = 2; x < 25; ++x)
                if (img.pixel(x, y) == band)
                    cols.append(x);
            return cols;
        };
        // Inside the raised edges, the corner carries both bands on through the square.
        const QList<int> topBand = bandRowsAt(25 + 60);
        // The top band must be more than 8 rows deep and unbroken, since its span equals its
        // count. The same rows at column 24, inside the corner, show the corner carrying the band
        // on.
        QVERIFY(topBand.size() > 8);
        QCOMPARE(topBand.last() - topBand.first() + 1, topBand.size());
        QCOMPARE(bandRowsAt(24), topBand);
        const QList<int> leftBand = bandColumnsAt(25 + 60);
        QVERIFY(leftBand.size() > 8);
        QCOMPARE(leftBand.last() - leftBand.first() + 1, leftBand.size());
        QCOMPARE(bandColumnsAt(24), leftBand);

        // Long ticks one inch in, on both rulers, below and beside the bands.
        QCOMPARE(img.pixel(25 + 96, 22), tick);
        QCOMPARE(img.pixel(25 + 96 + 4, 22), background);
        QCOMPARE(img.pixel(22, 25 + 96), tick);
        QCOMPARE(img.pixel(22, 25 + 96 + 4), background);

        // Counts pixels that are neither band nor background, i.e. text or lines drawn over the
        // band.
        auto inkIn = [&](const QRect &r) {
            int n = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    n += img.pixel(x, y) != band && img.pixel(x, y) != background;
            return n;
        };
        // The label "1" on each ruler, the unit in the corner; nothing between the labels.
        const QRect topLabel(25 + 95 - 6, topBand.first(), 13, topBand.size());
        const QRect leftLabel(leftBand.first(), 25 + 95 - 6, leftBand.size(), 13);
        QVERIFY(inkIn(topLabel) > 0);
        QVERIFY(inkIn(leftLabel) > 0);
        QCOMPARE(inkIn(topLabel.translated(-30, 0)), 0);
        QCOMPARE(inkIn(leftLabel.translated(0, -30)), 0);
        // The corner square, where both bands cross, must hold ink from its unit text.
        QVERIFY(inkIn(QRect(leftBand.first(), topBand.first(), leftBand.size(), topBand.size())) > 0);
        // The left ruler's "1" lies on its side.
        auto inkBox = [&](const QRect &r) {
            QRect box;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (img.pixel(x, y) != band && img.pixel(x, y) != background)
                        box |= QRect(x, y, 1, 1);
            return box;
        };
        // An upright "1" is taller than wide, while the left ruler's rotated "1" is wider than
        // tall.
        QVERIFY(inkBox(topLabel).height() > inkBox(topLabel).width());
        QVERIFY(inkBox(leftLabel).width() > inkBox(leftLabel).height());
    }

private:
    // A named repaint case. Either action may be null; requests is the total number of Invalidate
    // calls expected from both widgets together.
    struct RepaintCase
    {
        const char *name;
        std::function<void(Counting<TVexlRuler> &)> ruler;
        std::function<void(Counting<TVexlRulerCorner> &)> corner;
        int requests;
    };
    // Built once as a function-local static and shared by the data and test slots through an
    // index. Rows named "same" set the default value and expect no request. Scale 0 and -10 are
    // rejected and keep 100. Pixels per inch, the hair line position and the version string never
    // request a repaint.
    static const std::vector<RepaintCase> &repaintCases()
    {
        using R = Counting<TVexlRuler> &;
        using C = Counting<TVexlRulerCorner> &;
        static const std::vector<RepaintCase> cases = {
            {"flat same", [](R r) { r.SetFlat(false); }, nullptr, 0},
            {"flat new", [](R r) { r.SetFlat(true); }, nullptr, 1},
            {"scale colour same", [](R r) { r.SetScaleColor(r.ScaleColor()); }, nullptr, 0},
            {"scale colour new", [](R r) { r.SetScaleColor(Qt::yellow); }, nullptr, 1},
            {"tick colour same", [](R r) { r.SetTickColor(r.TickColor()); }, nullptr, 0},
            {"tick colour new", [](R r) { r.SetTickColor(Qt::red); }, nullptr, 1},
            {"ppi", [](R r) { r.SetCustomPixelsPerInch(96); }, nullptr, 0},
            {"unit same", [](R r) { r.SetUnit(TVexlBaseRuler::ruCenti); }, nullptr, 0},
            {"unit new", [](R r) { r.SetUnit(TVexlBaseRuler::ruInch); }, nullptr, 1},
            {"direction same", [](R r) { r.SetDirection(TVexlBaseRuler::rdTop); }, nullptr, 0},
            {"direction new", [](R r) { r.SetDirection(TVexlBaseRuler::rdLeft); }, nullptr, 1},
            {"scale same", [](R r) { r.SetScale(100); }, nullptr, 0},
            {"scale 0", [](R r) { r.SetScale(0); QCOMPARE(r.Scale(), 100); }, nullptr, 0},
            {"scale -10", [](R r) { r.SetScale(-10); QCOMPARE(r.Scale(), 100); }, nullptr, 0},
            {"scale new", [](R r) { r.SetScale(150); }, nullptr, 1},
            {"scale dir same", [](R r) { r.SetScaleDir(TVexlBaseRuler::rsdNormal); }, nullptr, 0},
            {"scale dir new", [](R r) { r.SetScaleDir(TVexlBaseRuler::rsdReverse); }, nullptr, 1},
            {"hair line same", [](R r) { r.SetHairLine(false); }, nullptr, 0},
            {"hair line new", [](R r) { r.SetHairLine(true); }, nullptr, 1},
            {"hair line pos", [](R r) { r.SetHairLinePos(5); QCOMPARE(r.HairLinePos(), 5); }, nullptr, 0},
            {"hair line style same", [](R r) { r.SetHairLineStyle(TVexlBaseRuler::hlsLine); }, nullptr, 0},
            {"hair line style new", [](R r) { r.SetHairLineStyle(TVexlBaseRuler::hlsRect); }, nullptr, 1},
            {"offset same", [](R r) { r.SetOffset(0); }, nullptr, 0},
            {"offset new", [](R r) { r.SetOffset(0.5); }, nullptr, 1},
            {"show minus same", [](R r) { r.SetShowMinus(true); }, nullptr, 0},
            {"show minus new", [](R r) { r.SetShowMinus(false); }, nullptr, 1},
            {"version", [](R r) { r.SetVersionInfo(QStringLiteral("x")); }, nullptr, 0},
            {"corner position same", nullptr, [](C c) { c.SetPosition(TVexlBaseRuler::cpLeftTop); }, 0},
            {"corner position new", nullptr, [](C c) { c.SetPosition(TVexlBaseRuler::cpRightBottom); }, 1},
            {"corner unit same", nullptr, [](C c) { c.SetUnit(TVexlBaseRuler::ruCenti); }, 0},
            {"corner unit new", nullptr, [](C c) { c.SetUnit(TVexlBaseRuler::ruInch); }, 1},
            {"corner flat same", nullptr, [](C c) { c.SetFlat(false); }, 0},
            {"corner flat new", nullptr, [](C c) { c.SetFlat(true); }, 1},
        };
        return cases;
    }
};

QUORVIN_TEST_MAIN(TestVexlRuler)
#include "tst_vexlruler.moc"
