/*
 * Gives partition tests a seeded embedded database, a way to open a transfer window on a stay, and
 * readers that turn the results into short strings to compare. SetUp has to run before a window is
 * opened, because the windows work on the rows and the employee code it puts in place. A test then
 * drives the window and checks the grids through Lines, the statements sent through calls and the
 * activity log through logRemarks. Refuse swaps a stored procedure for a failing one and queues
 * its restoration in restores_, which TearDown runs.
 */
#pragma once

#include "accounts/AccountsFixture.h"
#include "core/ModTOLV.h"
#include "partition/PartitionCommands.h"
#include "partition/frmTransferAccount.h"
#include "platform/components/Billing.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/ui/FlexGrid.h"
#include "support/PinnedClock.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"

#include <QLineEdit>
#include <QStringList>

// A partition test on an embedded server: one patient with an admission (hospital bill 10,000 and two
// doctors' fees, 3,000 and 2,000) and a visit, four companies of which one is inactive, the components
// connected as start-up connects them and the user's open log row.
class PartitionTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open();
        AdoptUser();
        // The same employee code is on the login row seeded below and in the query of logRemarks,
        // so the three must change together.
        ModTOLV::CurrentEmployeeCode = "00123";
        ModTOLV::ClientCode = "DEMO";
        ConnectComponents(connection_);
        partition::RegisterCommands();
        // The admission's bill is 10,000 under RB plus 3,000 and 2,000 under MD, 15,000 in all,
        // with C0001 as its primary account. The visit has 1,500 plus a 500 fee under C0002. Tests
        // assert sums derived from these figures, so changing one here breaks them.
        exec({
            "INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Status) VALUES ('C0001', 'MABUHAY HEALTH PLAN', "
            "'A')",
            "INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Status) VALUES ('C0002', 'LUNTIAN SHIPPING', "
            "'A')",
            "INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Status) VALUES ('C0003', 'KALINGA CARE', 'A')",
            "INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Status) VALUES ('C0007', 'SILANGAN MILLS', 'I')",
            "INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES ('1001', "
            "'ALCANTARA', 'RAMON', 'SISON')",
            "INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES ('1002', "
            "'BUENAVENTURA', 'CARMELA', 'YAP')",
            "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('00001001', "
            "'CRUZ ', 'JUAN', 'PEREZ')",
            "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, AdmDate, BillingDate) "
            "VALUES ('0000501', '00001001', 'C0001', '2026-12-01 08:00:00', '2026-12-05 09:00:00')",
            "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate) "
            "VALUES ('P0000701', '00001001', 'C0002', '2026-11-10 09:00:00')",
            "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType, AccountStatus, isMultiple) "
            "VALUES ('0000501', '00001001', 'C0001', 'I', '0', 0)",
            "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType, AccountStatus, isMultiple) "
            "VALUES ('P0000701', '00001001', 'C0002', 'O', '0', 0)",
            "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('0000501', "
            "'C1', 'RB', 'RB100', 10000, 'D')",
            "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('0000501', "
            "'C2', 'MD', '1001', 3000, 'D')",
            "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('0000501', "
            "'C3', 'MD', '1002', 2000, 'D')",
            "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES "
            "('P0000701', 'C4', 'LB', 'LB100', 1500, 'D')",
            "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES "
            "('P0000701', 'C5', 'MD', '1001', 500, 'D')",
            "INSERT INTO Billing..tbBilling_UserLogin (EmployeeID, LogInDate, Remarks) VALUES ('00123', "
            "'2026-12-13 08:00:00', '')",
        });
    }
    void TearDown() override
    {
        // The registry is reached through static calls, so a replaced procedure would outlast this
        // fixture and fail in later tests too.
        for (const auto& restore : restores_)
            restore();
    }

    template <class W>
    W& OpenWindow(const QString& stay, const QString& hospNum = "00001001")
    {
        W& w = W::Default();
        // Both numbers are set before Show, so that they are in place for whatever the window
        // loads as it opens. A test that opens the same window type twice first cancels, saves or
        // unloads it.
        w.HospNum = hospNum;
        w.AdmissionNumber = stay;
        w.Show(ui::Modeless);
        support::Activate(&w);
        return w;
    }

    QStringList logRemarks()
    {
        // Remarks is one text with entries ended by semicolons; skipping empty parts means a
        // trailing semicolon, or the empty text seeded in SetUp, adds no entry.
        return scalar("SELECT Remarks FROM Billing..tbBilling_UserLogin WHERE EmployeeID = '00123'")
            .toString()
            .split(';', Qt::SkipEmptyParts);
    }

    // The statements sent to the billing and patient databases, the log's own reads and writes and
    // the components' reads left out.
    QStringList calls() const
    {
        QStringList out;
        // True from the BEGIN of a log write up to and including its COMMIT or ROLLBACK. BEGIN
        // does not name the table, so the statement after it decides: BEGIN, a tbBilling_UserLogin
        // statement and COMMIT are all dropped, while a BEGIN followed by a Billing.. call is
        // kept.
        bool inLogWrite = false;
        const QStringList all = sent();
        for (int i = 0; i < all.size(); ++i) {
            const QString& sql = all[i];
            // The activity log writes in a transaction of its own.
            if (sql == "BEGIN TRANSACTION" && i + 1 < all.size() && all[i + 1].contains("tbBilling_UserLogin"))
                inLogWrite = true;
            if (inLogWrite) {
                // The closing statement clears the flag but is still skipped by the continue, so
                // no stray COMMIT is left in the result.
                inLogWrite = sql != "COMMIT TRANSACTION" && sql != "ROLLBACK TRANSACTION";
                continue;
            }
            // Catches log statements sent outside a transaction.
            if (sql.contains("tbBilling_UserLogin") || sql.contains("UpdateLogRemarks"))
                continue;
            // The prefixes are case-sensitive: "Update " matches but "UPDATE " does not. A
            // statement with a new spelling or prefix is left out silently until it is added here,
            // and a test that expects its absence would still pass.
            if (sql.startsWith("Billing..") || sql.startsWith("Update ") || sql.startsWith("Select RevenueID") ||
                sql.startsWith("SELECT SUM") || sql.contains("TRANSACTION"))
                out << sql;
        }
        return out;
    }

    // The data rows of a grid: code, description and amount of each line.
    static QStringList Lines(const ui::FlexGrid& grid, int code = 1, int description = 2, int amount = 3)
    {
        QStringList out;
        // Row 0 is the header. The description only decides whether a row counts: a cleared grid
        // keeps one blank row, which gives an empty list, and a described line without an amount
        // gives "1009 " with its trailing space.
        for (int r = 1; r < grid.Rows(); ++r)
            if (!grid.TextMatrix(r, description).isEmpty())
                out << grid.TextMatrix(r, code) + " " + grid.TextMatrix(r, amount);
        return out;
    }

    // A saved partition of the admission: C0002 with doctor 1001's 500, the patient himself and C0003.
    void SavedPartition()
    {
        // The four rows share out the whole 15,000: hospital 3,000 + 4,000 + 1,000 + 2,000 and
        // fees 4,500 + 500. The index jumps from 1 to 7 and the last fee is NULL, so gaps and
        // missing fees are covered as well.
        exec({
            "INSERT INTO Billing..tbTolvPartition (IDNum, AccountNum, IsPrimary, Amount, HospBill, ProfFee) VALUES "
            "('0000501', 'C0001', 1, 7500, 3000, 4500)",
            "INSERT INTO Billing..tbTolvPartition (IDNum, AccountNum, IsPrimary, AccountIndex, Amount, HospBill, "
            "ProfFee) VALUES ('0000501', 'C0002', 0, 0, 4500, 4000, 500)",
            "INSERT INTO Billing..tbTolvPartition (IDNum, AccountNum, IsPrimary, AccountIndex, Amount, HospBill, "
            "ProfFee) VALUES ('0000501', '00001001', 0, 1, 1000, 1000, 0)",
            "INSERT INTO Billing..tbTolvPartition (IDNum, AccountNum, IsPrimary, AccountIndex, Amount, HospBill, "
            "ProfFee) VALUES ('0000501', 'C0003', 0, 7, 2000, 2000, NULL)",
            "INSERT INTO Billing..tbTolvPartitionPF (IDNum, ItemID, AccountNum, Amount) VALUES ('0000501', '1001', "
            "'C0002', 500)",
        });
    }

    // Makes one procedure of the billing database fail with the text given until the test ends.
    void Refuse(const QString& procedure, const QString& text)
    {
        // The original is fetched before AddProcedure replaces it. The lambdas capture by value
        // because they run after this call has returned, when its reference parameters may no
        // longer be valid.
        const localserver::ProcedureFn original = localserver::Registry::FindProcedure("Billing", procedure);
        restores_.append(
            [procedure, original] { localserver::Registry::AddProcedure("Billing", procedure, original); });
        localserver::Registry::AddProcedure(
            "Billing", procedure,
            [text](localserver::ProcedureContext&, const localserver::Arguments&) -> localserver::ProcedureResult {
                throw db::Error(text);
            });
    }
    QList<std::function<void()>> restores_;

    // Being a member, the clock is set up with the fixture, before SetUp runs. Its time is one
    // hour after the seeded login and later than the stay's dates.
    support::PinnedClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
};
