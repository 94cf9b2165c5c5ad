#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

// A line item of a designed face: a filled rectangle whose brush and pen show the selection.
class LineShape : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor brushColor READ brushColor WRITE setBrushColor)
    Q_PROPERTY(QColor penColor READ penColor WRITE setPenColor)

public:
    explicit LineShape(QWidget *parent = nullptr);

    QColor brushColor() const { return m_brush; }
    void setBrushColor(const QColor &color);
    QColor penColor() const { return m_pen; }
    void setPenColor(const QColor &color);
    // Drawn as a hollow handle in place of the line (see FaceItems::SetBoxSize).
    void setHandle(bool handle);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_brush = Qt::black;
    QColor m_pen = Qt::black;
    bool m_handle = false;
};

// The label items of a designed face: they size themselves to their text and show their text
// as it stands, never as markup.
namespace FaceItems {

extern const QColor clBlack;
extern const QColor clRed;

void SetCaption(QLabel *label, const QString &text);
// Font name, size in points and style code of a layout row: "1" bold, "2" italic, anything
// else plain. A size of 0 or less keeps the application's size.
void SetFont(QLabel *label, const QString &name, qint32 pointSize, const QString &type);
void SetFontName(QLabel *label, const QString &name);
void SetFontSize(QLabel *label, qint32 pointSize);
// Style by the position in the list "Regular", "Bold", "Italic".
void SetFontStyle(QLabel *label, int listPosition);
void SetFontColor(QLabel *label, const QColor &color);
QColor FontColor(const QLabel *label);
// Keeps a label's text inside a box of the given size from its corner, in the font given: a text
// that fits on its lines shows as it stands; a longer one is wrapped at the box's width and set
// smaller, down to the printed checks' smallest size, and only then cut after its last whole
// line that fits (the first line is cut at the box's edge when not even one does). oneLine keeps
// it to one line: its line breaks become blanks, and it is set smaller until that line fits.
void KeepInBox(QLabel *label, const QFont &font, const QSize &box, bool oneLine = false);

// The box of a line or picture item, as its row gives it. A box without width or height would
// leave nothing to see or press, so such an item is shown as a small framed handle; BoxSize
// still gives the box, which is what a drag keeps and stores.
void SetBoxSize(QWidget *item, const QSize &size);
QSize BoxSize(const QWidget *item);
// The width and height of the handle, in pixels.
extern const int HandleSize;

} // namespace FaceItems
