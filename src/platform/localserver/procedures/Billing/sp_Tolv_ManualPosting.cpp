#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"
#include "platform/receivable/StayKind.h"

// Registers the receivable header of a stay (Billing..tbTolvMaster), or brings an existing header up to
// date. Two forms:
// - the receivable-header window's 18 values: 'hosp', 'stay', 'discharge', 'billing date', 'account',
//   'due date', 'guarantor', 'guarantor address', 'guarantor employer', 'guarantor telephone',
//   'employer address', 'user', 'admission date', 'age', then the credit limit, card, check and LOA
//   amounts; the patient type follows from the stay;
// - the opening-balance save's 15: the same up to the age (discharge date twice, guarantor values empty),
//   then 'I' or 'O' (the series its number was issued from; the kind is the number's, as in the first form).
// A stay that has no admission's or visit's record yet (one registered here with its opening balance, where no
// admitting office's system wrote it) gets its record in the table its kind names, so that every reader of the stay
// (the searcher, the allocation's lists, the transmittal) finds it as it finds any other. An empty date is stored as
// none. A new header is "O.K." (status '0', the first the ledger lists); one an earlier
// release registered as 'A', none of "O.K.", "D.A." and "B.D.", becomes "O.K." when it is saved again.
namespace localserver::procedures {

namespace {

QVariant headerDate(const QVariant& value)
{
    const QString stored = StoredDateArgument(value);
    return stored.isEmpty() ? QVariant() : QVariant(stored);
}

QVariant headerAmount(const QVariant& value)
{
    return MoneyAmountOrZero(value).ToString();
}

} // namespace

void Register_Billing_sp_Tolv_ManualPosting()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Tolv_ManualPosting"),
        [](ProcedureContext& context, const Arguments& args) {
            auto text = [&](int i) { return args.value(i).toString().trimmed(); };
            const QString stay = text(1);
            if (stay.isEmpty())
                throw db::Error(QStringLiteral("The stay number of a manual posting is empty."));
            const bool headerForm = args.size() >= 18;
            // The kind follows from the number in both forms: the opening-balance save's own 'I' or 'O' chose the
            // series the number was issued from, and a number typed against it would leave the header and the record
            // in two families.
            const QString patientType = staykind::PatientType(stay);
            const QVariant discharge = headerDate(args.value(2));
            const QVariant admission = headerDate(args.value(12));
            // Whichever window registers it, a stay is never discharged before it was admitted: its age, billing and
            // due dates would run from a day before it began.
            if (!discharge.isNull() && !admission.isNull() &&
                discharge.toString().left(10) < admission.toString().left(10))
                throw db::Error(QStringLiteral("The discharge date %1 of stay %2 is earlier than its admission date "
                                               "%3. Nothing was saved.")
                                    .arg(text(2), stay, text(12)));
            ProcedureResult result;
            context.Atomically([&] {
                context.Execute(QStringLiteral("INSERT OR IGNORE INTO Billing.tbTolvMaster (IDNum) VALUES (?1)"),
                                {stay});
                result.rowsAffected = context.Execute(
                    QStringLiteral("UPDATE Billing.tbTolvMaster SET HospNum = ?2, AccountNum = ?3, PatientType = ?4, "
                                   "ARDate = ?5, AccountStatus = CASE WHEN ifnull(AccountStatus, 'A') = 'A' THEN '0' "
                                   "ELSE AccountStatus END, DischargeDate = ?5, "
                                   "BillingDate = ?6, DueDate = ?7, UserID = ?8, AdmissionDate = ?9, Age = ?10 "
                                   "WHERE IDNum = ?1"),
                    {stay, text(0), text(4), patientType, discharge, headerDate(args.value(3)),
                     headerDate(args.value(5)), text(11), headerDate(args.value(12)), text(13)});
                // The stay's record, where the admitting office's system wrote none: its patient, account and dates,
                // the billing date with them (the statement shows it, and numbers a statement only for a stay billed).
                context.Execute(
                    QStringLiteral("INSERT INTO Patient_Data.%1 (IDNum, HospNum, AccountNum, AdmDate, DcrDate, "
                                   "BillingDate) SELECT ?1, ?2, ?3, ?4, ?5, ?6 WHERE NOT EXISTS (SELECT 1 FROM "
                                   "Patient_Data.%1 WHERE IDNum = ?1)")
                        .arg(staykind::IsInPatient(stay) ? QStringLiteral("tbPatient")
                                                         : QStringLiteral("tbOutPatient")),
                    {stay, text(0), text(4), admission, discharge, headerDate(args.value(3))});
                if (headerForm) {
                    context.Execute(
                        QStringLiteral(
                            "UPDATE Billing.tbTolvMaster SET GuarantorName = ?2, GuarantorAddress = ?3, "
                            "GuarantorEmployer = ?4, GuarantorTelNum = ?5, EmployerAddress = ?6, "
                            "CreditLimit = round(?7, 4), CardAmount = round(?8, 4), CheckAmount = round(?9, 4), "
                            "LOAAmount = round(?10, 4) WHERE IDNum = ?1"),
                        {stay, text(6), text(7), text(8), text(9), text(10), headerAmount(args.value(14)),
                         headerAmount(args.value(15)), headerAmount(args.value(16)), headerAmount(args.value(17))});
                }
            });
            return result;
        });
}

} // namespace localserver::procedures
