/*
 * Command-line wrapper around generateAccount: it checks the arguments, writes the file, and
 * prints its check count, its size in megabytes and the milliseconds taken.
 */
#include <cstdio>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include "components/apperror.h"
#include "genaccount.h"

// quorvin_genaccount FILE CHECKS [SEED]: writes an account file with CHECKS checks.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // ok runs through each step, so a wrong argument count, a non-numeric CHECKS or SEED, or a
    // negative CHECKS all end in the usage text and exit code 2; zero checks is allowed.
    bool ok = args.size() >= 3 && args.size() <= 4;
    const int checks = ok ? args.at(2).toInt(&ok) : 0;
    quint32 seed = 1;
    if (ok && args.size() == 4)
        seed = args.at(3).toUInt(&ok);
    if (!ok || checks < 0) {
        std::fprintf(stderr, "usage: quorvin_genaccount FILE CHECKS [SEED]\n");
        return 2;
    }
    try {
        QElapsedTimer timer;
        timer.start();
        generateAccount(args.at(1), checks, seed);
        std::printf("%s: %d checks, %.1f MB, %lld ms\n", qPrintable(args.at(1)), checks,
                    double(QFileInfo(args.at(1)).size()) / 1e6, timer.elapsed());
    } catch (const std::exception &e) {
        // Failures while writing exit with 1, kept apart from 2 for wrong usage.
        std::fprintf(stderr, "%s\n", qPrintable(errorText(e)));
        return 1;
    }
    return 0;
}
