#pragma once

#include "core/ModTOLV.h"
#include "platform/components/Billing.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/PatientSearch.h"
#include "platform/components/frmCodeList.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/ui/FlexGrid.h"
#include "posting/frmTransactionEntry.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

// The three components transaction entry calls, on a test's connection.
inline void ConnectPostingComponents(const std::shared_ptr<db::Connection>& connection)
{
    ModTOLV::PatientSearch = std::make_shared<components::clsPatientSearch>();
    ModTOLV::PatientSearch->UseConnection(connection);
    ModTOLV::AdmissionRecord = &ModTOLV::PatientSearch->Admission();
    ModTOLV::PatientQuery = &ModTOLV::PatientSearch->PatientClass();
    ModTOLV::BillingComponent = std::make_shared<components::clsBilling>();
    ModTOLV::BillingComponent->UseConnection(connection);
    ModTOLV::CodeSearch = std::make_shared<components::clsCodeSearch>();
    ModTOLV::CodeSearch->SetConnection(connection);
}

// The clerk "00123" and one patient, CRUZ, JUAN P (00001001), with:
//   0000501  an in-patient stay in room W101 (rate class B), account C0001 (an HMO), with a header;
//   P000701  an out-patient visit of account X9 (no company), with a header.
// Revenue codes LB (an exam department), RB (a plain charge), PH (charged by item), MD (a doctor's
// fee, "P"/"F"), FP (a doctor's payment, "P"/"S"), CP (a company charge), PY (a payment), FM and RV;
// laboratory exams CBC (B: 1250.456) and FBS (B: 0); doctor 1001 ALCANTARA, RAMON with bill 5001 of 1500;
// the charge-slip counter at 11.
class PostingTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open();
        AdoptUser();
        ModTOLV::CurrentEmployeeCode = "00123";
        ConnectPostingComponents(connection_);
        ModTOLV::ClientCode = "DEMO";
        exec({"INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('00001001', "
              "'CRUZ ', 'JUAN', 'P')",
              "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID) VALUES ('0000501', '00001001', "
              "'C0001', 'W101')",
              "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum) VALUES ('P000701', '00001001', "
              "'X9')",
              "INSERT INTO Build_File..tbcoRoom (RoomID, RoomClassID, RoomRate) VALUES ('W101', 'B', 1500)",
              "INSERT INTO Build_File..tbcoRoom (RoomID, RoomClassID, RoomRate) VALUES ('W102', 'A', 800)",
              "INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class) VALUES ('C0001', 'HMO ONE', 'H')",
              "INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class) VALUES ('C0003', 'SHIPPING LINES', "
              "'C')",
              "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('0000501', '00001001', 'C0001')",
              "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('P000701', '00001001', 'X9')",
              "INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('1001', 'ALCANTARA', "
              "'RAMON')",
              "INSERT INTO Build_File..tbCoDoctorBill (DoctorBillID, DoctorID, Description, Amount) VALUES (5001, "
              "'1001', 'CONSULTATION', 1500)",
              "INSERT INTO Build_File..tbCoExam (RevenueID, ExamID, Description, RateA, RateB) VALUES ('LB', 'CBC', "
              "'COMPLETE BLOOD COUNT', 100, 1250.456)",
              "INSERT INTO Build_File..tbCoExam (RevenueID, ExamID, Description, RateA, RateB) VALUES ('LB', 'FBS', "
              "'FASTING BLOOD SUGAR', 90, 0)",
              "INSERT INTO Billing..tbBillChargeSlip (LastChargeSlipNumber) VALUES (11)"});
        const char* codes[][6] = {
            {"LB", "LABORATORY", "N", "D", "", "AR02"},       {"RB", "ROOM AND BOARD", "N", "D", "", "AR01"},
            {"PH", "PHARMACY", "Y", "D", "", "AR04"},         {"MD", "PROFESSIONAL FEE", "N", "P", "F", "AR08"},
            {"FP", "PF PAYMENT", "N", "P", "S", "AR10"},      {"CP", "COMPANY CHARGE", "N", "D", "", "AR11"},
            {"PY", "PAYMENT", "N", "C", "", "AR09"},          {"FM", "FAMILY ACCOUNT", "N", "D", "", "AR17"},
            {"RV", "REFUND VOUCHER", "N", "D", "", "AR15"},   {"WD", "WITHHOLDING TAX", "N", "P", "S", "AR13"},
            {"RD", "REFUND TO DOCTOR", "N", "P", "S", "AR14"}};
        QStringList rows;
        for (const auto& c : codes)
            rows << QString("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, WithItems, DrCr, LGRP, "
                            "ARCode, ARAdjustCode, RecordStatus) VALUES ('%1', '%2', '%3', '%4', '%5', '%6', 'J%6', "
                            "'A')")
                        .arg(c[0], c[1], c[2], c[3], c[4], c[5]);
        exec(rows);
    }
    void TearDown() override
    {
        for (auto& undo : restore_)
            undo();
    }

    // Opens the window on a stay, runs the script on it and lets it close.
    void open(const QString& stay, const QString& formType, const std::function<void(frmTransactionEntry&)>& script)
    {
        modals.On<frmTransactionEntry>([script](frmTransactionEntry& w) {
            w.show();
            support::ProcessEvents();
            script(w);
        });
        frmTransactionEntry& w = frmTransactionEntry::Default();
        w.HospNum = "00001001";
        w.AdmissionNumber = stay;
        w.FormType = formType;
        w.Load();
        w.Show(ui::Modal);
    }

    // Keys typed into the cell editor, as a user types them: text, then Enter.
    static void enter(frmTransactionEntry& w, const QString& text = QString())
    {
        QLineEdit* editor = w.txtRevenueEntry;
        if (!text.isNull()) {
            editor->selectAll();
            QTest::keyClick(editor, Qt::Key_Backspace);
            QTest::keyClicks(editor, text);
        }
        QTest::keyClick(editor, Qt::Key_Return);
    }
    static QString cell(frmTransactionEntry& w, int row, int col) { return w.grdRevenueEntry->TextMatrix(row, col); }
    static std::pair<int, int> at(frmTransactionEntry& w)
    {
        return {w.grdRevenueEntry->Row(), w.grdRevenueEntry->Col()};
    }
    // Puts the editor on a cell as the window's own moves do.
    static void goTo(frmTransactionEntry& w, int row, int col)
    {
        w.grdRevenueEntry_LeaveCell();
        {
            ui::FlexGrid::WindowMove own(*w.grdRevenueEntry);
            w.grdRevenueEntry->SetRow(row);
            w.grdRevenueEntry->SetCol(col);
        }
        w.grdRevenueEntry_EnterCell();
    }

    void clearLog() { connection_->Log().Clear(); }
    QList<QList<QVariant>> rows(const QString& sql) { return connection_->Execute(sql).Data().rows; }
    // The statements sent (since clearLog) that start with one of the prefixes.
    QStringList sentStarting(const QStringList& prefixes)
    {
        QStringList picked;
        for (const QString& s : sent())
            for (const QString& p : prefixes)
                if (s.startsWith(p, Qt::CaseInsensitive))
                    picked << s;
        return picked;
    }

    // Replaces a procedure of the embedded server for the test's length.
    void replace(const QString& name, localserver::ProcedureFn fn)
    {
        const localserver::ProcedureFn saved = localserver::Registry::FindProcedure("Billing", name);
        localserver::Registry::AddProcedure("Billing", name, std::move(fn));
        restore_.push_back([name, saved] { localserver::Registry::AddProcedure("Billing", name, saved); });
    }
    void replaceBuildFile(const QString& name, localserver::ProcedureFn fn)
    {
        const localserver::ProcedureFn saved = localserver::Registry::FindProcedure("Build_File", name);
        localserver::Registry::AddProcedure("Build_File", name, std::move(fn));
        restore_.push_back([name, saved] { localserver::Registry::AddProcedure("Build_File", name, saved); });
    }
    std::vector<std::function<void()>> restore_;

    // Answers the posted-line list by picking the line of a reference.
    void pickPostedLine(const QString& refNum)
    {
        modals.On<components::frmCodeList>([refNum](components::frmCodeList& list) {
            for (int i = 0; i < list.lvwList->topLevelItemCount(); ++i)
                if (list.lvwList->topLevelItem(i)->text(0) == refNum)
                    list.lvwList->setCurrentItem(list.lvwList->topLevelItem(i));
            list.cmdSelect_Click();
        });
    }
};
