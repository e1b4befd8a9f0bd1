#include "platform/localserver/Registry.h"
#include "platform/receivable/LineMeaning.h"
#include "platform/receivable/StayKind.h"

#include <QStringList>

// The statement-loading procedures: each gathers a stay's lines into Billing..tbTolvSOALines for the
// statement layouts, replacing the earlier load of the same stay and user. Arguments: the stay, an
// account ('' for every account), the complete flag ('Y' from confinement to the receivable, 'N' the
// confinement period: lines up to the billing day), the employee code and, for the executive plan,
// 'Y'. Sections, by the one reading of a line's meaning: HB the hospital bill's charges, PF the doctors'
// fees as charged, PY the payments, credits and deductions of either side, PHIC the medicare lines (PHIC-HB and PHIC-PF
// in the split variants, by whether the line names a doctor), HMO the stay's HMO allocation total, SHARE what each
// account owes of the stay by its own receivable lines. Every line's amount is what it adds to what the stay owes.
namespace localserver::procedures {

namespace {

struct Variant {
    const char* name;
    bool payments;
    bool hmo;
    bool splitPhic;
};

void Load(ProcedureContext& context, const Arguments& args, const Variant& variant)
{
    const QString stay = args.value(0).toString().trimmed();
    const QString account = args.value(1).toString().trimmed();
    const QString complete = args.value(2).toString().trimmed().toUpper() == u"N" ? "N" : "Y";
    const QString user = args.value(3).toString().trimmed();
    const QString executive = args.value(4).toString().trimmed().toUpper() == u"Y" ? "Y" : "N";
    const bool inPatient = staykind::IsInPatient(stay);
    const QString lines =
        inPatient ? QStringLiteral("Billing.tbBillDailyBill") : QStringLiteral("Billing.tbBillOPDailyOut");
    const QString stays =
        inPatient ? QStringLiteral("Patient_Data.tbPatient") : QStringLiteral("Patient_Data.tbOutPatient");
    context.Atomically([&] {
        context.Execute(QStringLiteral("DELETE FROM Billing.tbTolvSOALines WHERE IDNum = ?1 AND UserID = ?2"),
                        {stay, user});
        const qint64 load =
            context.Scalar(QStringLiteral("SELECT ifnull(max(LoadNum), 0) + 1 FROM Billing.tbTolvSOALines"))
                .toLongLong();
        const QString common = QStringLiteral("?1, ?2, ?3, ?4, ?5, ?6, ?7");
        const QList<QVariant> values = {stay, user, account, complete, executive, QString::fromLatin1(variant.name),
                                        load};
        // Lines of the confinement period only: up to the stay's billing date, when it has one.
        const QString period =
            complete == u"Y"
                ? QString()
                : QStringLiteral(" AND ") + staykind::ConfinementPeriodStoredSql(QStringLiteral("L.TransDate"),
                                                                                 QStringLiteral("S.BillingDate"));
        const QString phic =
            variant.splitPhic
                ? QStringLiteral("CASE WHEN trim(ifnull(L.ItemID, '')) = '' THEN 'PHIC-HB' ELSE 'PHIC-PF' END")
                : QStringLiteral("'PHIC'");
        // A line's section follows the one reading of a line: the charges of each side (HB the hospital bill's, a
        // package deal's income line among them, lowering them; PF the doctors' fees), the medicare, and PY every
        // payment, credit and salary deduction, of either side, so that the charges print as charged and what was
        // taken off them stands among the payments. Each line is signed as it counts in what the stay owes.
        using receivable::LineKind;
        using receivable::Side;
        auto kind = [](LineKind k, Side side = Side::HospitalBill) {
            return QStringLiteral("'%1'").arg(receivable::KindText({.kind = k, .side = side}));
        };
        const QString section =
            QStringLiteral("CASE %1 WHEN %2 THEN 'PF' WHEN %3 THEN %4 WHEN %5 THEN 'PY' WHEN %6 THEN 'PY' WHEN %7 THEN "
                           "'PY' WHEN %8 THEN 'PY' ELSE 'HB' END")
                .arg(receivable::KindSql(QStringLiteral("L.")), kind(LineKind::DoctorsFee, Side::DoctorsFees),
                     kind(LineKind::Medicare), phic, kind(LineKind::Payment), kind(LineKind::Deduction),
                     kind(LineKind::Payment, Side::DoctorsFees), kind(LineKind::Deduction, Side::DoctorsFees));
        // The statement without payments leaves out every payment and deduction, of either side.
        const QString paymentKinds =
            QStringList{kind(LineKind::Payment), kind(LineKind::Deduction), kind(LineKind::Payment, Side::DoctorsFees),
                        kind(LineKind::Deduction, Side::DoctorsFees)}
                .join(QStringLiteral(", "));
        context.Execute(
            QStringLiteral(
                "INSERT INTO Billing.tbTolvSOALines (IDNum, UserID, AccountNum, Complete, Executive, Variant, "
                "LoadNum, Section, RevenueID, ItemID, RefNum, TransDate, Amount) "
                "SELECT ") +
                common + ", " + section + ", L.RevenueID, L.ItemID, L.RefNum, L.TransDate, " +
                receivable::OwedSql(QStringLiteral("L.")) + " FROM " + lines + " L LEFT JOIN " + stays +
                " S ON S.IDNum = L.IDNum WHERE L.IDNum = ?1" + period +
                (variant.payments ? QString()
                                  : QStringLiteral(" AND %1 NOT IN (%2)")
                                        .arg(receivable::KindSql(QStringLiteral("L.")), paymentKinds)),
            values);
        if (variant.hmo)
            context.Execute(QStringLiteral("INSERT INTO Billing.tbTolvSOALines (IDNum, UserID, AccountNum, Complete, "
                                           "Executive, Variant, LoadNum, Section, Amount) SELECT ") +
                                common +
                                ", 'HMO', -sum(ifnull(Amount, 0)) FROM Billing.tbBillHMOCharges "
                                "WHERE IDNum = ?1 HAVING sum(Amount) > 0",
                            values);
        // Each account's part of the stay is what its own receivable lines owe now, never the share stored.
        context.Execute(QStringLiteral("INSERT INTO Billing.tbTolvSOALines (IDNum, UserID, AccountNum, Complete, "
                                       "Executive, Variant, LoadNum, Section, ItemID, Amount) SELECT ?1, ?2, "
                                       "L.AccountNum, ?4, ?5, ?6, ?7, 'SHARE', ") +
                            "ifnull((SELECT Company FROM Build_File.tbCoCompany C WHERE C.AccountNum = L.AccountNum), "
                            "'PERSONAL'), round(sum(L.Amount), 4) FROM Billing.tbTolvLedger L WHERE L.IDNum = ?1 "
                            "AND (?3 = '' OR L.AccountNum = ?3) GROUP BY L.AccountNum",
                        values);
    });
}

} // namespace

void Register_Billing_sp_TOLV_LoadSOA()
{
    static const Variant variants[] = {
        {"sp_TOLV_LoadSOA", true, true, false},
        {"sp_TOLV_LoadSOA_Ver2", true, true, false},
        {"sp_TOLV_LoadSOA_NOPAYMENT", false, true, false},
        {"sp_TOLV_LoadSOA_NoHMO", true, false, false},
        {"sp_TOLV_LoadSOA_PHIC", true, true, false},
        {"sp_TOLV_LoadSOA_PHIC_MULTIPLE", true, true, false},
        {"sp_TOLV_LoadSOA_PHIC_SPLIT", true, true, true},
        {"sp_TOLV_LoadSOA_PHIC_SPLIT_Multiple", true, true, true},
    };
    for (const Variant& variant : variants)
        Registry::AddProcedure(QStringLiteral("Billing"), QString::fromLatin1(variant.name),
                               [&variant](ProcedureContext& context, const Arguments& args) {
                                   Load(context, args, variant);
                                   return ProcedureResult{};
                               });
}

} // namespace localserver::procedures
