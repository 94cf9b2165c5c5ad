#pragma once

#include "components/report/report.h"

// The one-page check alignment print: the outline of a check on a landscape sheet, the top of
// the MICR band, the box of the four MICR fields with its ruler of ticks, and the instructions.
// It depends on no setting of the account. The paper is the printer's, given portrait (a custom
// one in points), and is turned to landscape; without a printer it is US Letter.
TfrReport checkAlignmentReport(TfrPaper paper = TfrPaper::Letter, double width = 612, double height = 792);
