#include "platform/localserver/procedures/Patient_Data/NumberCounter.h"

// Issues a new out-patient visit number (@IdNum output, 7 digits; the program puts "P" before it).
namespace localserver::procedures {

void Register_Patient_Data_sp_aopd_GetNewOPDID()
{
    AddNumberingProcedure(QStringLiteral("sp_aopd_GetNewOPDID"), QStringLiteral("OPDID"), 7);
}

} // namespace localserver::procedures
