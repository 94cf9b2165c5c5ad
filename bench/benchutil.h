#pragma once

#include <exception>
#include <vector>

#include <QElapsedTimer>
#include <QMap>
#include <QStringList>

// Measuring helpers shared by the benchmark programs.

// Benchmarks draw on the offscreen platform unless another is set; call it before the
// application object is made.
void useOffscreenPlatform();

// Prints whether the limits were kept; the program's exit code, 0 when they were and 1 when not.
int limitsVerdict(bool kept);

// Prints the error that stopped the benchmark; the program's exit code, 2.
int stoppedBy(const std::exception &error);

// The middle one of the values; the upper of the two middle ones for an even count.
double median(std::vector<double> values);
// The median of the values after the first (the first, cold run is the headline); the first
// when there is no other.
double medianOfRest(const std::vector<double> &values);

// The milliseconds that fn takes.
template <typename Fn>
double timedMs(Fn &&fn)
{
    QElapsedTimer timer;
    timer.start();
    fn();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The process's peak resident memory (VmHWM) in kilobytes; -1 when it cannot be read.
long peakKilobytes();

// Runs the sqlite3 program with the arguments, its output thrown away and its errors shown, and
// gives the milliseconds it took, start included. Throws AppError when it cannot run or fails.
double sqlite3Ms(const QStringList &arguments);

// A program folder for a benchmark: the settings file names the account, whose path is
// returned. The running program's folder becomes this one.
QString prepareProgramDir(const QString &dir, const QString &account);

// Runs this benchmark program again, in a fresh process, with the arguments; each line it prints
// is a name and a number. Throws AppError when it fails.
QMap<QString, double> runChild(const QStringList &arguments);

// Prints one figure for the parent of runChild to read.
void reportToParent(const char *name, double value);

// The counts a benchmark takes on its command line after the program's name, each in place of
// its default when given; empty when one given is not a number above zero.
std::vector<int> countArguments(const QStringList &arguments, std::vector<int> defaults);
