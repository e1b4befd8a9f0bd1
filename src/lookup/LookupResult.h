#pragma once

#include <QString>

// The code chosen in the code look-up windows (frmLookUpNew, frmLookupDocBill): each empties it when
// it loads and sets it on Select; a look-up class sets it to the only row's code after an exact match.
extern QString LookupResult;

// Puts the value back to its start (a part of process::ResetAll).
void ResetLookupResult();
