/*
 * Reads the employee code and name through the shared CurrentUser pointer, answering empty text
 * when it is null.
 */
#include "posting/SessionUser.h"

#include "core/ModTOLV.h"
#include "platform/components/CurrentUser.h"

namespace posting {

QString EmployeeCode()
{
    return ModTOLV::CurrentUser ? ModTOLV::CurrentUser->employeecode() : QString();
}

QString EmployeeName()
{
    return ModTOLV::CurrentUser ? ModTOLV::CurrentUser->employeename() : QString();
}

} // namespace posting
