#include "components/report/printjob.h"

#include <memory>
#include <utility>
#include <vector>

#include <QFile>
#include <QPageLayout>
#include <QPrintEngine>
#include <QPrinter>
#include <QStringList>

#include <cups/cups.h>

namespace {

// Qt has no public call for a print job's options. Its CUPS print engine keeps them as a list of
// name and value pairs under this private property key, the one Qt's own print dialog fills.
const auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

void setJobOption(QStringList &options, const QString &name, const QString &value)
{
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        if (options.at(i) == name) {
            options[i + 1] = value;
            return;
        }
    }
    options << name << value;
}

// The queue's name; a printer instance ("queue/instance") prints on its queue.
QByteArray queueOf(const QPrinter &printer)
{
    return printer.printerName().section(QLatin1Char('/'), 0, 0).toLocal8Bit();
}

using IppMessage = std::unique_ptr<ipp_t, decltype(&ippDelete)>;

// The print service's answer on the queue's state; empty when it gave none.
IppMessage queueState(const QByteArray &queue)
{
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char *const wanted[] = {"printer-is-accepting-jobs", "printer-state",
                                         "printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(std::size(wanted)), nullptr, wanted);
    IppMessage response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"), ippDelete);
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        response.reset();
    return response;
}

} // namespace

PrintFailure::PrintFailure(const QString &destination, const QString &reason)
    : AppError(QStringLiteral("The checks could not be printed on %1: %2").arg(destination, reason))
{
}

QString printDestination(const QPrinter &printer)
{
    return printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
}

// An office printer's queue often fits every page to its paper by default, which shrinks a
// check by some 6 % and moves its MICR line out of its band.
void askForFullScale(QPrinter &printer)
{
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return;
    QPrintEngine *engine = printer.printEngine();
    QStringList options = engine->property(kCupsOptions).toStringList();
    setJobOption(options, QStringLiteral("print-scaling"), QStringLiteral("none"));
    setJobOption(options, QStringLiteral("fit-to-page"), QStringLiteral("false"));
    engine->setProperty(kCupsOptions, options);
}

void ensurePrinterTakesJobs(const QPrinter &printer)
{
    if (!printer.outputFileName().isEmpty() || printer.printerName().isEmpty())
        return;
    const IppMessage state = queueState(queueOf(printer));
    if (!state)
        return;
    ipp_attribute_t *accepting = ippFindAttribute(state.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    ipp_attribute_t *stateValue = ippFindAttribute(state.get(), "printer-state", IPP_TAG_ENUM);
    ipp_attribute_t *message = ippFindAttribute(state.get(), "printer-state-message", IPP_TAG_TEXT);
    QString reason;
    if (accepting && !ippGetBoolean(accepting, 0))
        reason = QStringLiteral("the printer does not accept jobs");
    else if (stateValue && ippGetInteger(stateValue, 0) == IPP_PSTATE_STOPPED)
        reason = QStringLiteral("the printer is stopped");
    else
        return;
    // What the printer's keeper said when taking it out of service, where given.
    const QString said = message ? QString::fromUtf8(ippGetString(message, 0, nullptr)).trimmed() : QString();
    if (!said.isEmpty())
        reason += QStringLiteral(" (%1)").arg(said);
    throw PrintFailure(printDestination(printer), reason);
}

void submitPdfJob(const QPrinter &printer, const QString &pdfFile)
{
    // The options Qt's own CUPS engine sends with a job, then those of the print dialog.
    const QPageLayout paper = printer.pageLayout();
    std::vector<std::pair<QByteArray, QByteArray>> options;
    options.emplace_back("media", paper.pageSize().key().toLocal8Bit());
    if (printer.copyCount() > 1) {
        options.emplace_back("copies", QByteArray::number(printer.copyCount()));
        if (printer.collateCopies())
            options.emplace_back("Collate", "True");
    }
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        options.emplace_back("sides", "one-sided");
        break;
    case QPrinter::DuplexAuto:
        options.emplace_back("sides", paper.orientation() == QPageLayout::Portrait ? "two-sided-long-edge"
                                                                                   : "two-sided-short-edge");
        break;
    case QPrinter::DuplexLongSide:
        options.emplace_back("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        options.emplace_back("sides", "two-sided-short-edge");
        break;
    }
    if (paper.orientation() == QPageLayout::Landscape)
        options.emplace_back("landscape", "");
    const QStringList chosen = printer.printEngine()->property(kCupsOptions).toStringList();
    for (qsizetype i = 0; i + 1 < chosen.size(); i += 2)
        options.emplace_back(chosen.at(i).toLocal8Bit(), chosen.at(i + 1).toLocal8Bit());

    std::vector<cups_option_t> cupsOptions;
    for (auto &[name, value] : options)
        cupsOptions.push_back({name.data(), value.data()});
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, queueOf(printer).constData(),
                                   QFile::encodeName(pdfFile).constData(), printer.docName().toLocal8Bit().constData(),
                                   int(cupsOptions.size()), cupsOptions.data());
    if (job <= 0)
        throw PrintFailure(printDestination(printer), QString::fromUtf8(cupsLastErrorString()));
}
