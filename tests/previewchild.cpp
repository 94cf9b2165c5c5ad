#include <cstdio>
#include <fstream>
#include <string>

#include <sys/resource.h>

#include <QLabel>

#include "components/application.h"
#include "components/report/report.h"
#include "components/report/reportpreview.h"

// Under AddressSanitizer too an allocation that fails gives nothing back rather than ending the
// process.
extern "C" const char *__asan_default_options()
{
    return "allocator_may_return_null=1";
}

namespace {

long addressSpaceBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmSize:", 0) == 0)
            return std::stol(line.substr(7)) * 1024;
    }
    return -1;
}

void sayWhatIsShown(const ReportPreview &preview)
{
    const auto *message = preview.findChild<QLabel *>(QStringLiteral("pageMessage"));
    if (message->isVisible())
        std::printf("message: %s\n", qPrintable(message->text()));
    else if (!preview.pageImage().isNull())
        std::printf("drawn\n");
    else
        std::printf("blank\n");
    std::fflush(stdout);
}

} // namespace

// tst_previewchild: shows a page of 1500 by 1500 points in the preview; then, allowed only some
// megabytes more memory than it has, zooms to 200 %, and then to the whole page. Says what the
// preview shows after each.
int main(int argc, char *argv[])
{
    QuorvinApplication app(argc, argv);
    TfrReport report;
    TfrPage *page = report.Pages.Add();
    page->ChangePaper(TfrPaper::Custom, 1500, 1500, TfrPage::Orientation::Portrait);
    addText(*page, 91, 92, 300, 50, QStringLiteral("Rent"), TfrFont());
    ReportPreview preview(report);
    preview.show();
    QCoreApplication::processEvents();

    // At 200 % the page is drawn whole, in 61 MB.
    const rlim_t limit = rlim_t(addressSpaceBytes() + 32 * 1024 * 1024);
    const rlimit memory{limit, limit};
    if (setrlimit(RLIMIT_AS, &memory) != 0)
        return 2;
    preview.setZoom(ReportPreview::Zoom200);
    preview.repaint();
    sayWhatIsShown(preview);
    preview.setZoom(ReportPreview::ZoomWholePage);
    preview.repaint();
    sayWhatIsShown(preview);
    return 0;
}
