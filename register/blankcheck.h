#pragma once

#include <functional>

#include <QList>
#include <QtGlobal>

#include "components/report/report.h"
#include "register/checkface.h"

class TDataModule1;

// Sheets of blank checks: the pre-printed face of blank check stock with a check number from the
// account's counter, to be filled in by hand.

enum class BlankCheckPosition { Top, Middle, Bottom, ThreePerPage };
// What the two places beside a single check hold.
enum class BlankCheckStubs {
    Blank,      // nothing
    QuickBook,  // the company name and the check number
    Customized, // the check number
};

struct BlankCheckChoices
{
    int copies = 1; // sheets
    bool signature = true;
    BlankCheckPosition position = BlankCheckPosition::Top;
    BlankCheckStubs stubs = BlankCheckStubs::Blank; // not used for three checks to a sheet
};

// One page per copy. Each check placed calls nextCheckNo once, in placement order, before
// anything of it is placed; a sheet's stubs show the number of its check. The logo and the
// signature are read from the files the bank row names. Throws AppError for a font size or line
// thickness that is not a whole number and whatever nextCheckNo throws; the numbers taken until
// then stay taken.
TfrReport buildBlankCheckPages(const CheckFaceRows &rows, const BlankCheckChoices &choices,
                               const std::function<qint32()> &nextCheckNo);

// The same with the numbers of the data module's open account, taken in one CheckNumberRun:
// another copy of the program printing at the same time waits for the build and never gets one
// of them. The numbers taken stay taken when the build fails; taken, where given, gets each of
// them in turn. A run the counter cannot number whole (no bank row with ID 1, the counter at or
// near its top) is refused with an error before any number is taken.
TfrReport buildBlankCheckPages(const CheckFaceRows &rows, const BlankCheckChoices &choices,
                               TDataModule1 &dataModule, QList<qint32> *taken = nullptr);
