#pragma once

#include "platform/localserver/Registry.h"

#include <QString>

namespace support {

// For its length, the embedded server's procedure `name` of the billing database behaves as the hospital's own of the
// same name on its server: it writes its rows of the work table `table` (Billing.tbX) with no workstation, the rows
// the embedded procedure writes written again without their SPID, and, when `emptiesFirst`, empties the whole table
// before it fills it, whoever's rows it holds.
class HospitalsOwnProcedure {
public:
    HospitalsOwnProcedure(const QString& name, const QString& table, bool emptiesFirst);
    ~HospitalsOwnProcedure();
    HospitalsOwnProcedure(const HospitalsOwnProcedure&) = delete;
    HospitalsOwnProcedure& operator=(const HospitalsOwnProcedure&) = delete;

private:
    QString name_;
    localserver::ProcedureFn embedded_;
};

} // namespace support
