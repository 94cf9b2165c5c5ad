#pragma once

#include <vector>

#include <QByteArray>
#include <QColor>
#include <QString>

#include "components/report/report.h"

// Pages drawn straight with QPainter into a QPdfWriter: the yardstick the report layer's PDF
// output is measured against. Shared by the benchmarks that write PDF files.

struct BenchText
{
    int left, top, width, height; // report units
    QString text; // lines separated by '\n'
    int font; // index into the fonts the pages are drawn with
};

struct BenchLine
{
    int left, top, width, frameWidth; // report units
};

struct BenchPicture
{
    int left, top, width, height; // report units; the picture is stretched to them
    int picture; // index into the encoded pictures the pages are drawn with
};

struct BenchPage
{
    std::vector<BenchText> texts;
    std::vector<BenchLine> lines;
    std::vector<BenchPicture> pictures;
};

// A logo- or signature-like PNG picture: a ring and a stroke on a transparent ground.
QByteArray benchPicture(int width, int height, const QColor &colour);
// The same pages for the bare writer: each text line, line and picture of the report's pages at
// its place. The fonts and the encoded pictures the pages use are added to the two lists.
std::vector<BenchPage> benchPagesOf(const TfrReport &report, std::vector<TfrFont> &fonts,
                                    std::vector<QByteArray> &pictures);

// Times New Roman 10, the same 11 bold, MICRCHECK 11.
std::vector<TfrFont> benchFonts();

constexpr int kBenchTextsPerPage = 60;
constexpr int kBenchLinesPerPage = 10;

// Register-report-like pages: rows of cells with a rule under each group.
std::vector<BenchPage> makeBenchPages(int pages);

// Draws the pages into a PDF file with a bare QPdfWriter; returns the milliseconds it took. Each
// picture is decoded once.
qint64 bareWriter(const std::vector<BenchPage> &pages, const std::vector<TfrFont> &fonts,
                  const std::vector<QByteArray> &pictures, const QString &file);
// The same with benchFonts() and no pictures.
qint64 bareWriter(const std::vector<BenchPage> &pages, const QString &file);
