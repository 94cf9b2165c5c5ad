#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class QPainter;
class QPaintEvent;

// What a ruler paints on: the widget's painter in the program, a recording in tests.
// Rectangles are (left, top, right, bottom) with the right column and bottom row outside;
// a line leaves out its end point, as on a classic Windows canvas, so that every tick, mark and
// band lands on the pixel the ruler's arithmetic gives.
class TRulerCanvas
{
public:
    virtual ~TRulerCanvas() = default;

    virtual void FillRect(int left, int top, int right, int bottom, const QColor &color) = 0;
    virtual void Line(int x1, int y1, int x2, int y2, const QColor &color) = 0;
    // The raised three-dimensional border, two pixels wide, just inside the rectangle.
    virtual void RaisedEdge(int left, int top, int right, int bottom) = 0;

    // escapement: the text's angle in degrees, counter-clockwise (0, 90 or 270).
    virtual void SetFont(const QFont &font, int escapement) = 0;
    virtual QFont Font() const = 0;
    // Extents of the text as if unturned, in the current font.
    virtual int TextWidth(const QString &text) = 0;
    virtual int TextHeight(const QString &text) = 0;
    // (x, y) is the top-left corner of the unturned text; turned text turns about that point.
    virtual void TextOut(int x, int y, const QString &text, const QColor &color) = 0;
};

// TRulerCanvas on a QPainter, with the widget's palette for the raised edge.
class TPainterRulerCanvas : public TRulerCanvas
{
public:
    TPainterRulerCanvas(QPainter &painter, const QPalette &palette);

    void FillRect(int left, int top, int right, int bottom, const QColor &color) override;
    void Line(int x1, int y1, int x2, int y2, const QColor &color) override;
    void RaisedEdge(int left, int top, int right, int bottom) override;
    void SetFont(const QFont &font, int escapement) override;
    QFont Font() const override;
    int TextWidth(const QString &text) override;
    int TextHeight(const QString &text) override;
    void TextOut(int x, int y, const QString &text, const QColor &color) override;

private:
    QPainter &m_painter;
    const QPalette &m_palette;
    int m_escapement = 0;
};

// Common base of the ruler and its corner: shared settings, the effective pixels per inch and
// the label font. The controls only paint; input goes to whoever wants it (the parent).
//
// In a .ui form, promote a QWidget to TVexlRuler or TVexlRulerCorner (header
// "components/VexlRuler.h") and give the ruler's own properties with stdset="0", in the order
// Units, Flat, ScaleColor, TickColor, CustomPixelsPerInch, then the ruler's or corner's own
// (Units before Offset: a change of unit converts the offset), for example
//   <property name="Units" stdset="0"><enum>TVexlBaseRuler::ruInch</enum></property>
//   <property name="CustomPixelsPerInch" stdset="0"><number>96</number></property>
//   <property name="Direction" stdset="0"><enum>TVexlRuler::rdLeft</enum></property>
// The hint is the widget's toolTip.
class TVexlBaseRuler : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(TRulerUnit Units READ Units WRITE SetUnit)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(QColor ScaleColor READ ScaleColor WRITE SetScaleColor)
    Q_PROPERTY(QColor TickColor READ TickColor WRITE SetTickColor)
    Q_PROPERTY(int CustomPixelsPerInch READ CustomPixelsPerInch WRITE SetCustomPixelsPerInch)
    Q_PROPERTY(QString VersionInfo READ VersionInfo WRITE SetVersionInfo)

public:
    enum TRulerUnit : qint32 { ruKilo, ruMeter, ruCenti, ruMilli, ruInch, ruPixel, ruNone };
    Q_ENUM(TRulerUnit)
    enum TRulerDir : qint32 { rdTop, rdLeft, rdRight, rdBottom };
    Q_ENUM(TRulerDir)
    enum TRulerScaleDir : qint32 { rsdNormal, rsdReverse };
    Q_ENUM(TRulerScaleDir)
    enum TCornerPos : qint32 { cpLeftTop, cpRightTop, cpLeftBottom, cpRightBottom };
    Q_ENUM(TCornerPos)
    enum THairLineStyle : qint32 { hlsLine, hlsRect };
    Q_ENUM(THairLineStyle)

    // Unit abbreviations.
    static const QString Kilo, Meter, Centi, Milli, Inch, Pixel, None;

    explicit TVexlBaseRuler(QWidget *parent = nullptr);

    TRulerUnit Units() const { return FUnits; }
    bool Flat() const { return FFlat; }
    QColor ScaleColor() const { return FScaleColor; }
    QColor TickColor() const { return FTickColor; }
    int CustomPixelsPerInch() const { return FCustomPixelsPerInch; }
    QString VersionInfo() const { return FVersionInfo; }

    // The base writer stores nothing; the ruler and the corner bring their own.
    virtual void SetUnit(TRulerUnit Value);
    void SetFlat(bool Value);
    void SetScaleColor(const QColor &Value);
    void SetTickColor(const QColor &Value);
    // Above 0 fixes the pixels per inch; 0 or less follows the screen.
    void SetCustomPixelsPerInch(int Value);
    void SetVersionInfo(const QString &Value);

    // The pixels per inch that every inch conversion of the program reads.
    int GetPixelsPerInch() const { return FPixelsPerInch; }

    // One paint of the control on any canvas; paintEvent calls it on the widget's painter.
    virtual void Paint(TRulerCanvas &canvas);

    // Makes the label font afresh from the current font and repaints. Nothing calls it on a
    // change of font: the labels keep the font of the first paint.
    void FontChange();

    static int ScreenPixelsPerInch();

protected:
    // Asks for a repaint; nothing is drawn at once.
    virtual void Invalidate();
    void ChangeFonts();
    void paintEvent(QPaintEvent *event) override;

    QColor ControlColor() const;
    QColor FontColor() const;

    bool FFlat = false;
    QColor FScaleColor;
    QColor FTickColor;
    TRulerUnit FUnits = ruCenti;
    QString FVersionInfo;
    int FPixelsPerInch = 0;
    int FCustomPixelsPerInch = 0;
    // The canvas's font at the first paint, put back at the end of every paint.
    QFont FSavedFont;
    // The label font, made at the first paint and kept. Labels on the vertical rulers use it
    // turned by 90 or 270 degrees through the canvas.
    QFont FLabelFont;
    // Text colour of labels and the corner's abbreviation, taken with the font.
    QColor FLabelColor;
    bool FFirstPaint = true;
};

class TVexlRuler : public TVexlBaseRuler
{
    Q_OBJECT
    Q_PROPERTY(TVexlBaseRuler::TRulerDir Direction READ Direction WRITE SetDirection)
    Q_PROPERTY(TVexlBaseRuler::TRulerScaleDir ScaleDir READ ScaleDir WRITE SetScaleDir)
    Q_PROPERTY(int Scale READ Scale WRITE SetScale)
    Q_PROPERTY(bool HairLine READ HairLine WRITE SetHairLine)
    Q_PROPERTY(int HairLinePos READ HairLinePos WRITE SetHairLinePos)
    Q_PROPERTY(TVexlBaseRuler::THairLineStyle HairLineStyle READ HairLineStyle WRITE SetHairLineStyle)
    Q_PROPERTY(double Offset READ Offset WRITE SetOffset)
    Q_PROPERTY(bool ShowMinus READ ShowMinus WRITE SetShowMinus)

public:
    explicit TVexlRuler(QWidget *parent = nullptr);

    TRulerDir Direction() const { return FDirection; }
    int Scale() const { return FScale; }
    bool HairLine() const { return FHairLine; }
    int HairLinePos() const { return FHairLinePos; }
    THairLineStyle HairLineStyle() const { return FHairLineStyle; }
    double Offset() const { return FOffset; }
    bool ShowMinus() const { return FShowMinus; }
    TRulerScaleDir ScaleDir() const { return FScaleDir; }
    // Label step multiplier and pixels per base step, as worked out at the last paint.
    double Multiplier() const { return FMultiplier; }
    double Advance() const { return FAdvance; }

    // Converts Offset into the new unit before switching.
    void SetUnit(TRulerUnit Value) override;
    void SetDirection(TRulerDir Value);
    // 0 or less is ignored.
    void SetScale(int Value);
    void SetScaleDir(TRulerScaleDir Value);
    void SetHairLine(bool Value);
    void SetHairLinePos(int Value);
    void SetHairLineStyle(THairLineStyle Value);
    void SetOffset(double Value);
    void SetShowMinus(bool Value);

    // A pixel position along the ruler as a value in the ruler's unit.
    double Pos2Unit(int APos) const;
    // The current Offset expressed in NewUnit.
    double ConvertOffset(TRulerUnit NewUnit) const;

    void Paint(TRulerCanvas &canvas) override;

protected:
    void CalcAdvance();
    void PaintScaleTics(TRulerCanvas &canvas);
    void PaintScaleLabels(TRulerCanvas &canvas);
    void DrawHairLine();

    TRulerDir FDirection = rdTop;
    int FScale = 100;
    double FMultiplier = 1;
    double FAdvance = 1;
    bool FHairLine = false;
    int FHairLinePos = -1;
    THairLineStyle FHairLineStyle = hlsLine;
    double FOffset = 0;
    bool FShowMinus = true;
    TRulerScaleDir FScaleDir = rsdNormal;

private:
    int Length() const;
    double UnitsPerMilli(TRulerUnit unit) const;
};

class TVexlRulerCorner : public TVexlBaseRuler
{
    Q_OBJECT
    Q_PROPERTY(TVexlBaseRuler::TCornerPos Position READ Position WRITE SetPosition)

public:
    explicit TVexlRulerCorner(QWidget *parent = nullptr);

    TCornerPos Position() const { return FPosition; }
    // The abbreviation drawn in the corner.
    QString UnitText() const { return FUnitText; }

    // Also sets the abbreviation and the hint.
    void SetUnit(TRulerUnit Value) override;
    void SetPosition(TCornerPos Value);

    void Paint(TRulerCanvas &canvas) override;

protected:
    TCornerPos FPosition = cpLeftTop;
    QString FUnitText;
};

using TRulerUnit = TVexlBaseRuler::TRulerUnit;
using TRulerDir = TVexlBaseRuler::TRulerDir;
using TRulerScaleDir = TVexlBaseRuler::TRulerScaleDir;
using TCornerPos = TVexlBaseRuler::TCornerPos;
using THairLineStyle = TVexlBaseRuler::THairLineStyle;
