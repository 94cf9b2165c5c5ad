/*
 * Draws measuring rulers as Qt widgets. TVexlRuler shows ticks and labels along one edge in a
 * chosen unit, and TVexlRulerCorner fills the square where two rulers meet with the unit's
 * abbreviation. All drawing goes through the TRulerCanvas interface, implemented here over a
 * QPainter, so the layout code deals only in integer rectangles, lines and text. Each paintEvent
 * wraps its painter in a canvas and calls the virtual Paint; the base Paint clears the widget and,
 * on the first paint only, takes the label font. Most setters store a changed value and schedule a
 * repaint.
 */
#include "components/VexlRuler.h"

#include <cmath>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>
#include <QScreen>
#include <qdrawutil.h>

namespace {

int sign(int v)
{
    // Yields -1, 0 or 1 by subtracting two comparisons.
    return (v > 0) - (v < 0);
}

// Up to two decimals without trailing zeros, in the run's decimal separator.
QString formatLabel(double v)
{
    // QString::number always writes '.', so stripping works before the locale's separator goes in:
    // 1.50 gives "1.5", 3.00 gives "3." and then "3", and -0.001 gives "-0.00", then "-0", which
    // becomes "0".
    QString t = QString::number(v, 'f', 2);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

} // namespace

TPainterRulerCanvas::TPainterRulerCanvas(QPainter &painter, const QPalette &palette)
    : m_painter(painter), m_palette(palette)
{
}

void TPainterRulerCanvas::FillRect(int left, int top, int right, int bottom, const QColor &color)
{
    // Empty or inverted rectangles are skipped; right and bottom are exclusive, so (0, 0, 10, 5)
    // fills 10 by 5 pixels.
    if (right > left && bottom > top)
        m_painter.fillRect(QRect(left, top, right - left, bottom - top), color);
}

void TPainterRulerCanvas::Line(int x1, int y1, int x2, int y2, const QColor &color)
{
    // A zero-length line draws nothing.
    if (x1 == x2 && y1 == y2)
        return;
    // The rulers draw only upright and level lines, which lose their last pixel exactly.
    const QPoint from(x1, y1);
    // Stops one pixel short in the direction of travel: Line(0, 5, 0, 0) draws from (0, 5) to (0,
    // 1); a line two pixels long shrinks to one point, drawn with drawPoint.
    const QPoint to(x2 - sign(x2 - x1), y2 - sign(y2 - y1));
    // Width 0 is Qt's cosmetic pen, one device pixel wide under any transform.
    m_painter.setPen(QPen(color, 0));
    if (from == to)
        m_painter.drawPoint(from);
    else
        m_painter.drawLine(from, to);
}

void TPainterRulerCanvas::RaisedEdge(int left, int top, int right, int bottom)
{
    // A raised Windows-style two-pixel bevel in the palette's colours, with no fill inside.
    qDrawWinPanel(&m_painter, QRect(left, top, right - left, bottom - top), m_palette, false,
                  nullptr);
}

void TPainterRulerCanvas::SetFont(const QFont &font, int escapement)
{
    m_painter.setFont(font);
    // The escapement, in degrees, is only stored here; TextOut applies it to each text.
    m_escapement = escapement;
}

QFont TPainterRulerCanvas::Font() const
{
    return m_painter.font();
}

int TPainterRulerCanvas::TextWidth(const QString &text)
{
    return m_painter.fontMetrics().horizontalAdvance(text);
}

// The text is ignored: every string measures one full line height of the font.
int TPainterRulerCanvas::TextHeight(const QString &)
{
    return m_painter.fontMetrics().height();
}

void TPainterRulerCanvas::TextOut(int x, int y, const QString &text, const QColor &color)
{
    // save and restore undo the pen, translation and rotation for later drawing. The text turns
    // about its top-left point (x, y), so 90 makes it read upward; drawText takes a baseline, and
    // adding the ascent makes y the top of the text.
    m_painter.save();
    m_painter.setPen(color);
    m_painter.translate(x, y);
    if (m_escapement != 0)
        m_painter.rotate(-m_escapement);
    m_painter.drawText(0, m_painter.fontMetrics().ascent(), text);
    m_painter.restore();
}

const QString TVexlBaseRuler::Kilo = QStringLiteral("km");
const QString TVexlBaseRuler::Meter = QStringLiteral("m");
const QString TVexlBaseRuler::Centi = QStringLiteral("cm");
const QString TVexlBaseRuler::Milli = QStringLiteral("mm");
const QString TVexlBaseRuler::Inch = QStringLiteral("in");
const QString TVexlBaseRuler::Pixel = QStringLiteral("px");
const QString TVexlBaseRuler::None;

TVexlBaseRuler::TVexlBaseRuler(QWidget *parent)
    : QWidget(parent),
      FScaleColor(palette().color(QPalette::Base)),
      FTickColor(palette().color(QPalette::Text)),
      FVersionInfo(QStringLiteral("VexlRuler 1.0")),
      FPixelsPerInch(ScreenPixelsPerInch())
{
    // Paint fills the whole widget first, so Qt is told it need not erase the background
    // beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int TVexlBaseRuler::ScreenPixelsPerInch()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The logical DPI is rounded to whole pixels; 96 is used when there is no primary screen.
    return screen ? qRound(screen->logicalDotsPerInch()) : 96;
}

void TVexlBaseRuler::SetUnit(TRulerUnit)
{
}

void TVexlBaseRuler::SetFlat(bool Value)
{
    if (Value != FFlat) {
        FFlat = Value;
        Invalidate();
    }
}

void TVexlBaseRuler::SetScaleColor(const QColor &Value)
{
    if (Value != FScaleColor) {
        FScaleColor = Value;
        Invalidate();
    }
}

void TVexlBaseRuler::SetTickColor(const QColor &Value)
{
    if (Value != FTickColor) {
        FTickColor = Value;
        Invalidate();
    }
}

void TVexlBaseRuler::SetCustomPixelsPerInch(int Value)
{
    // Zero or less clears the custom value and goes back to the screen's DPI; no repaint is
    // scheduled here.
    if (Value > 0) {
        FCustomPixelsPerInch = Value;
        FPixelsPerInch = Value;
    } else {
        FCustomPixelsPerInch = 0;
        FPixelsPerInch = ScreenPixelsPerInch();
    }
}

void TVexlBaseRuler::SetVersionInfo(const QString &Value)
{
    FVersionInfo = Value;
}

void TVexlBaseRuler::Invalidate()
{
    update();
}

QColor TVexlBaseRuler::ControlColor() const
{
    // Background and text colours follow the widget's palette roles, so they change with the
    // palette.
    return palette().color(backgroundRole());
}

QColor TVexlBaseRuler::FontColor() const
{
    return palette().color(foregroundRole());
}

void TVexlBaseRuler::ChangeFonts()
{
    const QFont &source = font();
    // Only family, size, bold and italic are copied into a new font; the pixel size is kept when
    // the widget font has one, otherwise its point size.
    QFont f(source.family());
    if (source.pixelSize() > 0)
        f.setPixelSize(source.pixelSize());
    else
        f.setPointSizeF(source.pointSizeF());
    f.setBold(source.bold());
    f.setItalic(source.italic());
    FLabelFont = f;
    FLabelColor = FontColor();
}

void TVexlBaseRuler::FontChange()
{
    ChangeFonts();
    Invalidate();
}

void TVexlBaseRuler::Paint(TRulerCanvas &canvas)
{
    canvas.FillRect(0, 0, width(), height(), ControlColor());
    // The label font and the painter's initial font are taken only once; later font changes reach
    // the labels through FontChange, and subclass Paint methods put FSavedFont back at their end.
    if (FFirstPaint) {
        FFirstPaint = false;
        ChangeFonts();
        FSavedFont = canvas.Font();
    }
}

void TVexlBaseRuler::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    TPainterRulerCanvas canvas(painter, palette());
    Paint(canvas);
}

TVexlRuler::TVexlRuler(QWidget *parent) : TVexlBaseRuler(parent)
{
    resize(200, 24);
}

void TVexlRuler::SetUnit(TRulerUnit Value)
{
    if (Value != FUnits) {
        // Converted before FUnits changes, because ConvertOffset reads the old unit: an offset of
        // 10 mm becomes 10 / 1 × 0.1 = 1 cm.
        FOffset = ConvertOffset(Value);
        FUnits = Value;
        Invalidate();
    }
}

void TVexlRuler::SetDirection(TRulerDir Value)
{
    if (Value != FDirection) {
        FDirection = Value;
        Invalidate();
    }
}

void TVexlRuler::SetScale(int Value)
{
    // Scale is in percent, 100 being actual size; zero and negative values are ignored because
    // Pos2Unit divides by it.
    if (Value != FScale && Value > 0) {
        FScale = Value;
        Invalidate();
    }
}

void TVexlRuler::SetScaleDir(TRulerScaleDir Value)
{
    if (Value != FScaleDir) {
        FScaleDir = Value;
        Invalidate();
    }
}

void TVexlRuler::SetHairLine(bool Value)
{
    if (Value != FHairLine) {
        FHairLine = Value;
        Invalidate();
    }
}

void TVexlRuler::SetHairLinePos(int Value)
{
    if (Value != FHairLinePos) {
        DrawHairLine();
        FHairLinePos = Value;
        DrawHairLine();
    }
}

void TVexlRuler::SetHairLineStyle(THairLineStyle Value)
{
    if (Value != FHairLineStyle) {
        FHairLineStyle = Value;
        Invalidate();
    }
}

void TVexlRuler::SetOffset(double Value)
{
    if (Value != FOffset) {
        FOffset = Value;
        Invalidate();
    }
}

void TVexlRuler::SetShowMinus(bool Value)
{
    if (Value != FShowMinus) {
        FShowMinus = Value;
        Invalidate();
    }
}

// The hair line has no look yet: nothing is drawn, and every paint forgets its position.
void TVexlRuler::DrawHairLine()
{
}

int TVexlRuler::Length() const
{
    // Top and bottom rulers run along the width, left and right ones along the height.
    return (FDirection == rdTop || FDirection == rdBottom) ? width() : height();
}

double TVexlRuler::UnitsPerMilli(TRulerUnit unit) const
{
    // The amount of each unit in one millimetre: 1 mm is 0.1 cm, or 96 / 25.4 ≈ 3.78 px at 96
    // pixels per inch; ruNone counts as millimetres.
    switch (unit) {
    case ruKilo:
        return 0.000001;
    case ruMeter:
        return 0.001;
    case ruCenti:
        return 0.1;
    case ruMilli:
        return 1;
    case ruInch:
        return 1 / 25.4;
    case ruPixel:
        return FPixelsPerInch / 25.4;
    case ruNone:
        break;
    }
    return 1;
}

double TVexlRuler::ConvertOffset(TRulerUnit NewUnit) const
{
    // Goes through millimetres: 2 inches become 2 / (1 / 25.4) × 1 = 50.8 mm.
    return FOffset / UnitsPerMilli(FUnits) * UnitsPerMilli(NewUnit);
}

double TVexlRuler::Pos2Unit(int APos) const
{
    // A reversed ruler counts from its far end; the percentage scale is then undone and pixels per
    // inch give inches. At 96 ppi and scale 100, position 48 is 0.5 in or 1.27 cm, plus the
    // offset; for pixels the unscaled position and the offset are each truncated.
    const double p = FScaleDir == rsdReverse ? Length() - APos : APos;
    const double q = p / FScale * 100 / FPixelsPerInch;
    switch (FUnits) {
    case ruPixel:
        return std::trunc(p / FScale * 100) + std::trunc(FOffset);
    case ruInch:
        return FOffset + q;
    case ruCenti:
        return FOffset + q * 2.54;
    case ruMilli:
        return FOffset + q * 25.4;
    case ruMeter:
        return FOffset + q * 0.0254;
    case ruKilo:
        return FOffset + q * 0.0000254;
    case ruNone:
        break;
    }
    return FOffset;
}

void TVexlRuler::CalcAdvance()
{
    // a is the pixels for a tenth of an inch at the current scale, and for any other unit a tenth
    // of an inch divided by 2.54, which is a millimetre; pixel rulers use a fixed 5 px per step at
    // 100%.
    double a = FPixelsPerInch / 10.0 * FScale / 100;
    if (FUnits != ruInch)
        a = a / 2.54;
    if (FUnits == ruPixel)
        a = (FScale * 5) / 100.0;

    const int s = FScale;
    // A smaller scale gets a larger multiplier, so steps widen as the ruler zooms out: at 96 ppi
    // in centimetres, scale 100 gives 1 × 3.78 px per step, and scale 25 gives 5 × 0.945 ≈ 4.72
    // px.
    if (s == 1)
        FMultiplier = 100;
    else if (s == 2)
        FMultiplier = 50;
    else if (s >= 3 && s <= 5)
        FMultiplier = 25;
    else if (s >= 6 && s <= 8)
        FMultiplier = 20;
    else if (s >= 9 && s <= 12)
        FMultiplier = 10;
    else if (s >= 13 && s <= 25)
        FMultiplier = 5;
    else if (s >= 26 && s <= 35)
        FMultiplier = 4;
    else if (s >= 36 && s <= 50)
        FMultiplier = 2;
    else if (s >= 51 && s <= 125)
        FMultiplier = 1;
    else if (s >= 126 && s <= 300)
        FMultiplier = 0.5;
    else if (s >= 301 && s <= 400)
        FMultiplier = 0.25;
    else if (s >= 401 && s <= 500)
        FMultiplier = 0.2;
    else if (s >= 501 && s <= 1000)
        FMultiplier = 0.1;
    // Above 1000 the multiplier of the last paint stays.

    FAdvance = FMultiplier * a;
}

void TVexlRuler::Paint(TRulerCanvas &canvas)
{
    TVexlBaseRuler::Paint(canvas);
    FHairLinePos = -1;
    const int W = width();
    const int H = height();
    if (!FFlat)
        canvas.RaisedEdge(0, 0, W, H);
    // b is the border kept clear: one pixel when flat, two inside the raised edge.
    const int b = FFlat ? 1 : 2;

    canvas.SetFont(FLabelFont, 0);
    // th is the depth of the scale strip, one text line plus 6 pixels; the strip lies between the
    // 8-pixel tick zone at the edge and th. Side rulers turn their labels by 90 or 270 degrees.
    const int th = canvas.TextHeight(QStringLiteral("0")) + 6;
    switch (FDirection) {
    case rdTop:
        canvas.FillRect(b, H - th - 1, W - b, H - 8, FScaleColor);
        break;
    case rdBottom:
        canvas.FillRect(b, 8, W - b, th + 1, FScaleColor);
        break;
    case rdLeft:
        canvas.FillRect(W - th, b, W - 8, H - b, FScaleColor);
        canvas.SetFont(FLabelFont, 90);
        break;
    case rdRight:
        canvas.FillRect(8, b, th, H - b, FScaleColor);
        canvas.SetFont(FLabelFont, 270);
        break;
    }

    // CalcAdvance must come before both painters, which step by FAdvance and read FMultiplier; the
    // font saved on the first paint is put back last.
    CalcAdvance();
    PaintScaleTics(canvas);
    PaintScaleLabels(canvas);
    canvas.SetFont(FSavedFont, 0);
}

void TVexlRuler::PaintScaleTics(TRulerCanvas &canvas)
{
    const int W = width();
    const int H = height();
    const int L = Length();
    // Reversed rulers start at the far end and step backwards.
    const int origin = FScaleDir == rsdReverse ? L : 0;
    const int dir = FScaleDir == rsdReverse ? -1 : 1;

    double p = 0;
    int j = 0;
    // Ticks come every 2 × FAdvance, every other label step, and every fifth tick is longer (n 8
    // against 6); each position is truncated to a whole pixel.
    while (p < L) {
        const int c = origin + dir * static_cast<int>(p);
        const int n = j % 5 == 0 ? 8 : 6;
        switch (FDirection) {
        case rdTop:
            canvas.Line(c, H - 1, c, H - n, FTickColor);
            break;
        case rdBottom:
            canvas.Line(c, 0, c, n - 1, FTickColor);
            break;
        case rdLeft:
            canvas.Line(W - 1, c, W - n, c, FTickColor);
            break;
        case rdRight:
            canvas.Line(0, c, n - 1, c, FTickColor);
            break;
        }
        ++j;
        // Grown by addition, so that labels and long ticks may part by a pixel as they always have.
        p += 2 * FAdvance;
    }
}

void TVexlRuler::PaintScaleLabels(TRulerCanvas &canvas)
{
    const int W = width();
    const int H = height();
    const int L = Length();
    const int origin = FScaleDir == rsdReverse ? L : 0;
    const int dir = FScaleDir == rsdReverse ? -1 : 1;
    const QColor markColor = FontColor();

    double p = 0;
    int i = 0;
    while (p < L) {
        // Step i is worth i × multiplier tenths of the base unit, scaled for the unit before the
        // offset is added. At multiplier 1, i = 10 gives 1.0 cm or 1.0 in, 10 mm, 0.01 m, or 50
        // px, which matches 5 px per step at 100%.
        double v = i * FMultiplier / 10;
        switch (FUnits) {
        case ruMilli:
            v = v * 10;
            break;
        case ruMeter:
            v = v / 100;
            break;
        case ruKilo:
            v = v / 100000;
            break;
        case ruPixel:
            v = v * 50;
            break;
        default:
            break;
        }
        v = v + FOffset;
        // nearbyint rounds a half to the even neighbour.
        if (FUnits == ruPixel)
            v = std::nearbyint(v);
        else if (FUnits == ruInch)
            v = std::nearbyint(v * 100) / 100;

        // Without FShowMinus, values below zero show as their magnitude.
        const QString t = formatLabel(FShowMinus ? v : std::fabs(v));
        const int tw = canvas.TextWidth(t);
        const int th = canvas.TextHeight(t);
        const int c = origin + dir * static_cast<int>(p);

        // Every tenth step gets a text label centred on its position, and every fifth one between
        // them gets a short mark across the middle of the strip; step 0, the origin, gets neither.
        if (i != 0 && i % 10 == 0) {
            switch (FDirection) {
            case rdTop:
                canvas.TextOut(c - tw / 2, H - th - 8, t, FLabelColor);
                break;
            case rdBottom:
                canvas.TextOut(c - tw / 2, 8, t, FLabelColor);
                break;
            case rdLeft:
                // On side rulers the turned text's width runs along the ruler, so the centring
                // half-width goes on y: added for the upward-reading left ruler, subtracted for
                // the right one.
                canvas.TextOut(W - th - 7, c + tw / 2, t, FLabelColor);
                break;
            case rdRight:
                canvas.TextOut(th + 7, c - tw / 2, t, FLabelColor);
                break;
            }
        } else if (i != 0 && i % 5 == 0) {
            const int m = (th + 14) / 2;
            switch (FDirection) {
            case rdTop:
                canvas.Line(c, H - m - 1, c, H - m + 2, markColor);
                break;
            case rdBottom:
                canvas.Line(c, m - 2, c, m + 1, markColor);
                break;
            case rdLeft:
                canvas.Line(W - m - 1, c, W - m + 2, c, markColor);
                break;
            case rdRight:
                canvas.Line(m - 2, c, m + 1, c, markColor);
                break;
            }
        }
        ++i;
        p += FAdvance;
    }
}

TVexlRulerCorner::TVexlRulerCorner(QWidget *parent) : TVexlBaseRuler(parent), FUnitText(Centi)
{
    resize(24, 24);
    // Starts in centimetres, matching FUnitText.
    setToolTip(QStringLiteral("centimeter"));
}

void TVexlRulerCorner::SetUnit(TRulerUnit Value)
{
    if (Value == FUnits)
        return;
    FUnits = Value;
    static const struct {
        const QString &text;
        const char *hint;
    } table[] = {
        {Kilo, "kilometer"}, {Meter, "meter"}, {Centi, "centimeter"}, {Milli, "millimeter"},
        {Inch, "inch"},      {Pixel, "pixel"}, {None, ""},
    };
    // table[Value] indexes by the enum value, so row i must belong to the unit whose value is i;
    // text refers to the static unit strings.
    const auto &entry = table[Value];
    FUnitText = entry.text;
    setToolTip(QString::fromLatin1(entry.hint));
    Invalidate();
}

void TVexlRulerCorner::SetPosition(TCornerPos Value)
{
    if (Value != FPosition) {
        FPosition = Value;
        Invalidate();
    }
}

void TVexlRulerCorner::Paint(TRulerCanvas &canvas)
{
    TVexlBaseRuler::Paint(canvas);
    const int W = width();
    const int H = height();
    canvas.SetFont(FLabelFont, 0);
    if (!FFlat)
        canvas.RaisedEdge(0, 0, W, H);
    const int th = canvas.TextHeight(QStringLiteral("0")) + 6;
    const int tw = canvas.TextWidth(FUnitText);
    const int b = FFlat ? 1 : 2;

    // Two overlapping rectangles continue the scale strips of the two neighbouring rulers and
    // leave the 8-pixel tick corner bare; the unit text sits in the strip.
    switch (FPosition) {
    case cpLeftTop:
        canvas.FillRect(W - th, H - th - 1, W - b, H - 8, FScaleColor);
        canvas.FillRect(W - th, H - th, W - 8, H - b, FScaleColor);
        canvas.TextOut((th - 2 - tw) / 2 + W - th + 1, H - th - 1, FUnitText, FLabelColor);
        break;
    case cpRightTop:
        canvas.FillRect(b, H - th - 1, th, H - 8, FScaleColor);
        canvas.FillRect(8, H - th, th, H - b, FScaleColor);
        canvas.TextOut((th - tw) / 2 + 2, H - th, FUnitText, FLabelColor);
        break;
    case cpLeftBottom:
        canvas.FillRect(W - th, 8, W - b, th + 1, FScaleColor);
        canvas.FillRect(W - th, b, W - 8, th, FScaleColor);
        canvas.TextOut((th - 2 - tw) / 2 + W - th + 1, 8, FUnitText, FLabelColor);
        break;
    case cpRightBottom:
        canvas.FillRect(b, 8, th, th + 1, FScaleColor);
        canvas.FillRect(8, b, th, th, FScaleColor);
        canvas.TextOut((th - tw) / 2 + 2, 8, FUnitText, FLabelColor);
        break;
    }
    canvas.SetFont(FSavedFont, 0);
}
