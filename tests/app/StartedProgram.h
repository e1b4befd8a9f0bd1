#pragma once

#include "accounts/Commands.h"
#include "allocation/AllocationCommands.h"
#include "arreports/ArReportsCommands.h"
#include "breakdown/BreakdownCommands.h"
#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "core/frmMain.h"
#include "discounts/DiscountCommands.h"
#include "doctors/DoctorsCommands.h"
#include "invoicing/InvoicingCommands.h"
#include "ledger/LedgerCommands.h"
#include "ledger/frmPatientsLedger.h"
#include "lookup/RegisterCommands.h"
#include "lookup/frmSearcher.h"
#include "notes/NotesCommands.h"
#include "partition/PartitionCommands.h"
#include "partition/frmTransferAccount.h"
#include "payroll/PayrollCommands.h"
#include "platform/components/frmLogin.h"
#include "platform/lang/Amounts.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextRowsModel.h"
#include "posting/PostingCommands.h"
#include "posting/frmInterest.h"
#include "posting/frmUnpaidBill.h"
#include "rentals/RentalsCommands.h"
#include "reportwindows/ReportWindowsCommands.h"
#include "statements/StatementsCommands.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"
#include "support/db/LocalDemoServer.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace app_tests {

// Registers every library's commands, as main does before the program starts.
inline void RegisterEveryLibrary()
{
    lookup::RegisterCommands();
    ledger::RegisterCommands();
    accounts::RegisterCommands();
    posting::RegisterCommands();
    reportwindows::RegisterCommands();
    statements::RegisterCommands();
    arreports::RegisterCommands();
    breakdown::RegisterCommands();
    allocation::RegisterCommands();
    partition::RegisterCommands();
    discounts::RegisterCommands();
    doctors::RegisterCommands();
    invoicing::RegisterCommands();
    payroll::RegisterCommands();
    notes::RegisterCommands();
    rentals::RegisterCommands();
}

// Answers every message, input box and file dialog as a user pressing Enter would, and keeps the
// messages: a window walked or swept may tell the user something on the way.
class AnsweringDialogs final : public ui::Dialogs {
public:
    AnsweringDialogs() : previous_(ui::InstallDialogs(this)) {}
    ~AnsweringDialogs() override { ui::InstallDialogs(previous_); }

    int ShowMessage(const ui::Message& message) override
    {
        messages << message.prompt;
        return ui::DefaultAnswerOf(message.style);
    }
    QString AskText(const ui::InputRequest& request) override
    {
        messages << request.prompt;
        return QString();
    }
    QString AskSaveFile(const ui::FileRequest&) override { return QString(); }
    QString AskOpenFile(const ui::FileRequest&) override { return QString(); }
    bool AskPrinter(QPrinter&) override { return false; }

    QStringList messages;

private:
    ui::Dialogs* previous_;
};

// The program started on the demo hospital as main starts it: every library's commands registered,
// the log-in answered, the main window and the searcher open. Tests then drive it through the main
// window's items, the searcher and the ledger's buttons only.
class StartedProgram : public support::UiTest, protected support::LocalDemoServer {
protected:
    void SetUp() override
    {
        OpenLocalDemo();
        Start();
    }

    // Registers every library's commands and starts the program as main does, the administrator logging in.
    void Start()
    {
        RegisterEveryLibrary();
        modals.On<components::frmLogin>([](components::frmLogin& login) {
            QTest::keyClicks(login.txtUserName, "ADMIN");
            QTest::keyClicks(login.txtPassword, "admin123");
            login.cmdOK->click();
        });
        ModTOLV::Main();
        ASSERT_TRUE(frmMain::Default().IsLoaded());
        ASSERT_TRUE(frmSearcher::Default().IsLoaded());
    }

    void TearDown() override
    {
        ui::DestroyDefaultInstances();
        CloseLocalDemo();
    }

    // Every main-window item connected to a window, visible and enabled for the administrator.
    static QStringList connectedItems()
    {
        QStringList items;
        frmMain& main = frmMain::Default();
        for (const MainMenuItem& item : MainMenuTable()) {
            QAction* action = main.Item(QString::fromLatin1(item.name));
            if (openers::FindCommand(item.name) && action && action->isVisible() && action->isEnabled())
                items << QString::fromLatin1(item.name);
        }
        return items;
    }

    // The ledger's buttons and pop-up items that open a window, each with its caption, but those that leave
    // the ledger (Next Patient, Close) or only act on it (Re-compute, Save, the stand-by lock).
    static void forEachLedgerOpener(PatientsLedgerBase& ledger,
                                    const std::function<void(const QString&, const std::function<void()>&)>& use)
    {
        for (int button : {0, 1, 3, 5, 6, 8, 11, 12, 14, 15, 16, 17, 18, 19}) {
            QToolButton* b = ledger.cmdOptions[button];
            if (ledger.IsLoaded() && b->isVisible() && b->isEnabled())
                use(b->toolTip(), [b] { b->click(); });
        }
        for (QMenu* menu : {ledger.mnuReceivableLedger.data(), ledger.mnuReports.data()})
            for (QAction* action : menu->actions())
                if (ledger.IsLoaded() && action->isVisible() && action->isEnabled() &&
                    action->objectName() != "mnuStandBy")
                    use(action->text(), [action] { action->trigger(); });
    }

    // Runs `open` and hands each window it opens, modally or inside the main window, to `opened`; a window that one
    // opens modally on the way (a pick-list, a question) goes to `nested`. A window left open inside the main window
    // is closed afterwards.
    void eachWindowOpened(const std::function<void()>& open, const std::function<void(ui::Form&)>& opened,
                          const std::function<void(ui::Form&)>& nested)
    {
        // The hook outlives this call (a later step may show a window no other hook handles), so what it reads is
        // its own: copies of the handlers and a depth it shares with the loop below.
        const auto depth = std::make_shared<int>(0);
        modals.OnClass("*", [depth, opened, nested](ui::Form& w) {
            if ((*depth)++ == 0)
                opened(w);
            else
                nested(w);
            --*depth;
        });
        const QList<ui::Form*> before = ui::Form::LoadedForms();
        open();
        QApplication::processEvents();
        for (ui::Form* w : ui::Form::LoadedForms())
            if (!before.contains(w) && w->isVisible()) {
                // What this window opens while it is handled is a pick-list or message on the way.
                ++*depth;
                opened(*w);
                --*depth;
                if (w->IsLoaded())
                    w->Unload(ui::vbFormControlMenu);
            }
    }

    QVariant scalar(const QString& sql) { return data_->Execute(sql).Fields(0).Value(); }

    // In the partition window: the first partition's hospital share typed 1.00 higher and saved with OK.
    void saveOneMoreOnTheFirstPartition(TransferAccountBase& w)
    {
        const int first = w.Spec().partitionSlots[0];
        const lang::Currency share = lang::CurrencyOrZero(w.txtHospital[first]->text());
        support::Focus(w.txtHospital[first]);
        w.txtHospital[first]->selectAll();
        support::Type(w.txtHospital[first], lang::PlainAmount(share + 1));
        support::Press(w.txtHospital[first], Qt::Key_Tab);
        support::Focus(w.cmdAccountCancel);
        dialogs.Expect("Account successfully transferred... ");
        support::Click(w.cmdAccountOK);
    }

    // Types `text` in the searcher's box and presses Enter: the list shows the matches, a single one
    // opening its ledger at once.
    void search(const QString& text)
    {
        frmSearcher& s = frmSearcher::Default();
        s.txtSearch->setFocus();
        QTest::keyClick(s.txtSearch, Qt::Key_A, Qt::ControlModifier); // the hint goes as the clerk types
        QTest::keyClicks(s.txtSearch, text);
        QTest::keyClick(s.txtSearch, Qt::Key_Return);
        QApplication::processEvents();
    }

    // Selects in the searcher a patient of several stays: the list stays up with the first stay selected,
    // as the main window's items for the current patient want it.
    void selectPatientOfSeveralStays()
    {
        const QString lastName =
            scalar("Select Min(m.LastName) From Patient_Data..tbMaster m Where (Select count(*) From "
                   "Patient_Data..tbPatient p Where p.HospNum = m.HospNum) > 1")
                .toString();
        search(lastName);
        ASSERT_GT(frmSearcher::Default().lvwLookUpRows->rowCount(), 1) << lastName.toStdString();
    }

    // Searches the stay, the one match opening its ledger; `inLedger` runs in the ledger. The hooks outlive this call
    // (a ledger a later step opens runs them too), so they hold their own copy of `inLedger`, not a reference to it.
    void openLedger(const QString& stay, const std::function<void(PatientsLedgerBase&)>& inLedger)
    {
        modals.On<frmPatientsLedger>([inLedger](frmPatientsLedger& w) { inLedger(w); });
        modals.On<frmPatientsLedgerV1>([inLedger](frmPatientsLedgerV1& w) { inLedger(w); });
        const int before = modals.Shown<frmPatientsLedger>() + modals.Shown<frmPatientsLedgerV1>();
        search(stay);
        EXPECT_EQ(modals.Shown<frmPatientsLedger>() + modals.Shown<frmPatientsLedgerV1>(), before + 1);
    }

    // December's interest at 2 per cent on the unpaid bills of account C0021, through the menu: the list of the
    // stays discharged in December, dated the period's last day; `inList` marks the rows and assesses.
    void chargeDecemberInterest(const std::function<void(frmInterest&)>& inList)
    {
        modals.On<frmUnpaidBill>([](frmUnpaidBill& w) {
            w.txtRate->setText("2");
            w.txtAccount[0]->setText("C0021");
            w.cmdFind->click();
            w.dtpStartDate->SetValue(QDate(2026, 12, 1));
            w.dtpEndDate->SetValue(QDate(2026, 12, 31));
            w.optOptions[0]->click();
        });
        modals.On<frmInterest>([inList](frmInterest& w) {
            w.dtpDate->SetValue(QDate(2026, 12, 31));
            inList(w);
        });
        openers::FindCommand("mnuChargeInterest")();
    }
};

} // namespace app_tests
