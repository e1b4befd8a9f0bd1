#pragma once

#include "core/ModTOLV.h"
#include "core/SharedRecordsets.h"
#include "dataclasses/Instances.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "support/db/EmbeddedDatabase.h"

#include <gtest/gtest.h>

// The data classes on an embedded server with the schema only, the login connection adopted, and the
// shared result sets and the program-wide instances not yet created.
class DataClassTest : public ::testing::Test, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open();
        AdoptUser();
    }

    // What a call sent, whether or not the server took it; the search set is closed afterwards.
    template <class Call>
    QStringList sentBy(Call call)
    {
        connection_->Log().Clear();
        try {
            call();
        } catch (const db::Error&) {
        }
        if (shared::HasSearchRecordset() && shared::SearchRecordset().IsOpen())
            shared::SearchRecordset().Close();
        return sent();
    }
};
