#include "platform/receivable/LineMeaning.h"

#include <QStringList>

#include <algorithm>

namespace receivable {

namespace {

// The doctors' codes of the payment side: the fee payment, the withholding tax on the fee (WD, and 66 as
// allocation posts it) and the refund to a doctor.
const QStringList kDoctorsPayments{QStringLiteral("FP"), QStringLiteral("WD"), QStringLiteral("66"),
                                   QStringLiteral("RD")};

// The line classes the program writes.
const char* const kClasses[] = {"D", "C", "P"};

// One rule: the codes it takes (none: every code) and the class it takes (empty: every class). The first
// rule that takes a line gives its meaning.
struct Rule {
    QStringList codes;
    QString lineClass;
    LineMeaning meaning;
};

const QList<Rule>& rules()
{
    using enum LineKind;
    static const QList<Rule> table{
        // Every line's amount is stored as the clerk typed it (a payment, a deduction or a doctor's refund
        // positive); its code says whether it lowers what is owed, whatever the class it was posted with, and a
        // negative amount (its reversal) raises it back.
        {{QStringLiteral("MC")}, {}, {Medicare, Side::HospitalBill, -1}},
        {{QStringLiteral("SD")}, {}, {Deduction, Side::HospitalBill, -1}},
        {{QStringLiteral("SF")}, {}, {Deduction, Side::DoctorsFees, -1}},
        // A package deal's line of income or discount carries what was charged and not charged beyond the
        // package's price: the deal's charges come to its price.
        {{QStringLiteral("EP")}, {}, {Charge, Side::HospitalBill, -1}},
        // A discount of a doctor's fee lowers the fees: the discount window posts it as a doctor's line, allocation
        // as a credit.
        {kDoctorsPayments + QStringList{QStringLiteral("FD")}, {}, {Payment, Side::DoctorsFees, -1}},
        {{QStringLiteral("MD"), QStringLiteral("VT")}, QStringLiteral("C"), {Payment, Side::DoctorsFees, -1}},
        {{}, QStringLiteral("C"), {Payment, Side::HospitalBill, -1}},
        {{}, QStringLiteral("P"), {DoctorsFee, Side::DoctorsFees, 1}},
        {{QStringLiteral("MD")}, {}, {DoctorsFee, Side::DoctorsFees, 1}},
        {{}, {}, {Charge, Side::HospitalBill, 1}},
    };
    return table;
}

QString quotedList(const QStringList& codes)
{
    QStringList quoted;
    for (const QString& code : codes)
        quoted << QLatin1Char('\'') + code + QLatin1Char('\'');
    return quoted.join(QStringLiteral(", "));
}

// The condition of a rule over a line's revenue code and class; empty for the rule that takes every line.
QString conditionOf(const Rule& rule, const QString& row, const QString& lineClass)
{
    QStringList parts;
    if (!rule.codes.isEmpty())
        parts << QStringLiteral("%1RevenueID IN (%2)").arg(row, quotedList(rule.codes));
    if (!rule.lineClass.isEmpty())
        parts << QStringLiteral("%1 = '%2'").arg(lineClass, rule.lineClass);
    return parts.join(QStringLiteral(" AND "));
}

// A CASE over the rules, each giving the SQL value of its meaning; `lineClass` the line's class.
template <typename Value>
QString caseOf(const QString& row, const QString& lineClass, Value value)
{
    QString sql = QStringLiteral("(CASE");
    for (const Rule& rule : rules()) {
        const QString condition = conditionOf(rule, row, lineClass);
        sql += condition.isEmpty() ? QStringLiteral(" ELSE %1").arg(value(rule.meaning))
                                   : QStringLiteral(" WHEN %1 THEN %2").arg(condition, value(rule.meaning));
    }
    return sql + QStringLiteral(" END)");
}

} // namespace

LineMeaning MeaningOf(const QString& revenueCode, const QString& lineClass)
{
    const QString code = revenueCode.trimmed().toUpper();
    const QString drCr = lineClass.trimmed().isEmpty() ? QStringLiteral("D") : lineClass.trimmed().toUpper();
    for (const Rule& rule : rules())
        if ((rule.codes.isEmpty() || rule.codes.contains(code)) && (rule.lineClass.isEmpty() || rule.lineClass == drCr))
            return rule.meaning;
    return {};
}

bool OfDoctorsClass(const QString& lineClass)
{
    return lineClass == QLatin1String("P");
}

QString KindText(const LineMeaning& meaning)
{
    switch (meaning.kind) {
    case LineKind::Charge:
        return QStringLiteral("CHARGE");
    case LineKind::DoctorsFee:
        return QStringLiteral("FEE");
    case LineKind::Medicare:
        return QStringLiteral("MEDICARE");
    case LineKind::Payment:
        return meaning.side == Side::DoctorsFees ? QStringLiteral("FEEPAYMENT") : QStringLiteral("PAYMENT");
    case LineKind::Deduction:
        return meaning.side == Side::DoctorsFees ? QStringLiteral("FEEDEDUCTION") : QStringLiteral("DEDUCTION");
    case LineKind::Move:
        return QStringLiteral("MOVE");
    }
    return {};
}

QString DoctorsSideKinds()
{
    return QStringLiteral("('FEE', 'FEEPAYMENT', 'FEEDEDUCTION')");
}

QString OwedSql(const QString& row)
{
    return QStringLiteral("(%1Amount * %2)").arg(row, FactorSql(row));
}

QString FactorSql(const QString& row)
{
    return caseOf(row, row + QStringLiteral("DrCr"), [](const LineMeaning& m) { return QString::number(m.owed); });
}

QString KindSql(const QString& row)
{
    return caseOf(row, row + QStringLiteral("DrCr"),
                  [](const LineMeaning& m) { return QLatin1Char('\'') + KindText(m) + QLatin1Char('\''); });
}

QString DoctorsSideSql(const QString& row)
{
    return caseOf(row, row + QStringLiteral("DrCr"),
                  [](const LineMeaning& m) { return QString::number(m.side == Side::DoctorsFees ? 1 : 0); });
}

namespace {

// The codes that lower what is owed whatever the class of their line.
QStringList loweringCodes()
{
    QStringList codes;
    for (const Rule& rule : rules())
        for (const QString& code : rule.codes)
            if (!codes.contains(code) &&
                std::all_of(std::begin(kClasses), std::end(kClasses),
                            [&code](const char* lineClass) { return MeaningOf(code, lineClass).owed == -1; }))
                codes << code;
    return codes;
}

// The kinds every line of which lowers what is owed (a charge does not: a package deal's income line is one that
// lowers, known by its code).
QStringList loweringKinds()
{
    QStringList kinds, raising;
    for (const Rule& rule : rules())
        (rule.meaning.owed == -1 ? kinds : raising) << KindText(rule.meaning);
    kinds.removeDuplicates();
    kinds.removeIf([&raising](const QString& kind) { return raising.contains(kind); });
    return kinds;
}

} // namespace

QString LowersSql(const QString& row)
{
    // The codes that lower as a debit and as a doctor's line alike; a credit lowers whatever its code.
    return QStringLiteral("(%1DrCr = 'C' OR %1RevenueID IN (%2))").arg(row, quotedList(loweringCodes()));
}

QString LedgerMoveSql(const QString& row)
{
    // One comparison, which binds before NOT, AND and OR: the condition reads the same written out in a larger one.
    return QStringLiteral("%1RevenueID IS NULL").arg(row);
}

QString LedgerCreditSql(const QString& row)
{
    // A move carries no code and keeps the kind of its side (MOVE or FEE), neither of which lowers; its missing code
    // compares as none, so that the condition is false for it (never unknown, which NOT would keep unknown).
    return QStringLiteral("(COALESCE(%1Kind, %2) IN (%3) OR COALESCE(%1RevenueID, '') IN (%4))")
        .arg(row, ReceivableKindSql(row), quotedList(loweringKinds()), quotedList(loweringCodes()));
}

QString LedgerLowersSql(const QString& row)
{
    return QStringLiteral("((%1 AND %2Amount < 0) OR %3)").arg(LedgerMoveSql(row), row, LedgerCreditSql(row));
}

QString DiscountSql(const QString& row)
{
    return QStringLiteral(
               "(%1RevenueID = 'FD' OR %1RevenueID IN (SELECT DiscountCode FROM Build_File..tbcoDiscountType))")
        .arg(row);
}

QString ConsolidationCode()
{
    return QStringLiteral("OC");
}

QString CarriedSql(const QString& row)
{
    // A carried line is known by its code and by the consolidation it belongs to: the visit, marked with the stay it
    // was consolidated into, and the stay each name the other in their carried line's reference. A consolidation
    // undone leaves the visit unmarked but keeps its lines, each taken back by one dated the moment of the undo: a
    // line of either, in either family of bill lines, has its twin on the other side of the consolidation (the same
    // code and day, the stay and the visit named the other way round, the opposite amount; the day, not the moment,
    // since a server may stamp the two sides of one consolidation a few milliseconds apart). A line of the same
    // code that belongs to no consolidation (other charges posted as such) is a charge like any other.
    const QString twin = QStringLiteral(
        "EXISTS (SELECT 1 FROM Billing.dbo.%2 Twin WHERE Twin.IDNum = %1RefNum AND Twin.RefNum = %1IDNum AND "
        "Twin.RevenueID = %1RevenueID AND DATEDIFF(day, Twin.TransDate, %1TransDate) = 0 AND Twin.Amount = -%1Amount)");
    return QStringLiteral("(COALESCE(%1RevenueID, '') = '%2' AND (EXISTS (SELECT 1 FROM Patient_Data.dbo.tbOutPatient "
                          "Consolidated WHERE (Consolidated.IDNum = %1IDNum AND Consolidated.AdmNum = %1RefNum) OR "
                          "(Consolidated.IDNum = %1RefNum AND Consolidated.AdmNum = %1IDNum)) OR %3 OR %4))")
        .arg(row, ConsolidationCode(), twin.arg(row, QStringLiteral("tbBillDailyBill")),
             twin.arg(row, QStringLiteral("tbBillOPDailyOut")));
}

QString ReceivableKindSql(const QString& row)
{
    const QString lineClass = QStringLiteral("(CASE WHEN %1Amount < 0 THEN 'C' ELSE 'D' END)").arg(row);
    return QStringLiteral("(CASE WHEN %1 THEN '%2' ELSE %3 END)")
        .arg(LedgerMoveSql(row), KindText({.kind = LineKind::Move}), caseOf(row, lineClass, [](const LineMeaning& m) {
                 return QLatin1Char('\'') + KindText(m) + QLatin1Char('\'');
             }));
}

} // namespace receivable
