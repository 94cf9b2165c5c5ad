#pragma once

#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

// Report pages built in code. A report holds pages, a page holds text, line and picture objects
// in the order they were added. Everything here needs Qt Core only, so pages can be built and
// inspected without widgets; drawing, the preview and printing live in the GUI library
// (reportrender.h, reportpreview.h).
//
// Bounds are report units, measured from the top-left corner of the paper.
constexpr double frUnitsPerInchX = 93.0 / 1.022;
constexpr double frUnitsPerInchY = 93.0 / 1.015;

struct TfrFont
{
    QString name = QStringLiteral("Arial");
    int size = 10; // points
    bool bold = false;
    bool italic = false;
};

class TfrView
{
public:
    enum class Kind { Memo, Line, Picture };

    virtual ~TfrView() = default;
    TfrView(const TfrView &) = delete;
    TfrView &operator=(const TfrView &) = delete;

    Kind kind() const { return m_kind; }
    void setBounds(int left, int top, int width, int height);

    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

protected:
    explicit TfrView(Kind kind) : m_kind(kind) {}

private:
    Kind m_kind;
};

// The smallest size a text kept within its room is set in, in points.
constexpr int frMinFitPointSize = 6;

// Text: no frame, top-left aligned. Each memo entry starts a line; CR LF inside an entry breaks
// it too. Lines wrap at the object's width and run on below its bottom rather than being cut,
// unless clipToBounds is set: then nothing is drawn outside the bounds, or fitHeight or fitWidth
// is above 0: then the text stays within a room from its corner, fitWidth wide (else as wide as
// the object) and fitHeight high (else running on below), its lines wrapping at the room's
// width, and in fitLines lines at the most where that is above 0. A text that fits there is
// drawn just as it would run on; a longer one is set smaller, a point at a time down to
// frMinFitPointSize, and only then cut after its last whole line that fits.
class TfrMemoView : public TfrView
{
public:
    TfrMemoView() : TfrView(Kind::Memo) {}

    QStringList memo;
    TfrFont font;
    bool clipToBounds = false;
    int fitHeight = 0; // report units
    int fitWidth = 0;
    int fitLines = 0;
};

// A horizontal line `width` long when a width is given, else a vertical one `height` long. Its
// thickness is `frameWidth` report units, laid down (or right) from left, top.
class TfrLineView : public TfrView
{
public:
    TfrLineView() : TfrView(Kind::Line) {}

    int frameWidth = 1;
    quint32 fillColor = 0; // 0xRRGGBB; 0 is black
};

// A picture stretched to the bounds. It holds the encoded file contents (PNG, JPEG, GIF, ...);
// the renderer decodes it. An empty picture draws nothing.
class TfrPictureView : public TfrView
{
public:
    TfrPictureView() : TfrView(Kind::Picture) {}

    void loadFromData(const QByteArray &encoded);
    void clear();

    bool isEmpty() const { return m_data.isEmpty(); }
    const QByteArray &data() const { return m_data; }

private:
    QByteArray m_data;
};

// A page's objects, owned by the page.
class TfrObjects
{
public:
    // Takes ownership of the view and returns it, so it can still be set up after adding.
    template <typename View>
    View *Add(View *view)
    {
        append(std::unique_ptr<TfrView>(view));
        return view;
    }

    int count() const { return static_cast<int>(m_views.size()); }
    TfrView *operator[](int index) const { return m_views.at(static_cast<size_t>(index)).get(); }

    auto begin() const { return m_views.begin(); }
    auto end() const { return m_views.end(); }

private:
    void append(std::unique_ptr<TfrView> view);

    std::vector<std::unique_ptr<TfrView>> m_views;
};

// Paper sizes a page knows; Custom keeps the width and height given to ChangePaper.
enum class TfrPaper { Letter, Legal, A4, Custom };

class TfrPage
{
public:
    enum class Orientation { Portrait, Landscape };

    TfrPage();

    // Lays the page on a paper, and sets the orientation. A known paper takes its own
    // dimensions, turned for landscape; a custom one takes width and height (points) as given.
    void ChangePaper(TfrPaper paper, double width, double height, Orientation orientation);

    TfrPaper paperSize() const { return m_paper; }
    // The page as laid, in points: a landscape page is wider than high, and prints turned.
    double paperWidth() const { return m_width; }
    double paperHeight() const { return m_height; }

    // Takes effect on the paper through ChangePaper.
    Orientation orientation = Orientation::Portrait;
    TfrObjects Objects;

private:
    TfrPaper m_paper = TfrPaper::Letter;
    double m_width = 612;
    double m_height = 792;
};

// Adds a text object holding one memo entry, bounds in report units, and returns it.
TfrMemoView *addText(TfrPage &page, int left, int top, int width, int height, const QString &text, const TfrFont &font);

class TfrPages
{
public:
    void Clear();
    // Adds a page of the named class ("TfrPageReport", the only one there is): Letter, portrait.
    TfrPage *Add(const QString &className = QStringLiteral("TfrPageReport"));

    int count() const { return static_cast<int>(m_pages.size()); }
    TfrPage &operator[](int index) const { return *m_pages.at(static_cast<size_t>(index)); }

private:
    std::vector<std::unique_ptr<TfrPage>> m_pages;
};

class TfrReport
{
public:
    enum PreviewButton {
        PreviewZoom = 1,
        PreviewSave = 2,
        PreviewPrint = 4,
        PreviewLoad = 8,
        PreviewFind = 16,
        PreviewHelp = 32,
        PreviewAll = PreviewZoom | PreviewSave | PreviewPrint | PreviewLoad | PreviewFind | PreviewHelp
    };

    TfrPages Pages;
    // Buttons the preview window offers besides page navigation and Close; their keys go with them.
    int previewButtons = PreviewAll;

    // Pages built in code are the prepared pages: this only tells whether there is one to show
    // or print.
    bool PrepareReport() const;

    // Defined in the GUI library (reportpreview.cpp, reportrender.cpp).
    //
    // Opens the modal preview of all pages, in order; a report without pages opens nothing.
    void ShowReport(QWidget *parent = nullptr);
    // Prints without preview on a printer chosen before. pageNumbers lists pages from 1 such as
    // "1,3-5"; empty means all. Throws PrintFailure when the job was not taken (printReport).
    void PrintPreparedReport(QPrinter &printer, const QString &pageNumbers = QString(),
                             int copies = 1) const;
};
