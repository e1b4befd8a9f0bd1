#include "platform/localserver/procedures/Billing/PatientSearcherRows.h"

// The stays of the patients that a search text names: a text starting with a digit is a hospital
// number, anything else the beginning of a last name. Confinements and out-patient visits, newest
// first. The columns the admission look-up relies on are the first (hospital number), the eighth
// (account number) and the ninth (stay number).
namespace localserver::procedures {

void Register_Billing_sp_TOLV_Load_AllConsultationsInAndOut()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_Load_AllConsultationsInAndOut"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString text = args.value(0).toString().trimmed();
            const bool byNumber = !text.isEmpty() && text.at(0).isDigit();
            QList<QVariant> values{text};
            QString condition = QStringLiteral("m.HospNum = ?1");
            if (!byNumber)
                condition = text.isEmpty() ? QStringLiteral("m.LastName LIKE ?1 || '%'")
                                           : TypedNameCondition(QStringLiteral("m.LastName"), text, values);
            const QString stays =
                QStringLiteral("SELECT m.HospNum AS HospNum, "
                               "ifnull(m.LastName,'') || ', ' || ifnull(m.FirstName,'') || ' ' || "
                               "ifnull(m.MiddleName,'') AS PatientName, "
                               "s.AdmDate AS AdmDate, s.DcrDate AS DischargeDate, '%1' AS PatientType, %2 AS RoomID, "
                               "s.BillingDate AS BillingDate, s.AccountNum AS AccountNum, s.IDNum AS IDNum "
                               "FROM Patient_Data.tbMaster m JOIN Patient_Data.%3 s ON s.HospNum = m.HospNum WHERE %4");
            ProcedureResult result;
            result.results.append(context.Query(
                stays.arg(QStringLiteral("I"), QStringLiteral("s.RoomID"), QStringLiteral("tbPatient"), condition) +
                    QStringLiteral(" UNION ALL ") +
                    stays.arg(QStringLiteral("O"), QStringLiteral("''"), QStringLiteral("tbOutPatient"), condition) +
                    QStringLiteral(" ORDER BY AdmDate DESC, IDNum"),
                values));
            return result;
        });
}

} // namespace localserver::procedures
