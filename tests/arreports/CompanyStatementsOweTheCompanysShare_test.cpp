#include "ReportWindowPrints.h"
#include "allocation/BatchRules.h"
#include "allocation/frmBatchAllocation.h"
#include "allocation/frmBatchInvoiceProf.h"
#include "app/ReceivableStay.h"
#include "core/frmReportViewervbModal.h"
#include "invoicing/frmInvoiceReprinting.h"
#include "invoicing/frmUnpaidbyInvoice.h"
#include "platform/lang/Amounts.h"
#include "platform/receivable/LineAccount.h"
#include "platform/receivable/StayKind.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "reportwindows/frmAdditionalReports.h"
#include "reportwindows/frmReportPeriod.h"
#include "statements/frmStatementOfAccountViewing.h"
#include "statements/frmStatementOfAccounts.h"
#include "support/PinnedClock.h"
#include "support/db/PrintedReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>

#include <functional>
#include <map>
#include <optional>

// A company account's statements read from the outside: the employees' account E0777 owes for two in-patient stays and
// an out-patient visit, each built through the windows a clerk uses (charges, a doctor's fee, a partition giving the
// patient a share, the senior citizen's discount saved, reversed by a second save and computed again, the company's
// receipt allocated by batch to the bill and the fees, a refund), then every statement of the company and of the
// patient is printed through its window and read: each stay once, under the account that owes it, each discount once,
// the visit as a visit, and every balance what the ledger holds for the account.
namespace companystatementsreview {

using lang::Currency;

// The company's second in-patient stay and its out-patient visit, each of a patient of its own.
const char* const kSecondStay = "7000775";
const char* const kVisit = "7000776B";

class CompanyStatementsReview : public app_tests::ReceivableStay {
protected:
    // A stay of E0777, `number` (an admission, or a visit when it is no number), of patient `hospNum` (a senior
    // citizen), admitted on 12/01 and discharged on 12/08: the stay the fixture's saves go to from now on.
    void admit(const QString& number, const QString& hospNum, const QString& lastName)
    {
        const bool visit = !staykind::IsInPatient(number);
        for (const QString& sql : {
                 "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, "
                 "SeniorCitizenID) VALUES ('" +
                     hospNum + "', '" + lastName + "', 'ROSA', 'DIAZ', 'F', '1948-05-20', 'SC-" + hospNum + "')",
                 visit ? "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate) "
                         "VALUES ('" +
                             number + "', '" + hospNum + "', 'E0777', '2026-12-01 08:00:00', '2026-12-08 10:00:00')"
                       : "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, DcrDate) "
                         "VALUES ('" +
                             number + "', '" + hospNum +
                             "', 'E0777', 'W100', '2026-12-01 08:00:00', '2026-12-08 10:00:00')",
                 "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType) VALUES ('" + number +
                     "', '" + hospNum + "', 'E0777', '" + (visit ? "O" : "I") + "')",
             })
            data_->Execute(sql);
        stay = number;
    }

    // The company's three stays and their lines, each through its window, on 12/10 (4,100.00 charged to the first,
    // 1,500.00 to the second, 2,600.00 to the visit):
    // - 7000771 (ZAMORA, a senior citizen): ten fecalyses and doctor 1001's fee of 500.00; the senior discount saved,
    //   four lipid profiles charged after it and the discount saved again (the first reversed, the second computed on
    //   the whole bill); 200.00 of the bill partitioned to the patient's own account; the patient's payment of 300.00;
    // - 7000775 (CRUZ): ten fecalyses and doctor 1001's fee of 500.00;
    // - 7000776B (REYES), a visit: four lipid profiles.
    void buildTheCompany()
    {
        transactionEntry(3, {"LB", "LB101", "CS7771", "10", "", "", "", "MD", "1001", "@clear", "1", "500", "", ""});
        firstDiscount_ = seniorDiscount();
        transactionEntry(3, {"LB", "LB103", "CS7772", "4", "", "", ""});
        secondDiscount_ = seniorDiscount();
        partitionFromLedger({{"00007771", "200", ""}});
        transactionEntry(3, {"PY", "PY7771", "1", "300", ""});

        admit(kSecondStay, "00007775", "CRUZ");
        transactionEntry(3, {"LB", "LB101", "CS7775", "10", "", "", "", "MD", "1001", "@clear", "1", "500", "", ""});

        admit(kVisit, "00007776", "REYES");
        transactionEntry(3, {"LB", "LB103", "CS7776", "4", "", "", ""});
        stay = "7000771";
    }

    QStringList stays() const { return {"7000771", kSecondStay, kVisit}; }

    // What `account` owes of `ofStay` by its receivable lines (the one definition).
    Currency owes(const QString& ofStay, const QString& account)
    {
        return receivable::BalanceOf(receivable::AccountBalancesOf(*data_, ofStay), account).Total();
    }
    Currency owesAll(const QString& account)
    {
        Currency sum;
        for (const QString& s : stays())
            sum += owes(s, account);
        return sum;
    }

    static QString textOf(const report::ShowRecorder& shows)
    {
        return shows.Records().isEmpty() ? QString() : support::PrintedReportText(shows.Records().last().report);
    }

    // Runs `script` in the modal window `Window` that menu item `item` opens, the viewer closed at once: the text of
    // the last report shown.
    template <class Window>
    QString printFrom(const char* item, const std::function<void(Window&)>& script)
    {
        report::ShowRecorder shows;
        modals.On<frmReportViewervbModal>([](frmReportViewervbModal& viewer) { viewer.Unload(); });
        modals.On<Window>([=](Window& w) {
            script(w);
            if (w.IsLoaded())
                w.Unload();
        });
        const int modal = modals.Shown<Window>();
        frmMain::Default().Item(QString::fromLatin1(item))->trigger();
        if (modals.Shown<Window>() == modal) {
            script(Window::Default());
            if (Window::Default().IsLoaded())
                Window::Default().Unload();
        }
        return textOf(shows);
    }

    static void typeAccount(QLineEdit* box, const QString& account)
    {
        support::Focus(box);
        box->selectAll();
        support::Type(box, account);
        support::Press(box, Qt::Key_Tab);
    }

    // A company statement of the statement of accounts window (`item`) for E0777 and December, `format` changing its
    // boxes before OK.
    QString companyStatement(const char* item, const std::function<void(frmStatementOfAccounts&)>& format = {})
    {
        return printFrom<frmStatementOfAccounts>(item, [=](frmStatementOfAccounts& w) {
            support::Click(w.optOption[1]);
            typeAccount(w.txtAccount[0], "E0777");
            w.dtpBeginningDate->SetValue(QDate(2026, 12, 1));
            w.dtpEndingDate->SetValue(QDate(2026, 12, 31));
            if (format)
                format(w);
            support::Click(w.optOptions[0]);
        });
    }

    // Every stay recomputed, then a transmittal of E0777 generated with each stay of `include` added: the text it
    // printed; `invoice` gets the number it stamped.
    QString transmitTheCompany(const QStringList& include, QString* invoice = nullptr)
    {
        for (const QString& s : stays())
            recompute(s);
        report::ShowRecorder shows;
        modals.On<frmInvoicing>([include](frmInvoicing& w) {
            w.chkExcludeDate->click();
            w.optPatientType[2]->click();
            QTest::keyClicks(w.txtAccount[0], "E0777");
            w.cmdSearchPatients->click();
            for (const QString& s : include)
                for (int row = 1; row < w.grdPatients->Rows(); ++row)
                    if (w.grdPatients->TextMatrix(row, 2) == s) {
                        w.grdPatients->SetRow(row);
                        w.cmdOptions[0]->click();
                        break;
                    }
            w.cmdSave->click();
            if (w.IsLoaded())
                w.Unload();
        });
        frmMain::Default().Item("mnuInvoicingNew")->trigger();
        if (invoice)
            *invoice =
                scalar("Select Max(InvoiceNum) From Billing..tbTolvLedger Where AccountNum = 'E0777'").toString();
        return textOf(shows);
    }

    // The employer's receipt LS7771 allocated by batch to the invoice's stay `ofStay`: `bill` typed as the hospital
    // bill's payment, `fee` as doctor 1001's in the doctors' window, nothing of the invoice's other stays.
    void batchAllocation(const QString& invoice, const QString& ofStay, const QString& bill, const QString& fee)
    {
        const short typed = ModTOLV::ActivateTOLVBatchAllocationPP;
        ModTOLV::ActivateTOLVBatchAllocationPP = 1;
        const auto allocated = std::make_shared<bool>(false);
        modals.On<frmBatchAllocation>([=, this](frmBatchAllocation& w) {
            support::Activate(&w);
            w.txtInvoiceNumber->setText(invoice);
            w.cmdLoad->click();
            w.txtORNumber->setText("LS7771");
            w.cmdReceipt->click();
            int row = 0;
            QTableWidget* table = w.grdPatient->grdGrid;
            // The bill's payment typed in each row: `bill` for the stay, nothing for the others.
            for (int r = 1; r < w.grdPatient->Rows(); ++r) {
                if (w.grdPatient->GetText(r, 1).isEmpty())
                    continue;
                if (w.grdPatient->GetText(r, 1) == ofStay)
                    row = r;
                QTest::mouseClick(
                    table->viewport(), Qt::LeftButton, {},
                    table->visualRect(table->model()->index(r - 1, allocation::batch::HBPayment - 1)).center());
                ASSERT_TRUE(w.grdPatient->txtEntry->isVisible());
                w.grdPatient->txtEntry->selectAll();
                QTest::keyClicks(w.grdPatient->txtEntry, r == row ? bill : QStringLiteral("0"));
                QTest::keyClick(w.grdPatient->txtEntry, Qt::Key_Return);
                if (w.grdPatient->txtEntry->isVisible()) // the grid holds its first entry back once
                    QTest::keyClick(w.grdPatient->txtEntry, Qt::Key_Return);
            }
            ASSERT_GT(row, 0);
            w.grdPatient->SetRow(row);
            w.grdPatient->SetCol(allocation::batch::PFPayment);
            modals.On<frmBatchInvoiceProf>([fee](frmBatchInvoiceProf& f) {
                ASSERT_GE(f.grdProf->Rows(), 2);
                typeInGrid(*f.grdProf, 1, allocation::prof::Payment, fee);
                f.cmdSave->click();
            });
            emit w.grdPatient->Browse();
            dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
            dialogs.Expect("Lumpsum Payment has been successfully allocated!");
            w.cmdAllocate->click();
            *allocated = true;
            w.Unload();
        });
        report::ShowRecorder verification;
        frmMain::Default().Item("mnuBatchPayment")->trigger();
        ModTOLV::ActivateTOLVBatchAllocationPP = typed;
        EXPECT_TRUE(*allocated);
    }

    // The stays of E0777 billed by one transmittal (each recomputed first): the text it printed, `invoice_` the number
    // it stamped, `billed_` what it billed of each stay by the definition at that moment.
    QString billTheCompany()
    {
        for (const QString& s : stays())
            billed_[s] = owes(s, "E0777");
        const QString printed = transmitTheCompany(stays(), &invoice_);
        EXPECT_FALSE(invoice_.isEmpty());
        return printed;
    }
    // The receipt LS7771 allocated by batch to the invoice: 300.00 of the second stay's bill and 200.00 of its doctor's
    // fee of 500.00.
    void collect()
    {
        stay = kSecondStay;
        batchAllocation(invoice_, kSecondStay, "300", "200");
        stay = "7000771";
    }
    // The second stay's patient pays 1,200.00 and 20.00 of the credit is refunded to the doctor.
    void refund()
    {
        stay = kSecondStay;
        transactionEntry(3, {"PY", "PY7775", "1", "1200", ""});
        refundToDoctor("20");
        stay = "7000771";
    }

    // The lines of `text` naming `s` as a word of their own.
    static QStringList linesOf(const QString& text, const QString& s)
    {
        const QRegularExpression word(QString("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(s)));
        QStringList lines;
        for (const QString& line : text.split('\n'))
            if (line.contains(word))
                lines << line;
        return lines;
    }
    // The figures of a printed line (a number without two decimals, such as a stay's, is none).
    static QList<Currency> figures(const QString& line)
    {
        QList<Currency> amounts;
        for (auto m = QRegularExpression(R"((?<![\w/])\(?-?[\d,]+\.\d\d\)?)").globalMatch(line); m.hasNext();) {
            QString amount = m.next().captured(0);
            const bool negative = amount.startsWith('(');
            amount.remove('(').remove(')');
            amounts << (negative ? Currency() - lang::CurrencyOrZero(amount) : lang::CurrencyOrZero(amount));
        }
        return amounts;
    }
    // The figure of a printed line in the column `column` (counted from 0), nothing when the line has fewer.
    static std::optional<Currency> figure(const QString& line, int column)
    {
        const QList<Currency> all = figures(line);
        if (column < 0 || column >= all.size())
            return std::nullopt;
        return all[column];
    }
    // The figure in `column` of the line captioned `caption` ("Total", "TOTAL", "Grand Total").
    static std::optional<Currency> totalOf(const QString& text, const QString& caption, int column = 0)
    {
        for (const QString& line : text.split('\n'))
            if (line.trimmed().startsWith(caption + " ") || line.trimmed() == caption)
                return figure(line, column);
        return std::nullopt;
    }

    // Holds a company print to the definition: each stay of `listed` on one line, its figure in `column` what E0777
    // owes of it (or `expected`'s figure when given), no line of the stays of `absent`, and the figure after
    // `caption` their sum.
    void holdsEachStayOnce(const QString& text, const QStringList& listed, const QStringList& absent, int column,
                           const QString& caption, const std::map<QString, Currency>& expected = {})
    {
        SCOPED_TRACE(text.toStdString());
        Currency sum;
        for (const QString& s : listed) {
            const QStringList lines = linesOf(text, s);
            ASSERT_EQ(lines.size(), 1) << s.toStdString() << " is not listed once";
            const Currency owed = expected.count(s) ? expected.at(s) : owes(s, "E0777");
            EXPECT_EQ(figure(lines[0], column), owed) << s.toStdString() << " printed as " << lines[0].toStdString()
                                                      << ", owed " << owed.ToString().toStdString();
            sum += owed;
        }
        for (const QString& s : absent)
            EXPECT_TRUE(linesOf(text, s).isEmpty()) << s.toStdString() << " is listed";
        EXPECT_EQ(totalOf(text, caption, column), sum)
            << caption.toStdString() << " of " << sum.ToString().toStdString();
    }

    // The statement window opened from the ledger of `ofStay`, the account of `company` chosen in its account box
    // when it shows one, then option `option`: the text printed.
    QString statementText(const QString& ofStay, int option, const QString& company = {})
    {
        const QString was = stay;
        stay = ofStay;
        report::ShowRecorder shows;
        modals.On<frmStatementOfAccountOptions>([option, company](frmStatementOfAccountOptions& w) {
            if (!company.isEmpty()) {
                const int index = w.cboAccount->findText(company);
                EXPECT_GE(index, 0) << company.toStdString();
                w.cboAccount->setFocus();
                w.cboAccount->setCurrentIndex(index);
                emit w.cboAccount->activated(index);
            }
            EXPECT_TRUE(w.optOptions[option]->isEnabled()) << option;
            w.optOptions[option]->click();
            w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[0]->click(); });
        stay = was;
        return textOf(shows);
    }

    // The discount report `item` of December, in-patients (`type` 0) or out-patients (1), every discount type.
    QString discountReport(const char* item, int type)
    {
        return printFrom<frmReportPeriod>(item, [type](frmReportPeriod& w) {
            w.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
            w.dtpPeriod[1]->SetValue(QDate(2026, 12, 31));
            support::Click(w.optPatientType[type]);
            support::Click(w.optDiscount[0]);
            support::Click(w.cmdOK);
        });
    }

    QString unpaidBillsByInvoice()
    {
        return printFrom<frmUnpaidbyInvoice>("mnuUnpaidbyInvoice", [](frmUnpaidbyInvoice& w) {
            typeAccount(w.txtAccountNum, "E0777");
            support::Click(w.cmdAccountOK);
        });
    }
    QString reprint()
    {
        return printFrom<frmInvoiceReprinting>("mnuInvoicingReprint", [this](frmInvoiceReprinting& w) {
            support::Activate(&w);
            w.txtAccount[0]->setFocus();
            QTest::keyClicks(w.txtAccount[0], invoice_);
            QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
            w.fltOptions[0]->click();
        });
    }
    // A transmittal report of the statement of accounts window (`item`, of the main window or of the additional
    // reports' window) for December, every user.
    QString transmittalReport(const char* item)
    {
        report::ShowRecorder shows;
        modals.On<frmReportViewervbModal>([](frmReportViewervbModal& viewer) { viewer.Unload(); });
        modals.On<frmStatementOfAccounts>([](frmStatementOfAccounts& w) {
            w.dtpBeginningDate->SetValue(QDate(2026, 12, 1));
            w.dtpEndingDate->SetValue(QDate(2026, 12, 31));
            support::Click(w.optOptions[0]);
            if (w.IsLoaded())
                w.Unload();
        });
        arreports_tests::RunReportItem(item);
        return textOf(shows);
    }

    // The stay's discount lines (CF, and FD of the doctors' share) taken back whole through the correction window.
    void takeBackTheDiscount()
    {
        for (const char* code : {"CF", "FD"}) {
            const QString reference = scalar("SELECT max(RefNum) FROM Billing..tbBillDailyBill WHERE IDNum = '" + stay +
                                             "' AND RevenueID = '" + code + "'")
                                          .toString();
            if (reference.isEmpty())
                continue;
            pickPostedLine(reference);
            transactionEntry(8, {code, "", "", ""});
        }
    }

    QString invoice_;
    std::map<QString, Currency> billed_;
    std::pair<Currency, Currency> firstDiscount_, secondDiscount_;
};

// The overall statements of the company, with and without the cut-off, after the transmittal, the batch allocation
// and the refund: each stay on one line at what E0777 owes of it (the patient's share of the partitioned stay left
// out), and their total.
TEST_F(CompanyStatementsReview, TheOverallStatementsListEachStayOnceAtWhatTheCompanyOwes)
{
    const support::PinnedClock clock(pinBothClocks());
    buildTheCompany();
    billTheCompany();
    collect();
    refund();
    for (const bool cutOff : {true, false}) {
        SCOPED_TRACE(cutOff ? "with the cut-off" : "without the cut-off");
        const QString text = companyStatement("mnuAllSOA", [cutOff](frmStatementOfAccounts& w) {
            if (w.chkCutOff->isChecked() != cutOff)
                support::Click(w.chkCutOff);
        });
        holdsEachStayOnce(text, stays(), {}, 2, "Total");
    }
}

// The in-patients' statement lists the two admissions and not the visit; the out-patients' the visit alone.
TEST_F(CompanyStatementsReview, TheInPatientAndOutPatientStatementsSplitTheStaysByKind)
{
    const support::PinnedClock clock(pinBothClocks());
    buildTheCompany();
    holdsEachStayOnce(companyStatement("mnuInPatientSOA"), {"7000771", kSecondStay}, {kVisit}, 2, "Total");
    holdsEachStayOnce(companyStatement("mnuOutPatientSOA"), {kVisit}, {"7000771", kSecondStay}, 2, "Total");
}

// The agings by company, plain and with the invoice numbers, age what E0777 owes of each stay once billed and partly
// paid.
TEST_F(CompanyStatementsReview, TheAgingsByCompanyAgeWhatTheCompanyOwesOfEachStay)
{
    const support::PinnedClock clock(pinBothClocks());
    buildTheCompany();
    billTheCompany();
    collect();
    for (const char* item : {"mnuAgingbyCompany", "mnuAgingbyCompanyWithInvoice"}) {
        SCOPED_TRACE(item);
        holdsEachStayOnce(companyStatement(item), stays(), {}, 0, "Total");
    }
}

// The transmittal bills each stay once at what E0777 owes of it: the partitioned stay for the company's share alone,
// the visit among the admissions; its total is their sum.
TEST_F(CompanyStatementsReview, TheTransmittalBillsEachStayOnceAtTheCompanysShare)
{
    const support::PinnedClock clock(pinBothClocks());
    buildTheCompany();
    const QString printed = billTheCompany();
    holdsEachStayOnce(printed, stays(), {}, 0, "TOTAL", billed_);
    EXPECT_EQ(billed_.at("7000771"), owes("7000771", "E0777"));
    EXPECT_FALSE(owes("7000771", "00007771").IsZero());
}

// Reprinted after the batch allocation and the refund, the transmittal prints what it billed, not what is owed since.
TEST_F(CompanyStatementsReview, TheReprintOfTheTransmittalPrintsWhatItBilled)
{
    const support::PinnedClock clock(pinBothClocks());
    buildTheCompany();
    billTheCompany();
    collect();
    refund();
    ASSERT_NE(owes(kSecondStay, "E0777"), billed_.at(kSecondStay));
    holdsEachStayOnce(reprint(), stays(), {}, 0, "TOTAL", billed_);
}

// The unpaid bills by invoice, after the batch allocation paid part of the second stay's bill and of its doctor's fee:
// each stay of the invoice once, what the invoice billed and what E0777 still owes of it.
TEST_F(CompanyStatementsReview, TheUnpaidBillsByInvoiceListWhatEachBilledStayStillOwes)
{
    const support::PinnedClock clock(pinBothClocks());
    buildTheCompany();
    billTheCompany();
    collect();
    const QString text = unpaidBillsByInvoice();
    SCOPED_TRACE(text.toStdString());
    Currency billed, owed;
    for (const QString& s : stays()) {
        const QStringList lines = linesOf(text, s);
        ASSERT_EQ(lines.size(), 1) << s.toStdString();
        EXPECT_EQ(figure(lines[0], 0), billed_.at(s)) << s.toStdString();
        EXPECT_EQ(figure(lines[0], 1), owes(s, "E0777")) << s.toStdString();
        billed += billed_.at(s);
        owed += owes(s, "E0777");
    }
    const QStringList total = text.split('\n').filter(QRegularExpression("^\\s*TOTAL\\s"));
    ASSERT_EQ(total.size(), 1);
    EXPECT_EQ(figures(total[0]), (QList<Currency>{billed, owed}));
}

// The batch allocation's 300.00 of the bill and 200.00 of the doctor's 500.00 fee: the ledger keeps them on each side,
// and the stay's statement and the company's statement print what is left of both.
TEST_F(CompanyStatementsReview, AFeePaidInPartByTheBatchLeavesTheRestOnEveryStatement)
{
    const support::PinnedClock clock(pinBothClocks());
    buildTheCompany();
    billTheCompany();
    const receivable::AccountBalance before =
        receivable::BalanceOf(receivable::AccountBalancesOf(*data_, kSecondStay), "E0777");
    collect();
    const receivable::AccountBalance after =
        receivable::BalanceOf(receivable::AccountBalancesOf(*data_, kSecondStay), "E0777");
    EXPECT_EQ(after.hospitalBill, before.hospitalBill - Currency(300));
    EXPECT_EQ(after.doctorsFees, before.doctorsFees - Currency(200));
    EXPECT_EQ(support::PrintedAfter(statementText(kSecondStay, 6), "BALANCE DUE"), after.Total());
    holdsEachStayOnce(companyStatement("mnuAllSOA"), stays(), {}, 2, "Total");
}

// After the patient's payment and the refund to the doctor, the second stay's statements print the balance its ledger
// holds, the refund once.
TEST_F(CompanyStatementsReview, TheRefundIsOnTheStaysStatementsOnce)
{
    const support::PinnedClock clock(pinBothClocks());
    buildTheCompany();
    billTheCompany();
    collect();
    refund();
    const Currency owed = owes(kSecondStay, "E0777");
    for (const int option : {6, 8, 11}) {
        const QString text = statementText(kSecondStay, option);
        SCOPED_TRACE("option " + std::to_string(option) + "\n" + text.toStdString());
        EXPECT_EQ(support::PrintedAfter(text, "BALANCE DUE"), owed);
        EXPECT_EQ(text.split('\n').filter(QRegularExpression(R"(^\d\d/\d\d/\d{4}.*REFUND)")).size(), 1);
    }
}

// The senior discount saved, reversed by a second save and computed again on the larger bill: the discount reports of
// December count the stay's discount once, at the second computation, among the in-patients and not the out-patients.
TEST_F(CompanyStatementsReview, TheDiscountReportsCountTheRecomputedDiscountOnce)
{
    const support::PinnedClock clock(pinBothClocks());
    buildTheCompany();
    const Currency discount = Currency() - (secondDiscount_.first + secondDiscount_.second);
    const Currency first = Currency() - (firstDiscount_.first + firstDiscount_.second);
    ASSERT_NE(discount, first);

    const QString schedule = discountReport("mnuScheduleofDiscountReport", 0);
    SCOPED_TRACE(schedule.toStdString());
    const QStringList lines = linesOf(schedule, "7000771");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(figures(lines[0]).value(0), discount);
    EXPECT_EQ(totalOf(schedule, "Grand Total"), discount);
    EXPECT_TRUE(linesOf(discountReport("mnuScheduleofDiscountReport", 1), "7000771").isEmpty());

    const QString summary = discountReport("mnuSummaryofDiscount", 0);
    SCOPED_TRACE(summary.toStdString());
    EXPECT_TRUE(summary.contains(QRegularExpression(R"(Grand Total\s+1\s)")));
    EXPECT_EQ(figures(summary.split('\n').filter("Grand Total").value(0)).value(0), discount);
    EXPECT_EQ(figures(discountReport("mnuSummaryofDiscount", 1).split('\n').filter("Grand Total").value(0)).value(0),
              Currency());
}

// The stay's complete statement lists the discount's lines so that each counts once: the first discount and its
// reversal cancel, the second stands, on the hospital bill and on the doctor's fee; the balance due is what the stay
// owes.
TEST_F(CompanyStatementsReview, TheStaysStatementCountsEachDiscountOnce)
{
    const support::PinnedClock clock(pinBothClocks());
    buildTheCompany();
    const Currency doctors = Currency() - secondDiscount_.second;
    const Currency bill = Currency() - (secondDiscount_.first + secondDiscount_.second) - doctors;
    const QString text = statementText("7000771", 6, "SANTOS, MARIA");
    SCOPED_TRACE(text.toStdString());
    Currency billCredits, feeCredits;
    for (const QString& line : text.split('\n')) {
        if (line.contains("SENIOR CITIZEN DISCOUNT"))
            billCredits += figure(line, 1).value_or(Currency());
        if (line.contains("DOCTOR'S FEE DISCOUNT"))
            feeCredits += figure(line, 1).value_or(Currency());
    }
    EXPECT_EQ(billCredits, bill);
    EXPECT_EQ(feeCredits, doctors);
    EXPECT_EQ(support::PrintedAfter(text, "BALANCE DUE"), owes("7000771", "E0777") + owes("7000771", "00007771"));
}

// The multiple-company statements of the partitioned stay, for each of its accounts, state what that account owes.
TEST_F(CompanyStatementsReview, EachAccountsStatementOfThePartitionedStayIsWhatThatAccountOwes)
{
    const support::PinnedClock clock(pinBothClocks());
    buildTheCompany();
    for (const QString& account : {QString("E0777"), QString("00007771")})
        for (const int option : {10, 14, 15}) {
            SCOPED_TRACE(account.toStdString() + " option " + std::to_string(option));
            EXPECT_EQ(statementOf(account, option), owes("7000771", account));
        }
}

// The transmittal summaries list each billed stay once at what the invoice billed: every stay in the summary, the
// admissions in the in-patients' and the visit in the out-patients'.
TEST_F(CompanyStatementsReview, TheTransmittalSummariesListEachStayOnceByItsKind)
{
    const support::PinnedClock clock(pinBothClocks());
    buildTheCompany();
    billTheCompany();
    collect();
    holdsEachStayOnce(transmittalReport("mnuEndorsementSummary"), stays(), {}, 0, "Total", billed_);
    holdsEachStayOnce(transmittalReport("mnuEndorsementSummaryInPatient"), {"7000771", kSecondStay}, {kVisit}, 0,
                      "Total", billed_);
    holdsEachStayOnce(transmittalReport("mnuEndorsementSummaryOutPatient"), {kVisit}, {"7000771", kSecondStay}, 0,
                      "Total", billed_);
}

// The overall statement of the personal accounts lists the patient's share of the partitioned stay, and none of what
// the company owes.
TEST_F(CompanyStatementsReview, ThePersonalStatementListsThePatientsShareAlone)
{
    const support::PinnedClock clock(pinBothClocks());
    buildTheCompany();
    const QString text = printFrom<frmReportPeriod>("mnuOverallSOAPersonal", [](frmReportPeriod& w) {
        w.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
        w.dtpPeriod[1]->SetValue(QDate(2026, 12, 31));
        support::Click(w.cmdOK);
    });
    SCOPED_TRACE(text.toStdString());
    const QStringList lines = linesOf(text, "7000771");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(figures(lines[0]).value(figures(lines[0]).size() - 1), owes("7000771", "00007771"));
    EXPECT_TRUE(linesOf(text, kSecondStay).isEmpty());
    EXPECT_TRUE(linesOf(text, kVisit).isEmpty());
}

// The visit's statement, printed from its ledger, states what the visit owes.
TEST_F(CompanyStatementsReview, TheVisitsStatementIsWhatTheVisitOwes)
{
    const support::PinnedClock clock(pinBothClocks());
    buildTheCompany();
    for (const int option : {6, 11}) {
        const QString text = statementText(kVisit, option);
        SCOPED_TRACE("option " + std::to_string(option) + "\n" + text.toStdString());
        EXPECT_EQ(support::PrintedAfter(text, "BALANCE DUE"), owes(kVisit, "E0777"));
    }
}
// The company's statements read a discount and its reversal by their meaning: the first discount of the partitioned
// stay, reversed by the second save, and the discount of the second stay taken back whole are neither a charge nor a
// credit. The stay's own statement totals its charges 4,100.00; the company's statements charge E0777 its part of each
// stay (4,100.00 less the 200.00 the partition gave the patient's own account, 1,500.00 and 2,600.00), and its balance
// is what E0777 owes, in every format of the overall statement.
TEST_F(CompanyStatementsReview, TheCompanysStatementsCountAReversedDiscountAsNoChargeAndNoCredit)
{
    const support::PinnedClock clock(pinBothClocks());
    buildTheCompany();
    stay = kSecondStay;
    seniorDiscount();
    takeBackTheDiscount();
    stay = "7000771";
    const QString own = statementText("7000771", 6, "SANTOS, MARIA");
    const QStringList total = own.split('\n').filter(QRegularExpression(R"(^\s*TOTAL\s)"));
    ASSERT_EQ(total.size(), 1) << own.toStdString();
    EXPECT_EQ(figure(total[0], 0), Currency(4100));

    const auto tick = [](QCheckBox* box, bool on) {
        if (box->isChecked() != on)
            support::Click(box);
    };
    const struct {
        const char* client;
        const char* name;
        std::function<void(frmStatementOfAccounts&)> format;
    } formats[] = {
        {"", "with the cut-off", [tick](frmStatementOfAccounts& w) { tick(w.chkCutOff, true); }},
        {"", "without the cut-off", [tick](frmStatementOfAccounts& w) { tick(w.chkCutOff, false); }},
        {"KRV", "foundation format", [tick](frmStatementOfAccounts& w) { tick(w.chkKestal, true); }},
        {"KRV", "foundation format, detailed",
         [tick](frmStatementOfAccounts& w) {
             tick(w.chkKestal, true);
             tick(w.chkKestalDetails, true);
         }},
        {"KRV", "foundation format without the cut-off",
         [tick](frmStatementOfAccounts& w) {
             tick(w.chkKestal, true);
             tick(w.chkCutOff, false);
         }},
        {"QWT", "QWT format", {}},
        {"QWT", "QWT summarized deductions", [tick](frmStatementOfAccounts& w) { tick(w.chkSDSummary, true); }},
    };
    const QString client = ModTOLV::ClientCode;
    for (const auto& f : formats) {
        ModTOLV::ClientCode = f.client;
        if (ModTOLV::ClientCode == "KRV")
            dialogs.Expect("Do you wish to export the report?").Answer(ui::vbNo);
        const QString text = companyStatement("mnuAllSOA", f.format);
        ModTOLV::ClientCode = client;
        SCOPED_TRACE(std::string(f.name) + "\n" + text.toStdString());
        const QStringList totals = text.split('\n').filter(QRegularExpression(R"(^\s*Total\s)"));
        ASSERT_EQ(totals.size(), 1);
        const QList<Currency> printed = figures(totals[0]);
        ASSERT_GE(printed.size(), 3);
        EXPECT_EQ(printed.first(), Currency(4100 - 200 + 1500 + 2600));
        EXPECT_EQ(printed.last(), owesAll("E0777"));
        // A format that lists the lines lists each discount line, and each of its reversals, among the credits alone.
        for (const QString& line : text.split('\n').filter(QRegularExpression(R"(\sD100\d\s)")))
            EXPECT_EQ(figure(line, 0), Currency()) << line.toStdString();
    }
}

// A discount taken back whole through the correction window, in the period, is no discount: the discount reports of
// December count none of the stay's.
TEST_F(CompanyStatementsReview, ADiscountTakenBackInThePeriodIsNoDiscount)
{
    const support::PinnedClock clock(pinBothClocks());
    transactionEntry(3, {"LB", "LB101", "CS7771", "10", "", "", "", "MD", "1001", "@clear", "1", "500", "", ""});
    seniorDiscount();
    takeBackTheDiscount();
    ASSERT_EQ(owes("7000771", "E0777"), Currency(1500));
    const QString schedule = discountReport("mnuScheduleofDiscountReport", 0);
    EXPECT_TRUE(linesOf(schedule, "7000771").isEmpty()) << schedule.toStdString();
    EXPECT_EQ(totalOf(schedule, "Grand Total"), Currency()) << schedule.toStdString();
    const QString summary = discountReport("mnuSummaryofDiscount", 0);
    EXPECT_EQ(totalOf(summary, "Grand Total"), Currency()) << summary.toStdString();
}

// The visit's senior discount is an out-patient's: the out-patients' discount reports list it once, the in-patients'
// do not.
TEST_F(CompanyStatementsReview, TheVisitsDiscountIsListedAmongTheOutPatients)
{
    const support::PinnedClock clock(pinBothClocks());
    buildTheCompany();
    stay = kVisit;
    transactionEntry(3, {"MD", "1001", "@clear", "1", "400", "", ""});
    const std::pair<Currency, Currency> moved = seniorDiscount();
    const Currency discount = Currency() - (moved.first + moved.second);
    stay = "7000771";

    const QString out = discountReport("mnuScheduleofDiscountReport", 1);
    SCOPED_TRACE(out.toStdString());
    const QStringList lines = linesOf(out, kVisit);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(figures(lines[0]).value(0), discount);
    EXPECT_TRUE(linesOf(discountReport("mnuScheduleofDiscountReport", 0), kVisit).isEmpty());
    const QString summary = discountReport("mnuSummaryofDiscount", 1);
    EXPECT_EQ(totalOf(summary, "Grand Total"), discount) << summary.toStdString();
}

} // namespace companystatementsreview
