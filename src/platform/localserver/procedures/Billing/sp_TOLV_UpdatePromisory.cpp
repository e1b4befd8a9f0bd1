#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

#include <QStringList>

// Stores the promissory note of a stay, a new row or the stay's row rewritten. Values in this order: 1 stay,
// 2 due date, 3 note number, 4 and 5 the maker's and co-maker's names, 6 amount due, 7 remarks, 8 to 11 the
// maker's and co-maker's addresses and telephones, 12 interest rate, 13 deductions, 14 hospital total,
// 15 professional fee, 16 AR balance, 17 LOA, 18 credit card, 19 MBF, 20 hospital number, 21 discharge date
// text, 22 notice date, 23 to 26 the staff (approved by, admitting, billing, receivable), 27 collateral,
// 28 terms, 29 to 33 the signers' codes, 34 to 39 additional items, 40 to 45 their amounts, 46 to 49 the
// guarantees, 50 to 56 schedule descriptions, 57 to 63 schedule amounts, 64 to 70 schedule dates; six more
// (71 to 76) keep the additional items a second time, their texts from 34 to 39 and their amounts as typed.
// The collateral kinds are not touched. A number another stay's note holds is refused.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_UpdatePromisory()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_UpdatePromisory"),
        [](ProcedureContext& context, const Arguments& args) {
            if (args.size() != 70 && args.size() != 76)
                throw db::Error(QStringLiteral("Procedure sp_TOLV_UpdatePromisory expects 70 or 76 values, %1 given.")
                                    .arg(args.size()));
            auto text = [&](int position) { return args.value(position - 1).toString(); };
            auto money = [&](int position) { return MoneyAmount(text(position)).ToString(); };
            auto date = [&](int position) -> QVariant {
                const QString stored = StoredDateArgument(text(position).trimmed());
                return stored.isEmpty() ? QVariant() : QVariant(stored);
            };
            const QString stay = text(1).trimmed();
            const QString number = text(3).trimmed();
            if (stay.isEmpty())
                throw db::Error(QStringLiteral("The promissory note has no stay."));
            if (number.isEmpty() || number.size() > 10)
                throw db::Error(QStringLiteral("'%1' is not a promissory note number.").arg(number));
            QStringList columns;
            QList<QVariant> values;
            auto put = [&](const QString& column, const QVariant& value) {
                columns << column;
                values << value;
            };
            put(QStringLiteral("IDNum"), stay);
            put(QStringLiteral("DueDate"), date(2));
            put(QStringLiteral("PnNumber"), number);
            put(QStringLiteral("MakerName"), text(4));
            put(QStringLiteral("CoMakerName"), text(5));
            put(QStringLiteral("Amount"), money(6));
            put(QStringLiteral("Remarks"), text(7));
            put(QStringLiteral("MakerAddress"), text(8));
            put(QStringLiteral("MakerTelNo"), text(9));
            put(QStringLiteral("CoMakerAddress"), text(10));
            put(QStringLiteral("CoMakerTelNo"), text(11));
            const char* amounts[] = {"InterestRate", "deduction", "HospBill",   "ProfFee",
                                     "ARBalance",    "loa",       "CreditCard", "MBF"};
            for (int i = 0; i < 8; ++i)
                put(QString::fromLatin1(amounts[i]), money(12 + i));
            put(QStringLiteral("HospNum"), text(20));
            put(QStringLiteral("DcrDate"), text(21));
            put(QStringLiteral("PromisoryDate"), date(22));
            const char* staff[] = {"ApprovedBy", "AdmittingStaff", "BillingStaff", "ReceivableStaff",
                                   "Collateral", "Terms",          "MakerCode",    "CoMakerCode",
                                   "CoMaker3",   "CoMaker4",       "CoMaker5"};
            for (int i = 0; i < 11; ++i)
                put(QString::fromLatin1(staff[i]), text(23 + i));
            for (int k = 1; k <= 6; ++k) {
                put(QStringLiteral("Add%1").arg(k), text(33 + k));
                put(QStringLiteral("Addval%1").arg(k), money(39 + k));
            }
            for (int k = 1; k <= 4; ++k)
                put(QStringLiteral("Guarantee%1").arg(k), money(45 + k));
            for (int k = 1; k <= 7; ++k) {
                put(QStringLiteral("Description%1").arg(k), text(49 + k));
                put(QStringLiteral("SAmount%1").arg(k), money(56 + k));
                put(QStringLiteral("Sdate%1").arg(k), date(63 + k));
            }
            if (args.size() == 76) {
                for (int k = 1; k <= 6; ++k) {
                    put(QStringLiteral("Additional%1").arg(k), text(33 + k));
                    put(QStringLiteral("AdditionalValue%1").arg(k), text(70 + k));
                }
            }
            QStringList placeholders, assignments;
            for (int i = 0; i < columns.size(); ++i) {
                placeholders << QStringLiteral("?%1").arg(i + 1);
                if (i > 0)
                    assignments << columns[i] + QStringLiteral(" = ?%1").arg(i + 1);
            }
            ProcedureResult result;
            context.Atomically([&] {
                const QVariant holder = context.Scalar(
                    QStringLiteral("SELECT IDNum FROM Billing.tbTolvPromisory WHERE PnNumber = ?1 AND IDNum <> ?2"),
                    {number, stay});
                if (!holder.isNull())
                    throw db::Error(QStringLiteral("Promissory note number %1 is already the note of %2.")
                                        .arg(number, holder.toString()));
                result.rowsAffected =
                    context.Execute(QStringLiteral("UPDATE Billing.tbTolvPromisory SET ") +
                                        assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE IDNum = ?1"),
                                    values);
                if (result.rowsAffected == 0)
                    result.rowsAffected = context.Execute(
                        QStringLiteral("INSERT INTO Billing.tbTolvPromisory (") + columns.join(QStringLiteral(", ")) +
                            QStringLiteral(") VALUES (") + placeholders.join(QStringLiteral(", ")) + QLatin1Char(')'),
                        values);
            });
            return result;
        });
}

} // namespace localserver::procedures
