/*
 * Runs the statement-loading procedures against the demo database and renders the report layouts
 * that print their results, judging each one by the text read back from its PDF. A plan's SQL has
 * to run before its layout is rendered, because the layout prints the rows the procedures leave
 * behind. The fixture picks one stay, builds a window state around it and offers helpers that
 * execute, render and extract text. The tests then check rows in the line table, labels and
 * references in the text, and balances that must agree between related statements. Two of them
 * also compare the layouts they rendered with those in the reports folder, so a layout added there
 * needs a case here.
 */
#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "platform/db/Connection.h"
#include "platform/lang/Currency.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/ui/Guard.h"
#include "statements/CompanyStatements.h"
#include "statements/StatementPlans.h"
#include "support/PdfText.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

// The statement-loading procedures on the demo hospital, and every statement layout of these windows
// rendered to PDF from what they leave.
namespace {

using namespace statements;

// Every test gets its own fixture object, with its own stay number and temporary folder. The stay
// comes from the seed rather than from a constant, so expectations are built around stay_ and not
// around a literal number.
class SharedStayLayouts : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    // The order matters: the database must be open before the user is adopted and before the
    // header values and the stay are read with scalar.
    void SetUp() override
    {
        Open(localserver::Seed::Demo);
        AdoptUser({"00101", "ADMINISTRATOR, SYSTEM", "", "(local)", "ADMIN", true});
        ModTOLV::HospitalName = scalar("Select Company From Patient_Data..tbHospitalInfo").toString();
        ModTOLV::HospitalAddress = scalar("Select Address1 From Patient_Data..tbHospitalInfo").toString();
        // The folder carries no trailing separator, so any file name appended to it must begin
        // with a backslash.
        ModTOLV::ReportsFolder = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("reports") + "\\REPORTS_DEMO";
        // Min makes the choice repeatable when several stays have HMO charges. With none it gives
        // SQL null, which becomes an empty string and stops the test at the assertion below.
        stay_ = scalar("Select Min(IDNum) From Billing..tbBillHMOCharges").toString();
        ASSERT_FALSE(stay_.isEmpty()) << "the demo hospital has a stay with an HMO allocation";
    }

    // Counts this stay's loaded lines that meet a further condition. The condition is pasted after
    // an And, so one containing Or would need its own parentheses. No user is implied: a test that
    // has loaded for several users must name the UserID itself.
    int rows(const QString& where)
    {
        return scalar("Select Count(*) From Billing..tbTolvSOALines Where IDNum = '" + stay_ + "' And " + where)
            .toInt();
    }

    // The stay as the statement options window would hold it.
    StatementState state()
    {
        // Each call returns a fresh copy, so a test can change its flags without affecting another
        // state. The hospital number and account are read from the patient's row, while names and
        // amounts are fixed texts that can be searched for in the PDF.
        StatementState s;
        s.admissionNumber = stay_;
        s.hospNum = scalar("Select HospNum From Patient_Data..tbPatient Where IDNum = '" + stay_ + "'").toString();
        s.patientName = "PATIENT OF THE SHARED STAY";
        s.patientAddress = "Address of the patient";
        s.accountCompany = "PRIMARY COMPANY";
        s.headerAccountNum =
            scalar("Select AccountNum From Patient_Data..tbPatient Where IDNum = '" + stay_ + "'").toString();
        // Fills thirty positional values. Position 0 is the stay, position 3 the patient's name,
        // and the rest are recognisable fillers such as "v7", so a value that lands in the wrong
        // place shows up in the print.
        for (int k = 0; k < 30; ++k)
            s.standard << (k == 0 ? stay_ : k == 3 ? s.patientName : QString("v%1").arg(k));
        // Replaces the filler "v26" with a number, so this position holds a numeric value instead
        // of text.
        s.standard[26] = 1000.0;
        s.shares.primaryCompany = "PRIMARY COMPANY";
        s.shares.primaryAmount = 1000;
        s.shares.companies[0] = "PERSONAL";
        // The partition amounts are held as text, unlike the primary amount above, which is a
        // number.
        s.shares.amounts[0] = "250.00";
        s.hospitalAddress = ModTOLV::HospitalAddress;
        s.employeeCode = "00101";
        s.employeeName = "ADMINISTRATOR, SYSTEM";
        s.hmoTabular = true;
        s.creditLine = 5000;
        return s;
    }

    // Prepares the plan as the window does, renders it to PDF and returns the PDF's text.
    QString render(const QString& file, const QVariantList& values, const QList<SubreportPlan>& subs)
    {
        // The name is joined directly to the folder, so callers pass it with its leading
        // backslash.
        const reportoutput::PreparedReport prepared = reportoutput::Prepare(ModTOLV::ReportsFolder + file, values);
        EXPECT_TRUE(prepared) << file.toStdString();
        if (!prepared)
            return {};
        // Sub-reports get their own values, matched by name, and must have them before the PDF is
        // written.
        for (const SubreportPlan& sub : subs)
            reportoutput::PrepareSubreport(prepared, sub.name, sub.values);
        // Each render writes to the same file. That works because the text is extracted before
        // returning, so a later render cannot change a string the caller already holds.
        const QString pdf = out_.filePath("statement.pdf");
        // An error while writing becomes a test failure that names the layout, and the caller gets
        // empty text. A loop over many layouts therefore goes on to the next one instead of ending
        // at the first exception.
        try {
            report::WritePdf(*prepared, pdf);
        } catch (...) {
            ADD_FAILURE() << file.toStdString() << ": " << ui::ErrorText(std::current_exception()).toStdString();
            return {};
        }
        return support::PdfText(pdf);
    }

    // Runs the plan's statements as the window does, then prints it.
    QString print(const StatementPlan& plan)
    {
        // The statements run in the plan's order and before the render, since the layout reads the
        // rows they store.
        for (const QString& statement : plan.statements)
            connection_->Execute(statement);
        return render(plan.file, plan.values, plan.subreports);
    }

    // Set once in SetUp and pasted into the SQL of the helpers and tests.
    QString stay_;
    // The folder and the PDF in it are removed when the fixture is destroyed.
    QTemporaryDir out_;
};

// Follows the line table through successive loads under different user codes. The early counts
// without a user filter hold only because a single user has loaded so far, so new loads belong
// after them.
TEST_F(SharedStayLayouts, LoadingProceduresLeaveTheStaysLinesForTheUser)
{
    // A pharmacy charge beside the insurer's deductions.
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('" + stay_ +
          "', 'RX1', 'PH', 'PH101', 300, 'D')"});
    // A parenthesised subquery, so that putting "Select " in front of it makes a complete
    // statement. It counts the stay's daily bill rows, including the pharmacy charge just added.
    const QString lines = "(Select Count(*) From Billing..tbBillDailyBill Where IDNum = '" + stay_ + "')";
    connection_->Execute(LoadStatement("sp_TOLV_LoadSOA", stay_, "", "Y", "00101"));
    // Apart from SHARE and HMO, the load must produce exactly one line per daily bill row: none
    // dropped and none doubled.
    EXPECT_EQ(rows("UserID = '00101' And Section <> 'SHARE' And Section <> 'HMO'"), scalar("Select " + lines).toInt());
    EXPECT_EQ(rows("Section = 'HB' And RefNum = 'RX1' And Amount = 300"), 1);
    EXPECT_EQ(
        scalar("Select Sum(Amount) From Billing..tbTolvSOALines Where IDNum = '" + stay_ + "' And Section = 'PHIC'")
            .toDouble(),
        -2800.0);
    // Deductions are stored as negative amounts, so an allocation of 2,250 appears as -2250.
    EXPECT_EQ(scalar("Select Amount From Billing..tbTolvSOALines Where IDNum = '" + stay_ + "' And Section = 'HMO'")
                  .toDouble(),
              -2250.0);
    EXPECT_EQ(rows("Section = 'SHARE'"), 2);

    // A second load of the same user replaces the first; another user's load stands beside it.
    connection_->Execute(LoadStatement("sp_TOLV_LoadSOA", stay_, "", "Y", "00101"));
    // Uses another user code, so the counts below can tell the two loads apart in the same table.
    connection_->Execute(LoadStatement("sp_TOLV_LoadSOA_NOPAYMENT", stay_, "", "Y", "00555"));
    // Still 2 after the second load; had the rows been appended, the count would be 4.
    EXPECT_EQ(rows("UserID = '00101' And Section = 'SHARE'"), 2);
    EXPECT_EQ(rows("UserID = '00555' And Section = 'PY'"), 0);
    // Equal counts mean that every line of this user carries the name of the procedure that loaded
    // it.
    EXPECT_EQ(rows("UserID = '00555' And Variant = 'sp_TOLV_LoadSOA_NOPAYMENT'"), rows("UserID = '00555'"));

    // For each procedure, one condition that must match at least one line and one that must match
    // none. Section = 'PHIC' is an exact comparison, so lines marked 'PHIC-PF' or 'PHIC-HB' do not
    // count as 'PHIC'.
    const struct {
        const char* procedure;
        const char* present;
        const char* absent;
    } variants[] = {
        {"sp_TOLV_LoadSOA_NoHMO", "Section = 'PHIC'", "Section = 'HMO'"},
        {"sp_TOLV_LoadSOA_PHIC_SPLIT", "Section = 'PHIC-PF'", "Section = 'PHIC'"},
        {"sp_TOLV_LoadSOA_PHIC_SPLIT_Multiple", "Section = 'PHIC-HB'", "Section = 'PHIC'"},
        {"sp_TOLV_LoadSOA_PHIC", "Section = 'HMO'", "Section LIKE 'PHIC-%'"},
        {"sp_TOLV_LoadSOA_PHIC_MULTIPLE", "Section = 'PF'", "Section LIKE 'PHIC-%'"},
        {"sp_TOLV_LoadSOA_Ver2", "Executive = 'Y'", "Executive = 'N'"},
    };
    for (const auto& v : variants) {
        SCOPED_TRACE(v.procedure);
        // All the variants load under the same user, so each must clear what the previous one
        // left. For example, the NoHMO load leaves 'PHIC' lines, and the PHIC_SPLIT check right
        // after it requires that there be none.
        connection_->Execute(LoadStatement(v.procedure, stay_, "", "Y", "00777", true));
        EXPECT_GT(rows(QString("UserID = '00777' And ") + v.present), 0);
        EXPECT_EQ(rows(QString("UserID = '00777' And ") + v.absent), 0);
    }
    // One account's load keeps that account's share only.
    const QString account =
        scalar("Select AccountNum From Billing..tbTolvPartition Where IDNum = '" + stay_ + "' And IsPrimary = 1")
            .toString();
    connection_->Execute(LoadStatement("sp_TOLV_LoadSOA", stay_, account, "N", "00888"));
    // The whole stay gave two SHARE lines; naming an account narrows them to one.
    EXPECT_EQ(rows("UserID = '00888' And Section = 'SHARE'"), 1);
    EXPECT_EQ(rows("UserID = '00888' And Complete = 'N'"), rows("UserID = '00888'"));
}

TEST_F(SharedStayLayouts, EveryStatementLayoutRendersTheStaysLinesAndShares)
{
    StatementState s = state();
    // The lowest reference among the stay's debit lines, looked for later in the text as proof
    // that the loaded lines reached the layout.
    const QString firstRef =
        scalar("Select Min(RefNum) From Billing..tbBillDailyBill Where IDNum = '" + stay_ + "' And DrCr = 'D'")
            .toString();
    struct Case {
        QString name;
        StatementPlan plan;
    };
    QList<Case> cases;
    // The plan is built when add is called, so a state may be changed and used again afterwards,
    // as v2 is when its pdf flag is set after its first case.
    const auto add = [&cases](const QString& name, const StatementPlan& plan) { cases.append({name, plan}); };
    StatementState all = s;
    all.clientCode = "KAPLE";
    // This must remain the first case: cases[0] is rendered again after the loop to check the
    // shares.
    add("multiple summary", MultipleCompanySummary(all));
    // Three combinations: hospital bill alone, professional fees alone, and both together with the
    // PDF flag. Each gives a multiple-company summary and a block summary.
    for (auto [hb, pf, pdf] : {std::tuple{true, false, false}, {false, true, false}, {true, true, true}}) {
        StatementState v = s;
        v.hospitalBill = hb;
        v.profFee = pf;
        v.pdf = pdf;
        add("multiple summary variant", MultipleCompanySummary(v));
        add("block variant", SummaryBlock(v, true));
    }
    StatementState noPayment = s;
    noPayment.withPersonalPayment = false;
    add("multiple departmental", MultipleCompanyDepartmental(s));
    add("multiple departmental without payment", MultipleCompanyDepartmental(noPayment));
    StatementState guw = s;
    guw.clientCode = "GUW";
    add("multiple tabular", MultipleCompanyTabular(guw));
    add("multiple tabular without payment", MultipleCompanyTabular(noPayment));
    StatementState v2 = s;
    v2.partitionV2 = true;
    add("multiple tabular V2", MultipleCompanyTabular(v2));
    v2.pdf = true;
    add("multiple tabular PDF", MultipleCompanyTabular(v2));
    add("PHIC summary", PhicSummary(s));
    add("PHIC split", PhicSplit(s, true));
    add("PHIC split without payment", PhicSplit(noPayment, false));
    StatementState voq = s;
    voq.clientCode = "VOQ";
    add("HMO allocation summary", HMOAllocationSummary(voq));
    StatementState pyo = s;
    pyo.clientCode = "PYO";
    add("tabular", SummaryTabular(pyo, true));
    StatementState package = s;
    package.phicPackage = true;
    add("PHIC package", SummaryTabular(package, true));
    StatementState pdf = s;
    pdf.pdf = true;
    add("tabular PDF", SummaryTabular(pdf, false));
    StatementState noHmo = s;
    noHmo.hmoTabular = false;
    add("tabular without HMO", SummaryTabular(noHmo, true));
    StatementState blockV2 = s;
    blockV2.blockV2 = true;
    add("block", SummaryBlock(blockV2, true));
    add("executive tabular", ExecutiveTabular(s, true));
    add("executive block", ExecutiveBlock(blockV2, true));
    add("second HMO", HMO2Summary(s, true));
    // Two passes of five department plans. The empty entry stands for the lowest stay with a debit
    // in tbBillOPDailyOut, whose number replaces the shared stay's while the rest of the state is
    // kept.
    for (const QString& stay : {stay_, QString()}) {
        StatementState d = s;
        if (stay.isEmpty())
            d.admissionNumber = scalar("Select Min(IDNum) From Billing..tbBillOPDailyOut Where DrCr = 'D'").toString();
        for (DepartmentStatement kind : {DepartmentStatement::ByORDate, DepartmentStatement::WithoutCancellation,
                                         DepartmentStatement::AllDepartments, DepartmentStatement::ExecutivePlan})
            add("by department", DepartmentPlan(d, kind, "45", "", ""));
        add("specific department",
            DepartmentPlan(d, DepartmentStatement::SpecificDepartment, "45", "01/01/2000", "12/31/2030", "LB"));
    }

    QStringList files;
    for (const Case& c : cases) {
        SCOPED_TRACE((c.name + " " + c.plan.file).toStdString());
        // Drops the leading backslash, so the names compare equal to the bare file names of the
        // folder listing at the end.
        files << c.plan.file.mid(1);
        // Loads this case's lines just before its render, so the print does not depend on what an
        // earlier case loaded.
        for (const QString& statement : c.plan.statements)
            connection_->Execute(statement);
        const QString text = render(c.plan.file, c.plan.values, c.plan.subreports);
        EXPECT_TRUE(text.contains(ModTOLV::HospitalName, Qt::CaseInsensitive)) << text.toStdString();
        // A PhilHealth statement writes its negative amounts one way, its footer's included.
        if (c.name.startsWith("PHIC"))
            EXPECT_FALSE(text.contains(QRegularExpression("\\(\\d[\\d,]*\\.\\d\\d\\)")) &&
                         text.contains(QRegularExpression("-\\d[\\d,]*\\.\\d\\d")))
                << text.toStdString();
        // The patient's name and first reference are expected only on plans for the shared stay.
        // Department plans made for the other stay skip both checks.
        if (c.plan.values[0] == stay_) {
            EXPECT_TRUE(text.contains("PATIENT OF THE SHARED STAY")) << text.toStdString();
            // The doctors' print holds the fees alone, not the stay's first (hospital) line.
            if (!c.name.startsWith("specific") && !c.plan.file.endsWith("_PF.rpt"))
                EXPECT_TRUE(text.contains(firstRef)) << text.toStdString();
        }
        // The balance line belongs to the ReportFooter sub-report, so it is required only of plans
        // that have one.
        bool footer = false;
        for (const SubreportPlan& sub : c.plan.subreports)
            footer = footer || sub.name == "ReportFooter";
        if (footer)
            EXPECT_TRUE(text.contains("Balance due")) << text.toStdString();
    }
    // The shares reach the sub-report of the multiple-company summary.
    const QString summary = render(cases[0].plan.file, cases[0].plan.values, cases[0].plan.subreports);
    // This second render does not run the plan's statements again; it prints from the rows now in
    // the tables.
    EXPECT_TRUE(summary.contains("Professional fees")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("(2,250.00)")) << summary.toStdString(); // the HMO share

    // Every statement layout shipped for these windows is among the cases.
    for (const char* file : {"SOA_Detailed_HMO_TEMP.rpt", "SOA_Detailed_HMO_TEMP_PDF.rpt"})
        files << file; // printed with the breakdown windows; checked below
    // Lists the shipped layouts by pattern and requires each to have been used by a case. A new
    // layout whose name fits a pattern fails here until a case is added.
    for (const QString& name :
         QDir(QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("reports/REPORTS_DEMO"))
             .entryList({"SOA_Summarized_*.rpt", "SOA_CompleteDepartmental_Multiple*.rpt",
                         "*SOA_CompleteDepartmental_ByORDate.rpt", "*SOA_CompleteDepartmental_NOCREDIT.rpt",
                         "*SOA_CompleteDepartmental_Specific.rpt", "StatementOfAccountSummarized*.rpt",
                         "StatementOfAccountPatientsLedgerByDepartmentPackage.rpt"}))
        EXPECT_TRUE(files.contains(name)) << name.toStdString() << " has no case";
}

// The amount printed after a label on the rendered statement ("(1,234.50)" is a credit).
lang::Currency AmountAfter(const QString& text, const QString& label)
{
    // The label must start the line and be followed by at least two blanks, the amount and the
    // line's end. "Balance due" therefore does not match "Balance due, hospital bill", since a
    // comma follows it there. The multiline option lets ^ and $ match at each line of the text,
    // and escaping keeps punctuation in a label literal.
    const QRegularExpression line("^\\s*" + QRegularExpression::escape(label) +
                                      "\\s{2,}(\\(?[\\d,]+\\.\\d\\d\\)?)\\s*$",
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(text);
    // A missing label is recorded as a failure and zero is returned, so the caller's remaining
    // comparisons still run.
    if (!m.hasMatch()) {
        ADD_FAILURE() << "no line " << label.toStdString() << " in\n" << text.toStdString();
        return {};
    }
    QString amount = m.captured(1);
    // The sign has to be read before the brackets are removed: "(1,234.50)" is noted as a credit,
    // stripped to "1234.50", parsed, and returned as -1234.50.
    const bool credit = amount.startsWith(u'(');
    amount.remove(QRegularExpression("[(),]"));
    const lang::Currency value = lang::Currency::Parse(amount).value_or(lang::Currency());
    return credit ? -value : value;
}

TEST_F(SharedStayLayouts, SplitAndNoPaymentSummariesPrintWhatTheirTitlesSay)
{
    // Beside the stay's hospital charges and its insurers' deductions: a doctor's fee with a payment
    // taken against it, the patient's own payment and a discount.
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('" + stay_ +
              "', 'PFEE1', 'MD', 'DR001', 1500, 'D')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('" + stay_ +
              "', 'PFPAY1', 'MD', 'DR001', 300, 'C')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('" + stay_ +
              "', 'OWNPAY1', 'PY', '', 500, 'C')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('" + stay_ +
              "', 'DISC1', 'DS', '', 100, 'C')"});
    // Leaves out revenue codes MD and MC so that the reference found is one of the hospital's own
    // lines, which the doctors' print must not show.
    const QString hbRef = scalar("Select Min(RefNum) From Billing..tbBillDailyBill Where IDNum = '" + stay_ +
                                 "' And DrCr = 'D' And RevenueID Not In ('MD', 'MC')")
                              .toString();
    StatementState both = state();
    both.blockV2 = true;
    // Both copies are taken after blockV2 is set, so the three states differ only in which side of
    // the bill they include.
    StatementState hb = both, pf = both;
    hb.profFee = false;
    pf.hospitalBill = false;

    // The hospital bill's and the doctors' prints split the stay: each holds its own lines, and their
    // balances add up to the whole statement's.
    struct Split {
        StatementPlan (*plan)(const StatementState&);
        const char* wholeFooter;
    };
    // Fixes the second argument so the call has the one-argument shape of Split::plan. It captures
    // nothing, which is what lets the unary plus turn it into a plain function pointer.
    const auto block = [](const StatementState& s) { return SummaryBlock(s, true); };
    for (const Split& split : {Split{+block, "Grand total"}, Split{&MultipleCompanySummary, "Balance due"}}) {
        const QString whole = print(split.plan(both));
        const QString hbText = print(split.plan(hb));
        const QString pfText = print(split.plan(pf));
        SCOPED_TRACE(split.plan(hb).file.toStdString());
        for (const char* ref : {"PFEE1", "PFPAY1", "OWNPAY1", "DISC1"})
            EXPECT_TRUE(whole.contains(ref)) << ref;
        EXPECT_TRUE(whole.contains(hbRef));
        // The patient's own payment and the discount belong to the hospital's side, while the
        // payment taken against the fee stays with the doctors' lines.
        EXPECT_TRUE(hbText.contains(hbRef) && hbText.contains("OWNPAY1") && hbText.contains("DISC1"));
        EXPECT_FALSE(hbText.contains("PFEE1") || hbText.contains("PFPAY1") || hbText.contains("Professional fees"))
            << hbText.toStdString();
        EXPECT_TRUE(pfText.contains("PFEE1") && pfText.contains("PFPAY1") && pfText.contains("Professional fees"));
        EXPECT_FALSE(pfText.contains(hbRef) || pfText.contains("OWNPAY1") || pfText.contains("Hospital charges"))
            << pfText.toStdString();
        const lang::Currency hbDue = AmountAfter(hbText, "Balance due, hospital bill");
        const lang::Currency pfDue = AmountAfter(pfText, "Balance due, professional fees");
        // Of the four added rows, the doctors' side gets 1500 - 300 = 1200 and the hospital's side
        // -500 - 100 = -600, so together they move the whole balance by 600. A line printed on
        // both sides or on neither would break the sum.
        EXPECT_EQ(hbDue + pfDue, AmountAfter(whole, "Balance due"));
        // Wrapped in QString to compare the text; two const char pointers would be compared by
        // address. Only the block summary has grand totals, and on a split print each must equal
        // that side's balance.
        if (QString(split.wholeFooter) == "Grand total") {
            EXPECT_EQ(AmountAfter(hbText, "Grand total, hospital bill"), hbDue);
            EXPECT_EQ(AmountAfter(pfText, "Grand total, professional fees"), pfDue);
        }
    }

    // Without payments: the patient's own payment leaves the lines and the balance; the discount and the
    // insurers' deductions stay.
    StatementState noPayment = state();
    noPayment.withPersonalPayment = false;
    const auto split = [](const StatementState& s) { return PhicSplit(s, false); };
    // The plus is needed here: both entries of the braced list must have the same type, and a
    // lambda beside a function pointer would not.
    for (auto plan : {+split, &MultipleCompanyTabular}) {
        const QString with = print(plan(state()));
        const QString without = print(plan(noPayment));
        SCOPED_TRACE(plan(noPayment).file.toStdString());
        EXPECT_TRUE(with.contains("OWNPAY1"));
        EXPECT_FALSE(without.contains("OWNPAY1")) << without.toStdString();
        EXPECT_TRUE(without.contains("DISC1") && without.contains("PFPAY1"));
        // The patient's 500 payment lowers the ordinary balance, so the balance before payments
        // must be exactly 500 higher. FromRaw takes scaled units, hence the multiplication by
        // Scale.
        EXPECT_EQ(AmountAfter(without, "Balance due before payments"),
                  AmountAfter(with, "Balance due") + lang::Currency::FromRaw(500 * lang::Currency::Scale));
    }

    // The PHIC package print names the stay's package and sets the PHIC's deductions against the charges.
    exec({"INSERT INTO Build_File..tbCoAdmPackage (PackageID, Package) VALUES ('PKGT', 'TEST SURGERY PACKAGE')",
          "DELETE FROM Patient_Data..tbPatient2 WHERE IDNum = '" + stay_ + "'",
          "INSERT INTO Patient_Data..tbPatient2 (IDNum, PackageID) VALUES ('" + stay_ + "', 'PKGT')"});
    StatementState package = state();
    package.phicPackage = true;
    // Also printed after the package has been assigned, so the phicPackage flag alone accounts for
    // the package's name appearing in one print and not in the other.
    const QString plain = print(SummaryTabular(state(), true));
    const QString packaged = print(SummaryTabular(package, true));
    EXPECT_FALSE(plain.contains("TEST SURGERY PACKAGE"));
    EXPECT_TRUE(packaged.contains("Package: TEST SURGERY PACKAGE")) << packaged.toStdString();
    EXPECT_EQ(AmountAfter(packaged, "PHIC package"), AmountAfter(packaged, "Less PHIC"));
    // The deduction is read as a negative number, so it is added. With charges of 10,000.00 and
    // "(2,800.00)" printed as the deduction, the remainder must be 7,200.00.
    EXPECT_EQ(AmountAfter(packaged, "Charges beyond the PHIC package"),
              AmountAfter(packaged, "Total charges") + AmountAfter(packaged, "Less PHIC"));
}

// A discount's doctor share (FD, a doctor's line of a positive amount) and a package deal's income line (EP, a
// debit) lower what the stay owes: the statement's balance falls by both, the discount's share prints with the
// doctors' fees and never among the hospital's charges.
TEST_F(SharedStayLayouts, TheSummaryPrintsEachLineOnTheSideItLowers)
{
    StatementState both = state();
    both.blockV2 = true;
    StatementState hb = both, pf = both;
    hb.profFee = false;
    pf.hospitalBill = false;
    // Has to be taken before the two rows are inserted, since it is the starting point for the
    // change measured below.
    const lang::Currency before = AmountAfter(print(SummaryBlock(both, true)), "Balance due");
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('" + stay_ +
              "', 'FDSHARE1', 'FD', 'DR001', 50, 'P')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('" + stay_ +
              "', 'PKGEP1', 'EP', '', 100, 'D')"});
    const QString whole = print(SummaryBlock(both, true));
    // The discount share of 50 and the package line of 100 both reduce the balance, 150 in all,
    // although the package line is stored as a debit.
    EXPECT_EQ(AmountAfter(whole, "Balance due"), before - lang::Currency(150));
    const QString hbText = print(SummaryBlock(hb, true));
    const QString pfText = print(SummaryBlock(pf, true));
    EXPECT_FALSE(hbText.contains("FDSHARE1")) << hbText.toStdString();
    EXPECT_TRUE(pfText.contains("FDSHARE1")) << pfText.toStdString();
    EXPECT_TRUE(hbText.contains("PKGEP1"));
    // The package line counts on the hospital's side and the discount share on the doctors', so
    // the two partial balances must still add up to the whole.
    EXPECT_EQ(AmountAfter(hbText, "Balance due, hospital bill") + AmountAfter(pfText, "Balance due, professional fees"),
              AmountAfter(whole, "Balance due"));
}

// Covers the two layouts that the larger layout test adds to its list without rendering. No
// loading statement is run here; they print from the seeded data and the values given.
TEST_F(SharedStayLayouts, DetailedHMOLayoutsRender)
{
    QVariantList values = {stay_, "C0002", ModTOLV::HospitalAddress, "PATIENT OF THE SHARED STAY"};
    // Pads the four leading values with empty texts up to 25. The six zeros that follow bring the
    // list to 31 values, with the numeric ones at positions 25 to 30.
    while (values.size() < 25)
        values << QString();
    for (int k = 0; k < 6; ++k)
        values << 0.0;
    for (const char* file : {"\\SOA_Detailed_HMO_TEMP.rpt", "\\SOA_Detailed_HMO_TEMP_PDF.rpt"}) {
        const QString text = render(file, values, {});
        EXPECT_TRUE(text.contains("PATIENT OF THE SHARED STAY")) << file;
    }
}

TEST_F(SharedStayLayouts, CompanyStatementLayoutsRenderFromTheDemoHospital)
{
    const QString account = scalar("Select Min(AccountNum) From Billing..tbTolvTransmittal").toString();
    // The first and last ledger dates become the default period, so the statements span the whole
    // of the seeded ledger.
    const QDate first = scalar("Select Min(TransDate) From Billing..tbTolvLedger").toDateTime().date();
    const QDate last = scalar("Select Max(TransDate) From Billing..tbTolvLedger").toDateTime().date();
    ASSERT_FALSE(account.isEmpty());
    CompanyStatementInputs in;
    in.accountCode = account;
    in.beginDate = first.toString("MM/dd/yyyy");
    in.endDate = last.toString("MM/dd/yyyy");
    in.certifierName = "ROSARIO B. DEMETRIO";
    in.certifiedByTitle = "FINANCE OFFICER";
    in.hospitalName = ModTOLV::HospitalName;
    in.hospitalAddress = ModTOLV::HospitalAddress;
    in.employeeName = "ADMINISTRATOR, SYSTEM";
    db::Recordset company = connection_->Execute(AccountNameStatement(account));
    // The braces fill the company by position: name, address, officer.
    in.company = {company.Fields("Company").Text(), company.Fields("Address").Text(), company.Fields("Officer").Text()};
    const QString invoice =
        scalar("Select Min(InvoiceNum) From Billing..tbTolvTransmittal Where AccountNum = '" + account + "'")
            .toString();

    struct Case {
        QString kind;
        OverallStatementFormat format;
    };
    // The same report type can lead to different layouts depending on its format, so "A" appears
    // five times with different flags. The flags are positional, and empty braces leave the format
    // at its defaults.
    const QList<Case> cases = {
        {"I", {}},
        {"A", {false, false, true, false, false}},
        {"A", {false, false, true, true, false}},
        {"A", {false, false, true, true, true}},
        {"A", {false, false, false, true, false}},
        {"O", {true, false, false, false, false}},
        {"A", {true, true, false, false, false}},
        {"C", {}},
        {"D", {}},
        {"E", {}},
        {"F", {}},
        {"G", {}},
        {"Endorsement", {}},
        {"Endorsement IN PATIENT", {}},
        {"Endorsement OUT PATIENT", {}},
        {"Endorsement Detailed", {}},
    };
    QStringList files;
    for (const Case& c : cases) {
        in.reportType = c.kind;
        in.format = c.format;
        // The inputs object is shared by all the cases, so the begin date is set again on each
        // pass; otherwise the wide range used for "C" would carry over to the cases after it.
        in.beginDate = c.kind == "C" ? "01/01/2000" : first.toString("MM/dd/yyyy");
        if (c.kind == "C")
            connection_->Execute(AgingRecomputeStatement(in.beginDate, in.endDate, account));
        // Built after the inputs are complete and, for "C", after the aging has been recomputed
        // for the same dates and account.
        const CompanyStatement statement = CompanyStatementFor(in);
        SCOPED_TRACE((c.kind + " " + statement.file).toStdString());
        files << statement.file;
        QList<SubreportPlan> subs;
        // A sub-report, where there is one, receives the same values as its main report.
        if (!statement.subreport.isEmpty())
            subs.append({statement.subreport, statement.values});
        // These statements hold a bare file name, so the backslash is added here, unlike the stay
        // plans, which already carry it.
        const QString text = render("\\" + statement.file, statement.values, subs);
        EXPECT_TRUE(text.contains(ModTOLV::HospitalName, Qt::CaseInsensitive)) << text.toStdString();
        if (c.kind.startsWith("Endorsement") && c.kind != "Endorsement OUT PATIENT")
            EXPECT_TRUE(text.contains(invoice)) << text.toStdString();
        if (c.kind == "G")
            EXPECT_TRUE(text.contains("BY CLASSIFICATION")) << text.toStdString();
        if (c.kind == "I" || c.kind == "C")
            EXPECT_TRUE(text.contains(in.company.company.toUpper())) << text.toStdString();
    }
    in.reportType.clear();
    const CompanyStatement vrel = VrelFormatStatement(in);
    // Added to the list by hand, because this layout comes from its own function and not from the
    // case table, and the folder check below expects it.
    files << vrel.file;
    EXPECT_TRUE(render("\\" + vrel.file, vrel.values, {}).contains("ROSARIO B. DEMETRIO"));
    for (const QString& name :
         QDir(QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("reports/REPORTS_DEMO"))
             .entryList({"OverAllStatementOfAccount.rpt", "OverAllStatementOfAccount_CutOff.rpt", "Kestal*.rpt",
                         "StatementOfAccount.rpt", "StatementOfAccountII.rpt", "Aging.rpt", "Aging_Invoice.rpt",
                         "AgingDetailedVer2.rpt", "AgingSummaryVer2.rpt", "Endorsement*.rpt", "TransmittalDetails.rpt",
                         "StatementOfAccountVrelFormat.rpt"}))
        EXPECT_TRUE(files.contains(name)) << name.toStdString() << " has no case";
}

} // namespace
