#include "lookup/LookupResult.h"

QString LookupResult;

void ResetLookupResult()
{
    LookupResult.clear();
}
