#include "platform/localserver/Registry.h"

// The priced fee items of one doctor ('doctor', 'text') whose description begins with the text:
// Description, Amount and, third, DoctorBillID.
namespace localserver::procedures {

void Register_Build_File_sp_Bui_SearchDoctorBill()
{
    Registry::AddProcedure(
        QStringLiteral("Build_File"), QStringLiteral("sp_Bui_SearchDoctorBill"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT Description, Amount, DoctorBillID FROM Build_File.tbCoDoctorBill "
                               "WHERE DoctorID = ?1 AND ifnull(Description,'') LIKE ?2 || '%' ORDER BY Description"),
                {args.value(0).toString().trimmed(), args.value(1).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
