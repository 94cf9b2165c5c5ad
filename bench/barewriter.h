#pragma once

#include <vector>

#include <QString>

#include "components/report/report.h"

// Pages drawn straight with QPainter into a QPdfWriter: the yardstick the report layer's PDF
// output is measured against. Shared by the benchmarks that write PDF files.

struct BenchText
{
    int left, top, width, height; // report units
    QString text;
    int font; // index into the writer's fonts, benchFonts() unless given
};

struct BenchLine
{
    int left, top, width, frameWidth; // report units
};

struct BenchPage
{
    std::vector<BenchText> texts;
    std::vector<BenchLine> lines;
};

// Times New Roman 10, the same 11 bold, MICRCHECK 11.
std::vector<TfrFont> benchFonts();

constexpr int kBenchTextsPerPage = 60;
constexpr int kBenchLinesPerPage = 10;

// Register-report-like pages: rows of cells with a rule under each group.
std::vector<BenchPage> makeBenchPages(int pages);

// Draws the pages into a PDF file with a bare QPdfWriter; returns the milliseconds it took.
qint64 bareWriter(const std::vector<BenchPage> &pages, const QString &file,
                  const std::vector<TfrFont> &fonts = benchFonts());
