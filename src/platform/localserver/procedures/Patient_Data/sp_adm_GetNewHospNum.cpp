#include "platform/localserver/procedures/Patient_Data/NumberCounter.h"

// Issues a new hospital number (@HospNum output, 8 digits).
namespace localserver::procedures {

void Register_Patient_Data_sp_adm_GetNewHospNum()
{
    AddNumberingProcedure(QStringLiteral("sp_adm_GetNewHospNum"), QStringLiteral("HospNum"), 8);
}

} // namespace localserver::procedures
