#pragma once

#include "core/ModTOLV.h"
#include "core/SharedRecordsets.h"
#include "dataclasses/Instances.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/lang/Currency.h"
#include "platform/localserver/Registry.h"
#include "support/db/EmbeddedDatabase.h"

#include <gtest/gtest.h>

// An amount as the tests write it (9.5, -16.25).
inline lang::Currency Money(double amount)
{
    return lang::Currency::FromDouble(amount);
}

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

// A procedure of the test's own on the embedded server, there for the life of the object; one of the
// server's own that it stands in for comes back afterwards.
class OwnProcedure {
public:
    OwnProcedure(const char* database, const char* name, localserver::ProcedureFn fn)
        : database_(QString::fromLatin1(database)), name_(QString::fromLatin1(name)),
          replaced_(localserver::Registry::FindProcedure(database_, name_))
    {
        localserver::Registry::AddProcedure(database_, name_, std::move(fn));
    }
    ~OwnProcedure()
    {
        if (replaced_)
            localserver::Registry::AddProcedure(database_, name_, replaced_);
        else
            localserver::Registry::Remove(database_, name_);
    }
    OwnProcedure(const OwnProcedure&) = delete;
    OwnProcedure& operator=(const OwnProcedure&) = delete;

private:
    QString database_;
    QString name_;
    localserver::ProcedureFn replaced_;
};
