/*
 * Helpers shared by the benchmark programs: platform setup before the application object exists,
 * exit codes for a verdict or an error, medians, peak memory, timing of an external sqlite3 run
 * and preparing a program folder. They also carry a parent–child protocol in which both sides are
 * the same executable. The parent restarts it through applicationFilePath with other arguments and
 * collects its "name value" lines with runChild, while the child prints them with reportToParent.
 */
#include "benchutil.h"

#include <algorithm>
#include <cstdio>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include "components/apperror.h"
#include "store/paths.h"

void useOffscreenPlatform()
{
    // A QT_QPA_PLATFORM already given by the caller is left alone; this must run before the
    // application object reads the variable.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

int limitsVerdict(bool kept)
{
    std::printf("limits: %s\n", kept ? "kept" : "EXCEEDED");
    return kept ? 0 : 1;
}

int stoppedBy(const std::exception &error)
{
    std::fprintf(stderr, "%s\n", qPrintable(errorText(error)));
    return 2;
}

double median(std::vector<double> values)
{
    // Sorts its own by-value copy, so the caller's order is kept; for 1, 2, 3, 4 the index 4 / 2 =
    // 2 gives 3. At least one value is needed, as an empty vector has no element to return.
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double medianOfRest(const std::vector<double> &values)
{
    // For 10, 4, 6 the first value is dropped and the median of 4, 6 is 6; a single value is
    // returned as it is.
    return values.size() > 1 ? median(std::vector<double>(values.begin() + 1, values.end())) : values.front();
}

long peakKilobytes()
{
    // Linux only: VmHWM is the high-water mark of resident memory, so a line "VmHWM:   51234 kB"
    // yields 51234 after the tag is cut, the rest trimmed and split at the space.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    }
    return -1;
}

double sqlite3Ms(const QStringList &arguments)
{
    QProcess process;
    // The rows go to the null device, so reading them costs this process nothing; the timer runs
    // from before the start, so process launch is counted.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral("sqlite3"), arguments);
    const bool finished = process.waitForFinished(-1);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw AppError(QStringLiteral("sqlite3 failed; is the sqlite3 program installed?"));
    return ms;
}

QString prepareProgramDir(const QString &dir, const QString &account)
{
    setProgramDir(dir);
    QFile settings(settingsPath());
    if (!settings.open(QIODevice::WriteOnly))
        throw AppError(QStringLiteral("cannot write the settings file"));
    // setProgramDir must come first, because settingsPath and accountPath both resolve against the
    // folder it sets; the account's path is derived from its name there.
    settings.write(QStringLiteral("<lastAccounts value=\"%1\" />\n").arg(account).toUtf8());
    return accountPath(account);
}

QMap<QString, double> runChild(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), arguments);
    // A crash or non-zero exit of the child is a failure; its stderr is already forwarded to this
    // process's stderr.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw AppError(QStringLiteral("the measuring process failed"));
    QMap<QString, double> figures;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        // simplified trims and collapses spaces, so only lines of exactly two words count:
        // "painted 1.000" becomes painted → 1.0, and any other line is ignored.
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() == 2)
            figures.insert(QString::fromLatin1(parts.at(0)), parts.at(1).toDouble());
    }
    return figures;
}

void reportToParent(const char *name, double value)
{
    std::printf("%s %.3f\n", name, value);
    // Flushed at once because stdout into a pipe is buffered, and the parent may be waiting for
    // this line while the child is still running.
    std::fflush(stdout);
}

std::vector<int> countArguments(const QStringList &arguments, std::vector<int> defaults)
{
    // arguments[0] is the program name, so argument i + 1 replaces default i; extra arguments are
    // ignored and missing ones keep their default. With defaults {100000, 5}, "prog 2000" gives
    // {2000, 5}, while "prog 0" or "prog x" gives an empty vector.
    for (size_t i = 0; i < defaults.size() && int(i) + 1 < arguments.size(); ++i) {
        bool ok = false;
        defaults[i] = arguments.at(int(i) + 1).toInt(&ok);
        if (!ok || defaults[i] <= 0)
            return {};
    }
    return defaults;
}
