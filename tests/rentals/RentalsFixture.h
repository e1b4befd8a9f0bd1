#pragma once

#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "platform/localserver/LocalServer.h"
#include "rentals/RentalsCommands.h"
#include "support/PinnedClock.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"

#include <QWidget>

// The demo hospital's rentals (see its demo data): doctors 1001, 1002 and 1005 with clinics, tenant T001;
// rental revenues 28 (items CR-301 at 15,000, CR-302 at 12,000, PK-01 at 1,500), 13, WT, BB, MH, TL, WA;
// the counter at 104; November's assessments 101R to 104R; 102R's rent partly paid (6,000.00) from
// RR000102 (10,000.00); RR000103 (18,600.00) not allocated. The clerk "00123", the workstation's day
// 12/10/2026.
class RentalsTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open(localserver::Seed::Demo);
        AdoptUser();
        ModTOLV::HospitalName = "DEMO GENERAL HOSPITAL";
        ModTOLV::HospitalAddress = "1 Main St.";
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
        rentals::RegisterCommands();
    }

    void run(const char* command)
    {
        const openers::Command found = openers::FindCommand(QString::fromLatin1(command));
        ASSERT_TRUE(found) << command;
        found();
    }
    int count(const QString& sql) { return scalar(sql).toInt(); }
    // With AR_SCREENSHOT_DIR set, saves the window as a picture there (run under a display to look at it).
    static void screenshot(QWidget& window, const QString& name)
    {
        const QString folder = qEnvironmentVariable("AR_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            window.grab().save(folder + "/" + name + ".png");
    }

    support::PinnedClock clock_{QDateTime(QDate(2026, 12, 10), QTime(9, 0))};
};
