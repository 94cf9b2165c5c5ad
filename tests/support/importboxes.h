#pragma once

// The import window's boxes that map a record's fields onto a check, in the window's order.
inline const char *const kImportBoxes[] = {"cmbPayeeName", "cmbAmount",   "cmbCheckNO",  "cmbCheckDate",
                                           "cmbMemo",      "cmbNote1",    "cmbNote2",    "cmbAddress1",
                                           "cmbAddress2",  "cmbAddress3", "cmbAddress4"};
