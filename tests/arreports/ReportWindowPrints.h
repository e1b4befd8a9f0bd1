#pragma once

#include "accounts/frmUpDateAccountNum.h"
#include "accounts/frmUpdateStockcardAccountNum.h"
#include "app/ReceivableStay.h"
#include "arreports/frmAccountsReceivable.h"
#include "arreports/frmAccountsReceivable_byPeriod.h"
#include "arreports/frmAging.h"
#include "arreports/frmMonthlySummaryOfAR.h"
#include "arreports/frmOpenItemsReport.h"
#include "arreports/frmSummaryOfUnpaidBills.h"
#include "arreports/frmUnpaidBills_byPeriod.h"
#include "core/Openers.h"
#include "platform/lang/Amounts.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "reportwindows/frmAdditionalReports.h"
#include "reportwindows/frmReportPeriod.h"
#include "support/PinnedClock.h"
#include "support/db/PrintedReport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <optional>

namespace arreports_tests {

// Runs the report item `item` as a clerk reaches it: the main window's command of that name, else the item of the
// additional reports' window.
inline void RunReportItem(const QString& item)
{
    if (const openers::Command command = openers::FindCommand(item)) {
        command();
        return;
    }
    openers::FindCommand("mnuAdditionalReport")();
    frmAdditionalReports& menu = frmAdditionalReports::Default();
    menu.Item(item)->trigger();
    if (menu.IsLoaded())
        menu.Unload();
}

// The monthly summary's line of `month` (yyyyMM): its number of stays and what they owed.
inline std::pair<int, lang::Currency> MonthlySummaryLine(const QString& text, const QString& month)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^\\s*%1\\s+(\\d+)\\s+([-\\d,]+\\.\\d\\d)").arg(month),
                           QRegularExpression::MultilineOption)
            .match(text);
    EXPECT_TRUE(m.hasMatch()) << text.toStdString();
    return {m.captured(1).toInt(), lang::CurrencyOrZero(m.captured(2))};
}

// The lines of a printed text that name `stay` as a word of their own (not as part of another number).
inline QStringList linesNaming(const QString& text, const QString& stay)
{
    const QRegularExpression word(QString("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(stay)));
    QStringList lines;
    for (const QString& line : text.split('\n'))
        if (line.contains(word))
            lines << line;
    return lines;
}

// The amounts printed on a line, the stay's number itself left out.
inline QList<lang::Currency> amountsOf(QString line, const QString& stay)
{
    line.replace(stay, " ");
    const QList<QList<lang::Currency>> amounts = support::AmountsOnLinesOf(line, "");
    return amounts.isEmpty() ? QList<lang::Currency>() : amounts.first();
}

// The figures of each line naming the stay that prints any (a detailed print names the stay in its heading too).
inline QList<QList<lang::Currency>> figuresOf(const QString& text, const QString& stay)
{
    QList<QList<lang::Currency>> lines;
    for (const QString& line : linesNaming(text, stay))
        if (const QList<lang::Currency> amounts = amountsOf(line, stay); !amounts.isEmpty())
            lines << amounts;
    return lines;
}

// A print without what it dates by the day it is printed: its footers (the day printed, the page numbers) and the
// movement's due date, a month from that day.
inline QString WithoutFooters(const QString& text)
{
    QStringList kept;
    for (const QString& line : text.split('\n'))
        if (!line.contains(QRegularExpression("Printed \\d\\d/\\d\\d/\\d{4}|Page \\d+ of \\d+|on or before")))
            kept << line;
    return kept.join('\n');
}

// The first line where two prints part.
inline std::string FirstDifference(const QString& before, const QString& after)
{
    const QStringList a = before.split('\n'), b = after.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i))
            return QString("line %1:\n  before: %2\n  after:  %3").arg(i + 1).arg(a.value(i), b.value(i)).toStdString();
    return {};
}

// The stays of the receivable stay's fixture, and the receivable reports printed through their windows as the clerk
// prints them: the menu item, the window, the period and the account typed, then Print; each answers the text of the
// report shown.
class ReportWindowPrints : public app_tests::ReceivableStay {
protected:
    static QString lastPrint(const report::ShowRecorder& shows)
    {
        return shows.Records().isEmpty() ? QString() : support::PrintedReportText(shows.Records().last().report);
    }

    // Runs `script` in the modal window `Window` that `open` shows (or in its default instance when it opened
    // modeless), and answers the text of the last report shown.
    template <class Window>
    QString printFrom(const std::function<void()>& open, const std::function<void(Window&)>& script)
    {
        report::ShowRecorder shows;
        const auto run = [=](Window& w) {
            script(w);
            if (w.IsLoaded())
                w.Unload();
        };
        modals.On<Window>(run);
        const int modal = modals.Shown<Window>();
        open();
        if (modals.Shown<Window>() == modal)
            run(Window::Default());
        return lastPrint(shows);
    }
    static std::function<void()> item(const char* name)
    {
        return [name] { openers::FindCommand(name)(); };
    }
    static void account(QLineEdit* box, const QString& text)
    {
        support::Focus(box);
        box->selectAll();
        support::Type(box, text);
        support::Press(box, Qt::Key_Tab);
    }

    // The unpaid bills of the account for the period (or every company's summary), the two kinds apart or grouped.
    QString unpaidBillsOfThePeriod(bool grouped, bool everyCompany = false)
    {
        return printFrom<frmUnpaidBills_byPeriod>(item("mnuUnpaidBillsbyPeriod"),
                                                  [=, this](frmUnpaidBills_byPeriod& w) {
                                                      w.dtpBeginningDate->SetValue(from_);
                                                      w.dtpEndingDate->SetValue(to_);
                                                      if (grouped)
                                                          support::Click(w.chkConsolidate);
                                                      if (everyCompany) {
                                                          support::Click(w.optOption[0]);
                                                      } else {
                                                          support::Click(w.optOption[1]);
                                                          account(w.txtAccount[0], account_);
                                                      }
                                                      support::Click(w.optOptions[0]);
                                                  });
    }

    // A report of the receivables-by-period window of report type `type` for the period (or the one the menu item
    // `menu` opens it for), the account where it asks for one, with the doctors' fees when `withFees`.
    QString receivablesOfThePeriod(const QString& type, bool withFees = false, const char* menu = nullptr)
    {
        modals.On<components::frmCodeList>([](components::frmCodeList& list) {
            if (list.lvwList->topLevelItemCount() > 0)
                list.lvwList->setCurrentItem(list.lvwList->topLevelItem(0));
            list.cmdSelect_Click();
        });
        const std::function<void()> open = menu ? item(menu) : std::function<void()>([type] {
            openers::Request request;
            request.formType = type;
            openers::FindCommand("frmAccountsReceivable_byPeriod")(request);
        });
        return printFrom<frmAccountsReceivable_byPeriod>(open, [this, withFees](frmAccountsReceivable_byPeriod& w) {
            if (withFees && w.chkPF->isVisible())
                support::Click(w.chkPF);
            w.dtpBeginningDate->SetValue(from_);
            w.dtpEndingDate->SetValue(to_);
            if (w.optAll->isVisible())
                support::Click(w.optAll);
            account(w.txtCollector[0], "HD01");
            if (w.txtAccount[0]->isEnabled() && w.txtAccount[0]->isVisible())
                account(w.txtAccount[0], account_);
            support::Click(w.optOptions[0]);
        });
    }

    // The open items of the account, of the patients the menu item `menu` chooses.
    QString openItemsOf(const char* menu)
    {
        return printFrom<frmOpenItemsReport>(item(menu), [this](frmOpenItemsReport& w) {
            support::Click(w.optOption[1]);
            account(w.txtAccount[0], account_);
            support::Click(w.optOptions[0]);
        });
    }

    // The summary of unpaid bills of the account, of the patients the menu item `menu` chooses.
    QString summaryOfUnpaidBillsOf(const char* menu)
    {
        return printFrom<frmSummaryOfUnpaidBills>(item(menu), [this](frmSummaryOfUnpaidBills& w) {
            support::Click(w.optOption[1]);
            account(w.txtAccount[0], account_);
            support::Click(w.optOptions[0]);
        });
    }

    // The aging window's report `menu` of the account for the period, `options` ticked first.
    QString agingOfTheAccount(const char* menu, const std::function<void(frmAging&)>& options = {})
    {
        return printFrom<frmAging>(item(menu), [this, options](frmAging& w) {
            w.dtpPeriod[0]->SetValue(from_);
            w.dtpPeriod[1]->SetValue(to_);
            if (options)
                options(w);
            support::Click(w.optOption[1]);
            account(w.txtAccount[0], account_);
            support::Click(w.optOptions[0]);
        });
    }

    // The period window's report `menu` for the period.
    QString periodPrint(const char* menu)
    {
        return printFrom<frmReportPeriod>(item(menu), [this](frmReportPeriod& w) {
            w.dtpPeriod[0]->SetValue(from_);
            w.dtpPeriod[1]->SetValue(to_);
            support::Click(w.cmdOK);
        });
    }

    // The aging window's detailed aging of the account, its balances at the end of the period ("With Cut-Off").
    QString agingCutOff()
    {
        return agingOfTheAccount("mnuAgingDetailed(1)", [](frmAging& w) { support::Click(w.chkWithCutoff); });
    }
    // The summary of accounts of the account as of the period's end, its lines cut off at that day ("Transaction").
    QString summaryOfAccounts()
    {
        return agingOfTheAccount("mnuSummaryofAccts", [](frmAging& w) { support::Click(w.optTrans); });
    }
    // The employees' receivables of the staff class S as of `asOf`.
    QString employees(const QDate& asOf)
    {
        return printFrom<frmAccountsReceivable>(item("mnuEmployees"), [asOf](frmAccountsReceivable& w) {
            account(w.txtClass[0], "S");
            w.dtpPeriod[0]->SetValue(asOf);
            support::Click(w.cmdOptions[0]);
        });
    }
    // The monthly summary of unpaid bills of the period.
    QString monthlySummary()
    {
        return printFrom<frmMonthlySummaryOfAR>(item("mnuMonthlySummaryOfUnpaidBills"),
                                                [this](frmMonthlySummaryOfAR& w) {
                                                    w.dtpPeriod[0]->SetValue(from_);
                                                    w.dtpPeriod[1]->SetValue(to_);
                                                    support::Click(w.cmdOptions[0]);
                                                });
    }

    // ---- Moves, each through its window ----

    // Both clocks, the server's and the workstation's, at `moment`.
    void at(const QDateTime& moment)
    {
        server_->SetClock(moment);
        pinnedClock_.emplace(moment);
    }
    void at(int month, int day, int hour, int minute = 0)
    {
        at(QDateTime(QDate(2026, month, day), QTime(hour, minute)));
    }

    // The stay given `account` by the update of its account number, from its ledger.
    void giveStayTo(const QString& number, const QString& account)
    {
        stay = number;
        openLedger(stay, [](PatientsLedgerBase&) {});
        frmMain::Default().Item("mnuUpdateOfAccountNumber")->trigger();
        frmUpDateAccountNum& w = frmUpDateAccountNum::Default();
        ASSERT_TRUE(w.IsLoaded());
        support::Activate(&w);
        support::Focus(w.txtAccount[0]);
        QTest::keyClicks(w.txtAccount[0], account);
        QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
        dialogs.Expect("Data successfully saved!");
        support::Click(w.optOptions[0]);
    }
    // The charge slip `slip` of `onStay` charged to `account` in the charge slip's account window (its stock card as
    // the stock rooms keep it).
    void giveChargeSlipTo(const QString& onStay, const QString& slip, const QString& account)
    {
        data_->Execute("INSERT INTO Inventory..tbinvstockcard (IDNum, RefNum, AccountNum) VALUES ('" + onStay + "', '" +
                       slip + "', 'E0777')");
        frmUpdateStockcardAccountNum& w = frmUpdateStockcardAccountNum::Default();
        w.Show(ui::Modeless);
        support::Type(w.txtRefNum, slip);
        support::Press(w.txtRefNum, Qt::Key_Return);
        support::Type(w.txtAccount[0], account);
        support::Focus(w.txtAccount[1]);
        dialogs.Expect("Are you sure you want to update Chargeslip Account?").Answer(ui::vbYes);
        dialogs.Expect("Account has been successfully changed.").WithTitle("MESSAGE");
        support::Click(w.cmdOK);
        w.Unload();
    }

    // The account the prints of one account are asked for.
    QString account_ = "E0777";
    // The period the prints are asked for.
    QDate from_{2026, 11, 1}, to_{2026, 11, 30};
    // The workstation's clock, pinned by at().
    std::optional<support::PinnedClock> pinnedClock_;
};

} // namespace arreports_tests
