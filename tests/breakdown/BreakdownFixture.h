#pragma once

#include "breakdown/BreakdownAccount.h"
#include "breakdown/StatementAccountChoice.h"
#include "breakdown/frmSOABreakDownPartition.h"
#include "breakdown/frmSOABreakDownPartitionVer2.h"
#include "breakdown/frmSOABreakdownPerItem.h"
#include "core/ModAR.h"
#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "ledger/LedgerCommands.h"
#include "ledger/ReceivableRefresh.h"
#include "ledger/frmPatientsLedger.h"
#include "lookup/ctlGrid.h"
#include "platform/components/Billing.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/lang/Conversions.h"
#include "platform/localserver/Registry.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <vector>

// Types an entry into a cell as the user does: the cell's editor opens, the text is typed and Enter
// commits it (the grid refuses the very first entry it ever validates, so Enter is pressed again).
// The cells of a grid's column, row 1 to the last.
inline QStringList gridColumn(const ctlGrid& grid, short col)
{
    QStringList cells;
    for (short row = 1; row < grid.Rows(); ++row)
        cells << grid.GetText(row, col);
    return cells;
}

inline void typeInto(ctlGrid& grid, short row, short col, const QString& text)
{
    grid.SetRow(row);
    grid.SetCol(col);
    grid.ShowEntry();
    ASSERT_TRUE(grid.txtEntry->isVisible()) << "the cell took no entry";
    grid.txtEntry->selectAll();
    QTest::keyClicks(grid.txtEntry, text);
    QTest::keyClick(grid.txtEntry, Qt::Key_Return);
    if (grid.txtEntry->isVisible() && grid.Row() == row && grid.Col() == col)
        QTest::keyClick(grid.txtEntry, Qt::Key_Return);
}

// The clerk "00123" and one patient, CRUZ, JUAN P (00001234), whose stay 100 is shared between ACME HEALTH
// (C001, primary, 6,000) and BETA CARE (C002, 4,000). Its charges: room and board 3,000 (group 1), a
// medicine 500 (group 2), a laboratory test 2,000 with an employee discount of 100 (D0001) and an X-ray 1,000 (group
// 3); and Dr. ALCANTARA's fee of 5,000 (doctor 1001), of which 1,000 is paid.
class BreakdownTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open();
        AdoptUser({"00123", "ANA REYES", "", "", "", false});
        ModTOLV::CurrentEmployeeCode = "00123";
        ModTOLV::ActivatePartitionV2 = 1;
        ModTOLV::PatientSearch = std::make_shared<components::clsPatientSearch>();
        ModTOLV::PatientSearch->UseConnection(connection_);
        ModTOLV::AdmissionRecord = &ModTOLV::PatientSearch->Admission();
        ModTOLV::PatientQuery = &ModTOLV::PatientSearch->PatientClass();
        ModTOLV::BillingComponent = std::make_shared<components::clsBilling>();
        ModTOLV::BillingComponent->UseConnection(connection_);
        ledger::RegisterCommands();
        exec({"INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('00001234', "
              "'CRUZ', 'JUAN', 'P')",
              "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, AdmDate, isMultiple) VALUES ('100', "
              "'00001234', 'C001', '2026-03-01 08:05:00', 1)",
              "INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C001', 'ACME HEALTH')",
              "INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C002', 'BETA CARE')",
              "INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Status) VALUES ('C009', 'OLD CARE', 'I')",
              "INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES ('1001', "
              "'ALCANTARA', 'RAMON', 'SISON')",
              "INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, MedicareType) VALUES ('RB', 'ROOM', '1')",
              "INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, MedicareType) VALUES ('PH', 'MEDICINE', "
              "'2')",
              "INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, MedicareType) VALUES ('LB', 'LABORATORY', "
              "'3')",
              "INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, MedicareType) VALUES ('XR', 'X-RAY', '3')",
              "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, AccountStatus) VALUES ('100', "
              "'00001234', 'C001', '1')",
              line("RB", "", 3000, "D"), line("PH", "MED1", 500, "D"), line("LB", "CBC", 2000, "D"),
              line("XR", "CXR", 1000, "D"), line("MD", "1001", 5000, "P", "F"), line("FP", "1001", 1000, "P", "S"),
              // The employee discount D0001 of the laboratory test: its detail and its credit line.
              "INSERT INTO Billing..tbBillingDiscountDetails (IDNum, RevenueID, ItemRevenueID, ItemID, Amount, "
              "ControlNum) VALUES ('100', 'EM', 'LB', 'CBC', 100, 'D0001')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('100', "
              "'D0001', 'EM', '', 100, 'C')",
              "INSERT INTO Billing..tbTolvPartition (IDNum, AccountNum, IsPrimary, Amount) VALUES ('100', 'C001', 1, "
              "6000)",
              "INSERT INTO Billing..tbTolvPartition (IDNum, AccountNum, IsPrimary, Amount) VALUES ('100', 'C002', 0, "
              "4000)"});
    }
    void TearDown() override
    {
        for (auto& undo : restore_)
            undo();
    }
    int lineRef_ = 0;

    // A bill line of the stay, its reference the next of the test's own (R1, R2, ...): a test reads the same
    // references whichever tests ran before it.
    QString line(const QString& revenue, const QString& item, int amount, const QString& drCr, const QString& lgrp = {})
    {
        return QStringLiteral("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr, "
                              "LGRP) VALUES ('100', 'R%1', '%2', '%3', %4, '%5', '%6')")
            .arg(++lineRef_)
            .arg(revenue, item)
            .arg(amount)
            .arg(drCr, lgrp);
    }

    // The options window's account frame and list, as the allocation window sees them.
    struct Choice : breakdown::StatementAccountChoice {
        bool visible = true;
        QString text;
        bool AccountFrameVisible() const override { return visible; }
        void SetAccountText(const QString& t) override { text = t; }
    };
    Choice choice;

    // Opens the ledger of stay 100 and, over it, an allocation window as the options window does; the
    // script runs while the window is shown.
    template <class W>
    void openAllocation(std::function<void(W&)> script, const QString& account = "C001",
                        const QString& accountName = "ACME HEALTH")
    {
        modals.On<W>(std::move(script));
        auto open = [this, account, accountName] {
            W& w = W::Default();
            w.AdmissionNumber = "100";
            w.HospNumber = "00001234";
            w.AccountNum = account;
            w.AccountName = accountName;
            if constexpr (requires { w.Caller; })
                w.Caller = &choice;
            w.Show(ui::Modal);
        };
        modals.On<frmPatientsLedger>([open](frmPatientsLedger&) { open(); });
        modals.On<frmPatientsLedgerV1>([open](frmPatientsLedgerV1&) { open(); });
        openers::FindCommand("frmPatientsLedger")({.hospNum = "00001234",
                                                   .admissionNumber = "100",
                                                   .accountNum = "C001",
                                                   .layout = ModTOLV::LedgerLayout(ModTOLV::ActivatePartitionV2)});
    }
    // ACME HEALTH's partition share raised to the whole bill, so that "Apply All" gives it every line whole.
    void acmeTakesTheWholeBill()
    {
        exec({"UPDATE Billing..tbTolvPartition SET Amount = 20000 WHERE IDNum = '100' AND AccountNum = 'C001'"});
    }
    void openDepartmental(std::function<void(frmSOABreakDownPartition&)> script, const QString& account = "C001",
                          const QString& accountName = "ACME HEALTH")
    {
        openAllocation<frmSOABreakDownPartition>(std::move(script), account, accountName);
    }

    // Replaces a procedure of the embedded server for the test's length.
    void replace(const QString& name, localserver::ProcedureFn fn)
    {
        const localserver::ProcedureFn saved = localserver::Registry::FindProcedure("Billing", name);
        localserver::Registry::AddProcedure("Billing", name, std::move(fn));
        restore_.push_back([name, saved] { localserver::Registry::AddProcedure("Billing", name, saved); });
    }
    std::vector<std::function<void()>> restore_;

    QStringList sentStarting(const QString& prefix)
    {
        QStringList matching;
        for (const QString& s : sent())
            if (s.startsWith(prefix, Qt::CaseInsensitive))
                matching << s;
        return matching;
    }
};
