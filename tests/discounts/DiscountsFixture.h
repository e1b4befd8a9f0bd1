#pragma once

#include "accounts/AccountsFixture.h"
#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "discounts/DiscountCommands.h"
#include "ledger/LedgerCommands.h"
#include "ledger/frmPatientsLedger.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Currency.h"

#include <QLineEdit>

#include <functional>

// The demo hospital with the administrator logged in and the ledger's and the discount windows registered.
class DiscountsDemoTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open(localserver::Seed::Demo);
        AdoptUser({"00101", "ADMINISTRATOR, SYSTEM", "", "(local)", "ADMIN", true});
        ModTOLV::CurrentEmployeeCode = "00101";
        ConnectComponents(connection_);
        ledger::RegisterCommands();
        discounts::RegisterCommands();
    }

    // Opens a stay's ledger in the layout given, whose button runs; the window it opens runs its script once.
    template <class Window>
    void openThroughLedger(const QString& hospNum, const QString& stay, short layout,
                           const std::function<void(PatientsLedgerBase&)>& button,
                           const std::function<void(Window&)>& script)
    {
        const auto shown = std::make_shared<int>(0);
        modals.On<Window>([=, this](Window& w) {
            ++*shown;
            script(w);
        });
        modals.On<frmPatientsLedger>(button);
        modals.On<frmPatientsLedgerV1>(button);
        ModTOLV::ActivatePartitionV2 = layout;
        openers::FindCommand("frmPatientsLedger")(
            {.hospNum = hospNum, .admissionNumber = stay, .layout = ModTOLV::LedgerLayout(layout)});
        EXPECT_EQ(*shown, 1);
    }

    // What the stay owes: the ledger window's "Total Bill", and its receivable lines (what the aging reads).
    struct Owed {
        lang::Currency ledger, receivable;
    };
    Owed owed(const QString& hospNum, const QString& stay)
    {
        const auto found = std::make_shared<Owed>();
        const auto read = [found](PatientsLedgerBase& ledger) {
            found->ledger = lang::CurrencyOrZero(ledger.txtTotalBill->text());
            ledger.Unload();
        };
        modals.On<frmPatientsLedger>(read);
        modals.On<frmPatientsLedgerV1>(read);
        ModTOLV::ActivatePartitionV2 = 0;
        openers::FindCommand("frmPatientsLedger")(
            {.hospNum = hospNum, .admissionNumber = stay, .layout = ModTOLV::LedgerLayout(0)});
        found->receivable = lang::CurrencyOrZero(
            connection_->Execute("SELECT SUM(Amount) FROM Billing..tbTolvLedger WHERE IDNum = '" + stay + "'")
                .Data()
                .rows.value(0)
                .value(0)
                .toString());
        return *found;
    }
};
