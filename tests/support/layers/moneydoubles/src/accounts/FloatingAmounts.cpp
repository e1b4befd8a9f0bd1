// A sample for the check: amounts held in every binary floating type, beside a count in a type named for one.
#include "FloatingTypes.h"
static Pesos refundDue = 0;
static float balance_ = 0;
static std::vector<double> deductionAmounts;
static qreal NetOfFee(qreal fee, qreal withheld)
{
    return fee - withheld;
}
static Count PendingRequests();
