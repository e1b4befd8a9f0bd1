#pragma once

#include "core/ModTOLV.h"
#include "core/SharedRecordsets.h"
#include "lookup/ExamItemCode.h"
#include "lookup/ExamItemName.h"
#include "lookup/LookupResult.h"
#include "platform/db/Connection.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"

// A window test on an embedded server with the schema only, the login connection adopted for a
// clerk, and the process-wide values of the look-ups at their start.
class LookupTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open();
        AdoptUser();
    }
};
