#pragma once

#include <QList>
#include <QRectF>
#include <QString>

// A word of a PDF file as pdftotext finds it.
struct PdfWord
{
    int page; // from 0
    QString text;
    QRectF box; // points from the page's top-left corner
};

// Every word of the file with its box; empty when pdftotext cannot read it.
QList<PdfWord> pdfWords(const QString &pdf);
