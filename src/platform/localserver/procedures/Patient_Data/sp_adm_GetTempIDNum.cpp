#include "platform/localserver/procedures/Patient_Data/NumberCounter.h"

// Issues a new admission number (@IdNum output, 7 digits: numeric, as in-patient stay numbers are).
namespace localserver::procedures {

void Register_Patient_Data_sp_adm_GetTempIDNum()
{
    AddNumberingProcedure(QStringLiteral("sp_adm_GetTempIDNum"), QStringLiteral("IDNum"), 7);
}

} // namespace localserver::procedures
