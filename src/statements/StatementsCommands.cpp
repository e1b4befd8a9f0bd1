#include "statements/StatementsCommands.h"

#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "ledger/LedgerView.h"
#include "ledger/StayAccounts.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "statements/CompanyStatementsCommands.h"
#include "statements/frmStatementOfAccountOptions.h"

namespace statements {

namespace {

void ClearAccounts(frmStatementOfAccountOptions& w)
{
    w.PrimaryCompany.clear();
    w.PrimaryAmount = lang::Currency();
    for (int n = 1; n <= 10; ++n) {
        w.Company(n).clear();
        w.SetAmount(n, 0);
    }
}

// The stay's accounts and shares, from the ledger's account rows.
void FillAccounts(frmStatementOfAccountOptions& w, const ledger::LedgerView& ledger)
{
    // Slots the layout lacks must not carry companies of an earlier stay into the account list.
    ClearAccounts(w);
    w.PrimaryCompany = ledger.Company(ledger.PrimaryIndex());
    w.PrimaryAmount = lang::CurrencyOrZeroWithoutCommas(ledger.TransferAmount(ledger.PrimaryIndex()));
    const QList<int> partitions = ledger.PartitionIndexes();
    for (int n = 1; n <= partitions.size() && n <= 10; ++n) {
        w.Company(n) = ledger.Company(partitions[n - 1]);
        w.SetAmount(n, lang::CurrencyOrZeroWithoutCommas(ledger.TransferAmount(partitions[n - 1])));
    }
    w.HospitalCharges = ledger.Bill(ledger::BillBox::TotalHospBill);
    w.DoctorCharges = ledger.Bill(ledger::BillBox::ProfFee);
}

} // namespace

void OpenFromLedger(ledger::LedgerView& ledger)
{
    frmStatementOfAccountOptions& w = frmStatementOfAccountOptions::Default();
    w.Unload();
    w.AdmissionNumber = ledger.AdmissionNumberText();
    w.HospNum = ledger.HospNumText();
    w.AccountNum = ledger.AccountNumText().isEmpty() ? ledger.HospNumText() : ledger.AccountNumText();
    w.StayAccounts.reset();
    FillAccounts(w, ledger);
    w.Show(ui::Modal);
}

void OpenFromMainWindow()
{
    ModTOLV::SelectedHospNum.clear();
    ModTOLV::SelectedAdmissionNumber.clear();
    ModTOLV::SelectedAccountNum.clear();
    if (!ModTOLV::GetSelectedPatient())
        return;
    frmStatementOfAccountOptions& w = frmStatementOfAccountOptions::Default();
    // A window already open for another stay closes first, so that it loads this one.
    w.Unload();
    w.HospNum = ModTOLV::SelectedHospNum;
    w.AdmissionNumber = ModTOLV::SelectedAdmissionNumber;
    w.AccountNum = ModTOLV::SelectedAccountNum.isEmpty() ? ModTOLV::SelectedHospNum : ModTOLV::SelectedAccountNum;
    // No ledger hands over the stay's accounts here: they are read as the ledger reads them, so that a stay shared
    // among accounts prints each account's statement, never the whole stay under one company's name.
    {
        ui::Hourglass busy;
        w.StayAccounts = ledger::StayAccounts::Load(w.HospNum, w.AdmissionNumber, w.AccountNum);
    }
    FillAccounts(w, *w.StayAccounts);
    w.Show(ui::Modeless);
}

void RegisterCommands()
{
    openers::RegisterCommand(QStringLiteral("mnuSOA"), [] { OpenFromMainWindow(); });
    openers::RegisterCommand(QStringLiteral("frmStatementOfAccountOptions"),
                             [](const openers::Request& from) { OpenFromLedger(*from.ledger); });
    // Each window of this library registers its main-window commands and the windows lower libraries
    // open here as it is built.
    RegisterCompanyStatementCommands();
    // The date-range window hands the statements by department their range.
    openers::RegisterCommand(QStringLiteral("StatementRange"), [](const openers::Request& range) {
        frmStatementOfAccountOptions& w = frmStatementOfAccountOptions::Default();
        w.StartDate = range.startDate;
        w.EndDate = range.endDate;
    });
}

} // namespace statements
