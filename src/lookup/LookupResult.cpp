/*
 * Keeps the chosen code in one global and registers its reset through a static object.
 */
#include "lookup/LookupResult.h"

#include "platform/lang/ProcessState.h"

QString LookupResult;

void ResetLookupResult()
{
    LookupResult.clear();
}

static const process::StateReset lookupResultReset(&ResetLookupResult);
