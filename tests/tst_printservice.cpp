#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUuid>

#include <cups/cups.h>

#include "components/apperror.h"
#include "components/dataset/sqlite.h"
#include "components/report/report.h"
#include "components/report/reportpreview.h"
#include "components/report/reportrender.h"
#include "register/checkprint.h"
#include "register/u_printbulkcheck.h"
#include "support/accountfixture.h"
#include "support/findchild.h"
#include "support/scripteddialogs.h"
#include "support/testaccount.h"
#include "support/testenv.h"
#include "support/testmain.h"

// Prints through a real print service: the test command starts its own cupsd with a cups-pdf
// queue that fits every page to its paper by default, and names it in QUORVIN_CUPS_QUEUE.
// The pages that queue prints must carry their ink where the program's own PDF writer puts it.
// Beside it stand a queue that rejects jobs (QUORVIN_CUPS_REJECTING), a stopped one
// (QUORVIN_CUPS_STOPPED) and one that takes no job of ours (QUORVIN_CUPS_FORBIDDEN): a job that is
// not taken must say so.

namespace {

constexpr int kDpi = 300;
// 0.01 inch at 300 dots per inch.
constexpr int kTolerance = 3;

struct Ink
{
    QString what;
    QRect box; // dots at kDpi from the page's top-left corner
};

// Runs a program to its end; its output on failure.
QString run(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    if (output)
        *output = process.readAllStandardOutput();
    return QString();
}

// cups-pdf writes a job of the account's user into that user's home, under PDF/, named after
// the job's title.
QString cupsPdfFolder()
{
    const passwd *user = getpwuid(getuid());
    return QDir(QString::fromLocal8Bit(user ? user->pw_dir : "/root")).filePath(QStringLiteral("PDF"));
}

// Waits for the queue's file of the job titled token and returns its path.
QString waitForJob(const QString &token)
{
    QElapsedTimer clock;
    clock.start();
    qint64 lastSize = -1;
    while (clock.elapsed() < 120000) {
        const QFileInfoList found = QDir(cupsPdfFolder())
                                        .entryInfoList({token + QStringLiteral("*.pdf")}, QDir::Files);
        if (!found.isEmpty()) {
            // cups-pdf writes the file in one go; a size that stays put for a moment is whole.
            const qint64 size = found.front().size();
            if (size > 0 && size == lastSize)
                return found.front().filePath();
            lastSize = size;
        }
        QTest::qWait(300);
    }
    return QString();
}

QString pageSize(const QString &pdf)
{
    QByteArray info;
    if (!run(QStringLiteral("pdfinfo"), {pdf}, &info).isEmpty())
        return QString();
    for (const QByteArray &line : info.split('\n')) {
        if (line.startsWith("Page size:"))
            return QString::fromLatin1(line.mid(10).simplified());
    }
    return QString();
}

QList<QImage> renderPages(const QString &pdf, const QString &prefix)
{
    QList<QImage> pages;
    if (!run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi),
                                          QStringLiteral("-gray"), QStringLiteral("-png"), pdf, prefix})
             .isEmpty())
        return pages;
    QDir folder = QFileInfo(prefix).dir();
    const QStringList files = folder.entryList({QFileInfo(prefix).fileName() + QStringLiteral("-*.png")},
                                               QDir::Files, QDir::Name);
    for (const QString &file : files)
        pages << QImage(folder.filePath(file)).convertToFormat(QImage::Format_Grayscale8);
    return pages;
}

// The box of the dark dots within the area; an empty box when there are none.
QRect inkBox(const QImage &page, const QRect &area)
{
    const QRect within = area.intersected(page.rect());
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        const uchar *line = page.constScanLine(y);
        for (int x = within.left(); x <= within.right(); ++x) {
            if (line[x] < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The area of the page where a text object's ink lies: its bounds with room around them, since
// a text may run past its width.
QRect areaOf(const TfrView &view)
{
    const auto x = [](double units) { return int(units / frUnitsPerInchX * kDpi); };
    const auto y = [](double units) { return int(units / frUnitsPerInchY * kDpi); };
    const int margin = kDpi / 10;
    return QRect(QPoint(x(view.left) - margin, y(view.top) - margin),
                 QPoint(x(view.left + view.width) + margin, y(view.top + view.height) + margin));
}

// The MICR line is placed a character at a time: the area of all its characters.
QRect micrArea(const TfrPage &page)
{
    QRect area;
    for (const auto &view : page.Objects) {
        if (view->kind() == TfrView::Kind::Memo
            && static_cast<const TfrMemoView *>(view.get())->font.name == QLatin1String("MICRCHECK"))
            area = area.united(areaOf(*view));
    }
    return area;
}

const TfrMemoView *memoStartingWith(const TfrPage &page, const QString &start)
{
    for (const auto &view : page.Objects) {
        if (view->kind() != TfrView::Kind::Memo)
            continue;
        const auto *memo = static_cast<const TfrMemoView *>(view.get());
        if (!memo->memo.isEmpty() && memo->memo.front().startsWith(start))
            return memo;
    }
    return nullptr;
}

// Whether the print service holds a job of that title on the queue, done or waiting.
bool queueHasJob(const QString &queue, const QString &title)
{
    cups_job_t *jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toLocal8Bit().constData(), 0, CUPS_WHICHJOBS_ALL);
    bool found = false;
    for (int i = 0; i < count; ++i)
        found = found || QString::fromUtf8(jobs[i].title) == title;
    cupsFreeJobs(count, jobs);
    return found;
}

void addCheck(const QString &path, int checkNo, double amount, const QString &payee)
{
    SqliteConnection db(path);
    db.exec(QStringLiteral("insert into T104 (CheckID, CheckNo, Payee, CheckDate, Amount, Memo, checked) "
                           "values (?1, ?1, ?2, '20240115', ?3, 'Rent', '0')"),
            {checkNo, payee, amount});
}

} // namespace

class TestPrintService : public QObject
{
    Q_OBJECT

private:
    QString m_queue;
    TestProgramDir m_program;
    TfrReport m_report;
    QTemporaryDir m_out;
    QList<QImage> m_reference;

private slots:
    void initTestCase()
    {
        m_queue = qEnvironmentVariable("QUORVIN_CUPS_QUEUE");
        if (m_queue.isEmpty())
            QSKIP("No print service for this run: the test command starts one when it can run "
                  "cupsd (see scripts/printservice.sh).");
        const QString account = m_program.createAccount(QStringLiteral("Print"));
        addCheck(account, 1001, 1234.5, QStringLiteral("Acme Supplies"));
        addCheck(account, 1002, 77.25, QStringLiteral("Northwind Traders"));
        buildCheckPages(m_report, readCheckPrintRows(account, QStringLiteral("1001,1002")),
                        QByteArray(), QByteArray(), true);
        QCOMPARE(m_report.Pages.count(), 2);

        const QString reference = m_out.filePath(QStringLiteral("reference.pdf"));
        writeReportPdf(m_report, reference);
        m_reference = renderPages(reference, m_out.filePath(QStringLiteral("reference")));
        QCOMPARE(m_reference.size(), 2);
    }

    void printsAtFullScale_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::newRow("without preview") << false;
        QTest::newRow("from the preview") << true;
    }

    // Two checks through the queue that fits pages to the paper: Letter, and the amount, the
    // payee, the date and the MICR line inked where the program's PDF has them.
    void printsAtFullScale()
    {
        QFETCH(bool, preview);
        const QString token = QStringLiteral("quorvin-") + QUuid::createUuid().toString(QUuid::Id128);
        const auto sendToQueue = [&](QPrinter *printer) {
            printer->setPrinterName(m_queue);
            printer->setDocName(token);
            return true;
        };
        try {
            if (preview) {
                ScriptedDialogs dialogs;
                dialogs.printers.push_back(sendToQueue);
                ReportPreview window(m_report);
                window.printClick();
            } else {
                QPrinter printer(QPrinter::HighResolution);
                sendToQueue(&printer);
                m_report.PrintPreparedReport(printer);
            }
        } catch (const AppError &e) {
            QFAIL(qPrintable(e.text()));
        }

        const QString printed = waitForJob(token);
        QVERIFY2(!printed.isEmpty(), qPrintable(QStringLiteral("nothing printed in ") + cupsPdfFolder()));
        const QString size = pageSize(printed);
        QVERIFY2(size.startsWith(QStringLiteral("612 x 792 pts")), qPrintable(size));
        const QList<QImage> pages = renderPages(printed, m_out.filePath(token));
        QFile::remove(printed);
        QCOMPARE(pages.size(), m_reference.size());

        for (int p = 0; p < pages.size(); ++p) {
            const TfrPage &page = m_report.Pages[p];
            const QString payee = p == 0 ? QStringLiteral("Acme") : QStringLiteral("Northwind");
            const QString amount = p == 0 ? QStringLiteral("**1234.50") : QStringLiteral("**77.25");
            QList<Ink> items;
            for (const auto &[what, start] : {std::pair{QStringLiteral("payee"), payee},
                                              {QStringLiteral("amount"), amount},
                                              {QStringLiteral("date"), QStringLiteral("01/15/2024")}}) {
                const TfrMemoView *memo = memoStartingWith(page, start);
                QVERIFY2(memo, qPrintable(what));
                items << Ink{what, areaOf(*memo)};
            }
            items << Ink{QStringLiteral("MICR line"), micrArea(page)};
            QVERIFY(!items.back().box.isEmpty());
            for (const Ink &item : items) {
                const QRect expected = inkBox(m_reference[p], item.box);
                const QRect got = inkBox(pages[p], item.box);
                const QString where = QStringLiteral("page %1, %2: expected %3,%4-%5,%6, printed %7,%8-%9,%10")
                                          .arg(p + 1)
                                          .arg(item.what)
                                          .arg(expected.left()).arg(expected.top())
                                          .arg(expected.right()).arg(expected.bottom())
                                          .arg(got.left()).arg(got.top())
                                          .arg(got.right()).arg(got.bottom());
                QVERIFY2(!expected.isEmpty(), qPrintable(where));
                QVERIFY2(qAbs(got.left() - expected.left()) <= kTolerance
                             && qAbs(got.top() - expected.top()) <= kTolerance
                             && qAbs(got.right() - expected.right()) <= kTolerance
                             && qAbs(got.bottom() - expected.bottom()) <= kTolerance,
                         qPrintable(where));
            }
        }
    }

    void jobsNotTakenSaySo_data()
    {
        QTest::addColumn<bool>("blank");
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QString>("message");
        QTest::addColumn<qint64>("counterAfter");
        const QString rejecting = qEnvironmentVariable("QUORVIN_CUPS_REJECTING");
        const QString stopped = qEnvironmentVariable("QUORVIN_CUPS_STOPPED");
        const QString forbidden = qEnvironmentVariable("QUORVIN_CUPS_FORBIDDEN");
        const QString failed = QStringLiteral("The checks could not be printed on %1: %2");

        QTest::newRow("checks, queue that rejects jobs")
            << false << rejecting
            << failed.arg(rejecting, QStringLiteral("Destination \"%1\" is not accepting jobs.").arg(rejecting))
            << qint64(1001);
        QTest::newRow("checks, queue that takes no job of ours")
            << false << forbidden << failed.arg(forbidden, QStringLiteral("Not allowed to print.")) << qint64(1001);
        // A stopped queue keeps the job until its printer is started again.
        QTest::newRow("checks, stopped queue") << false << stopped << QString() << qint64(1001);
        QTest::newRow("checks, queue that prints") << false << m_queue << QString() << qint64(1001);

        // The service tells before the run: no number is taken.
        QTest::newRow("blank checks, queue that rejects jobs")
            << true << rejecting
            << failed.arg(rejecting, QStringLiteral("the printer does not accept jobs (Out of check stock)\n"
                                                    "No check number was taken."))
            << qint64(1001);
        QTest::newRow("blank checks, stopped queue")
            << true << stopped
            << failed.arg(stopped, QStringLiteral("the printer is stopped (Paper jam)\nNo check number was taken."))
            << qint64(1001);
        // Only the job tells: the numbers are taken, and named.
        QTest::newRow("blank checks, queue that takes no job of ours")
            << true << forbidden
            << failed.arg(forbidden, QStringLiteral("Not allowed to print.\n"
                                                    "The check numbers 1001 to 1003 were taken and not printed."))
            << qint64(1004);
        QTest::newRow("blank checks, queue that prints") << true << m_queue << QString() << qint64(1004);
    }

    // Checks from the preview, and blank checks three to a sheet, sent to each kind of queue as a
    // person would: a job not taken gives its message, a job taken none and is on the queue.
    void jobsNotTakenSaySo()
    {
        QFETCH(bool, blank);
        QFETCH(QString, queue);
        QFETCH(QString, message);
        QFETCH(qint64, counterAfter);
        TestAccount account;
        const QString token = QStringLiteral("quorvin-") + QUuid::createUuid().toString(QUuid::Id128);
        account.dialogs.printers.push_back([&](QPrinter *printer) {
            printer->setPrinterName(queue);
            printer->setDocName(token);
            return true;
        });
        if (blank) {
            TprintbulkForm window;
            child<QRadioButton>(window, "RadioButton4")->click();
            child<QPushButton>(window, "Button2")->click();
        } else {
            ReportPreview window(m_report);
            child<QPushButton>(window, "printButton")->click();
        }
        QCOMPARE(account.dialogs.count("printer"), 1);
        QCOMPARE(account.dialogs.errors(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(scalar(account.path, QStringLiteral("select CurrentCheckNo from T100")), counterAfter);
        if (!message.isEmpty())
            return;

        QVERIFY(queueHasJob(queue, token));
        if (queue != m_queue)
            return;
        const QString printed = waitForJob(token);
        QVERIFY2(!printed.isEmpty(), qPrintable(QStringLiteral("nothing printed in ") + cupsPdfFolder()));
        // The queue's PDF keeps no text to read: its sheets are counted.
        const int sheets = renderPages(printed, m_out.filePath(token)).size();
        QFile::remove(printed);
        QCOMPARE(sheets, blank ? 1 : 2);
    }
};

QUORVIN_TEST_MAIN(TestPrintService)
#include "tst_printservice.moc"
