#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/BatchWork.h"

#include "platform/db/Error.h"
#include "platform/localserver/Values.h"

// Stores one doctor's deductions in a user's batch ('user', 'stay', 'doctor', payment, discount, tax,
// discount %, tax %, net-of-discount 1/0): the doctor's row is updated, or written when missing, so that
// the next load returns what was stored.
namespace localserver::procedures {

void Register_Billing_TOLV_BatchUpdateProfDeduction()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("TOLV_BatchUpdateProfDeduction"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString user = args.value(0).toString().trimmed();
            const QString stay = args.value(1).toString().trimmed();
            const QString doctor = args.value(2).toString().trimmed();
            if (doctor.isEmpty())
                throw db::Error(QStringLiteral("The doctor of a deduction is empty."));
            auto number = [&](int i) {
                bool ok = false;
                const double value = args.value(i).toDouble(&ok); // not money: a percent or the net flag
                if (!ok && !args.value(i).isNull())
                    throw db::Error(QStringLiteral("Error converting data type varchar to numeric."));
                return value;
            };
            // The payment, discount and tax are money; the two percents and the net flag plain numbers.
            auto money = [&](int i) {
                return MoneyAmount(args.value(i).isNull() ? QStringLiteral("0") : args.value(i).toString()).ToString();
            };
            const QList<QVariant> values{
                user, stay, doctor, money(3), money(4), money(5), number(6), number(7), number(8) != 0 ? 1 : 0};
            context.Atomically([&] {
                const qint64 updated = context.Execute(
                    QStringLiteral(
                        "UPDATE Billing.BatchInvoicePatientList_PF SET FP = round(?4, 4), "
                        "FD = round(?5, 4), ProfTax = round(?6, 4), DiscPer = round(?7, 4), "
                        "WTPer = round(?8, 4), NetAmount = ?9 WHERE UserID = ?1 AND IDNum = ?2 AND Itemid = ?3"),
                    values);
                if (updated == 0)
                    context.Execute(
                        QStringLiteral(
                            "INSERT INTO Billing.BatchInvoicePatientList_PF (UserID, IDNum, Itemid, "
                            "DoctorName, MedFee, FP, FD, ProfTax, DiscPer, WTPer, NetAmount) "
                            "SELECT ?1, ?2, ?3, (SELECT trim(ifnull(r.LastName,'') || ', ' || "
                            "ifnull(r.FirstName,'') || ' ' || ifnull(r.MiddleName,'')) FROM "
                            "Build_File.tbCoDoctor r WHERE r.DoctorID = ?3), %1, round(?4, 4), round(?5, 4), "
                            "round(?6, 4), round(?7, 4), round(?8, 4), ?9")
                            .arg(batchwork::DoctorFeeExpression(
                                QStringLiteral("?2"), QStringLiteral("?3"),
                                batchwork::ListedAccountSql(QStringLiteral("?1"), QStringLiteral("?2")))),
                        values);
            });
            return ProcedureResult();
        });
}

} // namespace localserver::procedures
