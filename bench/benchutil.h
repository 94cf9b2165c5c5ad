#pragma once

#include <vector>

#include <QElapsedTimer>
#include <QStringList>

// Measuring helpers shared by the benchmark programs.

// The middle one of the values; the upper of the two middle ones for an even count.
double median(std::vector<double> values);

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

// Makes the folder the program's folder, with a settings file that opens the account "Bench",
// and gives that account's file. Throws AppError when the settings file cannot be written.
QString useBenchProgramDir(const QString &dir);

// Runs the sqlite3 program with the arguments, its output thrown away and its errors shown, and
// gives the milliseconds it took, start included. Throws AppError when it cannot run or fails.
double sqlite3Ms(const QStringList &arguments);
