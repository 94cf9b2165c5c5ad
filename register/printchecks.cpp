/*
 * Turns a check selection into a report preview. The pixmap overload encodes the main window's
 * logo and signature as PNG bytes and passes them to the byte overload. The byte overload refuses
 * an empty selection, clears the report's pages, reads the selected checks' print rows from the
 * current account, builds the pages and shows the preview.
 */
#include "register/printchecks.h"

#include <QApplication>
#include <QBuffer>
#include <QPixmap>

#include "components/dialogs.h"
#include "components/report/report.h"
#include "register/checkprint.h"
#include "store/u_dm.h"

namespace {

// A null pixmap gives an empty array, the form the byte overload takes for a picture the window
// does not show.
QByteArray encoded(const QPixmap &pixmap)
{
    QByteArray bytes;
    if (pixmap.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pixmap.save(&buffer, "PNG");
    return bytes;
}

} // namespace

void printChecks(TfrReport &report, const QString &checkIds, const QByteArray &logo,
                 const QByteArray &signature, bool noStub, QWidget *parent)
{
    if (checkIds.isEmpty()) {
        dialogs().information(QApplication::applicationName(),
                              QStringLiteral("Please select checks by click the checkboxes."));
        return;
    }
    // The pages are rebuilt from scratch for each print, so earlier pages never mix with the new
    // ones.
    report.Pages.Clear();
    const CheckPrintRows rows = readCheckPrintRows(DataModule1->currentAccountPath(), checkIds);
    buildCheckPages(report, rows, logo, signature, noStub);
    report.ShowReport(parent);
}

void printChecks(TfrReport &report, const QString &checkIds, const QPixmap &logo,
                 const QPixmap &signature, bool noStub, QWidget *parent)
{
    printChecks(report, checkIds, encoded(logo), encoded(signature), noStub, parent);
}
