#pragma once

#include <QString>

#include "components/apperror.h"

class QPrinter;

// A print job that its printer or file did not take. Its text is the message the person sees.
class PrintFailure : public AppError
{
public:
    PrintFailure(const QString &destination, const QString &reason);
};

// What a print goes to, as messages name it: the output file, or the printer.
QString printDestination(const QPrinter &printer);

// Asks the print service not to fit or scale the pages of the printer's next job, keeping the job
// options the print dialog set.
void askForFullScale(QPrinter &printer);

// Throws PrintFailure when the print service says now that the printer's queue takes no jobs: it
// rejects them, or it is stopped. A file, and a queue the service cannot tell about, pass: their
// job tells.
void ensurePrinterTakesJobs(const QPrinter &printer);

// Sends a PDF file as one job to the printer's queue, with the printer's paper and job options.
// Throws PrintFailure with the print service's answer when it does not take the job.
void submitPdfJob(const QPrinter &printer, const QString &pdfFile);
