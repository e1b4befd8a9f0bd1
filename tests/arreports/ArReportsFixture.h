#pragma once

#include "arreports/ArReportsCommands.h"
#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "platform/components/Billing.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"

#include <QLineEdit>

// The demo hospital (companies of several classes, section heads, stays discharged September to
// December 2026 on the receivable ledger), a clerk, and the shipped layouts.
class ArReportsTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open(localserver::Seed::Demo);
        AdoptUser({"00123", "Santos, Ana", "", "", "", false});
        ModTOLV::BillingComponent = std::make_shared<components::clsBilling>();
        ModTOLV::BillingComponent->UseConnection(connection_);
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
        ModTOLV::BusinessDate = "12/10/2026";
        ModTOLV::HospitalName = "ST. JUDE";
        ModTOLV::HospitalAddress = "Rizal Ave.";
        arreports::RegisterCommands();
    }

    static void enter(QLineEdit* box, const QString& text)
    {
        box->clear();
        support::Type(box, text);
        support::Press(box, Qt::Key_Tab);
    }
};
