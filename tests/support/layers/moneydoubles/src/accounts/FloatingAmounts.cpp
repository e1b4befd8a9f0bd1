// A sample: amounts in every binary floating type and in names of deduced types, a balance and a typed amount converted
// to one, beside a count in a type named for one and days in a deduced one.
#include "FloatingTypes.h"
static Pesos refundDue = 0;
static float balance_ = 0;
static std::vector<double> deductionAmounts;
static qreal NetOfFee(qreal fee, qreal withheld)
{
    return fee - withheld;
}
static Count PendingRequests();
static void Deduce()
{
    auto refund = 0.0;
    auto net = [](const QString& fee) -> qreal { return fee.size(); };
    auto days = 30.5;
    const QString owed = QString::number(rs.Fields("Owed").Value().toFloat());
    decltype(0.0) feeTotal = 0;
    const auto owedAmount = std::stod(owedText.toStdString());
}
