/*
 * Describes each statement as a plan: the database calls it needs, its report file, the values for
 * the report and the sub-reports with theirs. Nothing here queries the database or touches a
 * window; the functions read the StatementState and their arguments and give back text and lists.
 * Values are told apart by position alone, so inserting or dropping one shifts all that follow.
 * Shared helpers build the common leading positions and the blocks of account shares, and each
 * plan appends its own tail.
 */
#include "statements/StatementPlans.h"

#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "statements/StatementRules.h"

namespace statements {

namespace {

// A partition account's share, the leading number of its text, as the layouts take it (a double).
QVariant shareValue(const QString& text)
{
    return QVariant(lang::ValCurrency(text).ToDouble());
}

QString Flag(bool on)
{
    return on ? QStringLiteral("Y") : QStringLiteral("N");
}

// The account number the summaries print while no account is chosen in the box.
QString AccountWhenSingle(const StatementState& s)
{
    // A chosen account empties the number. The text is not trimmed here, so a box holding just a
    // blank counts as a choice.
    return s.accountBoxText.isEmpty() ? s.headerAccountNum : QString();
}

SubreportPlan Footer(const StatementState& s)
{
    return {QStringLiteral("ReportFooter"), {s.admissionNumber}};
}

// The sub-reports of one stay that some clients add to the summaries in columns.
void AddClientSubreports(const StatementState& s, StatementPlan& plan)
{
    if (s.clientCode == u"GUW")
        plan.subreports.append({QStringLiteral("CashAssessment"), {s.admissionNumber}});
    if (s.clientCode == u"VOQ")
        plan.subreports.append({QStringLiteral("RoomSummary"), {s.admissionNumber}});
    // The footer is added for all clients and comes after the clients' own sub-reports.
    plan.subreports.append(Footer(s));
}

// Positions 0 to 13 of the summaries in columns and of the PHIC and HMO statements: the stay and the
// patient, an account number and company at 4 and 5, the dates, the room, and the integer 0.
QVariantList StayHeader(const StatementState& s, const QString& address, const QVariant& account,
                        const QVariant& company)
{
    // These are fourteen values, so what a caller appends begins at position 14.
    return {
        s.admissionNumber, s.hospitalAddress, s.patientName, address,    account,         company,         s.hospNum,
        s.admissionDate,   s.dischargeDate,   s.patientRoom, s.roomRate, s.admissionTime, s.dischargeTime, 0};
}

// Positions 0 to 25 of the single-account summaries in columns: the stay and the patient, the account at 4
// and 16 with the account's and the ledger's company at 5 and 6, the preparer at 15 and the complete flag
// at 18.
QVariantList TabularValues(const StatementState& s, const QString& account, const QString& preparer,
                           const QString& flag)
{
    // The ledger company at 6 puts the hospital number at 7, one place later than in StayHeader,
    // so the two lists cannot stand in for each other.
    return {s.admissionNumber,
            s.hospitalAddress,
            s.patientName,
            s.patientAddress,
            account,
            s.accountCompany,
            s.ledgerCompany,
            s.hospNum,
            s.admissionDate,
            s.dischargeDate,
            s.patientRoom,
            s.roomRate,
            s.admissionTime,
            s.dischargeTime,
            0,
            preparer,
            account,
            s.patientAge,
            flag,
            s.attendingDoctor,
            QString(),
            s.admissionRemarks,
            s.employeeCode,
            s.hospitalTin,
            s.hospitalContact,
            QString()};
}

} // namespace

// Gives n + 1 numbers, the primary account's first, with 0 for the account that was chosen. With a
// primary "P" of 500, companies "A" and "B" with "100" and "250", "B" for both chosen names and n
// = 2, the result is 500, 100, 0. The primary account has its own name to compare with because
// HMODetailed passes a different one, and primaryZero clears its share whatever the names are.
QVariantList ShareValues(const AccountShares& shares, const QString& primaryChosen, const QString& chosenCompany, int n,
                         bool primaryZero)
{
    QVariantList values;
    // The layouts take their numbers as doubles: a share becomes one only here.
    values << ((primaryZero || shares.primaryCompany == primaryChosen) ? 0.0 : shares.primaryAmount.ToDouble());
    // A company or amount past the end of its list is read as empty text, so the count of values
    // depends on n alone.
    for (int k = 0; k < n; ++k)
        values << (shares.companies.value(k) == chosenCompany ? QVariant(0.0) : shareValue(shares.amounts.value(k)));
    return values;
}

// Lays out the primary company, n companies, the primary share and n shares, which makes 2n + 2
// values: 12 for five accounts and 22 for ten. The names always stay in the list; a chosen account
// loses only its amount.
QVariantList AccountBlock(const AccountShares& shares, const QString& chosenCompany, int n, bool primaryZero)
{
    QVariantList block;
    block << shares.primaryCompany;
    for (int k = 0; k < n; ++k)
        block << shares.companies.value(k);
    block << ShareValues(shares, chosenCompany, chosenCompany, n, primaryZero);
    return block;
}

// Because of the having clause, a stay without charges, or with a total of zero or less, gives no
// row at all instead of a row with 0.
QString HMOAllocationQuery(const QString& stay)
{
    return QStringLiteral("Select sum(isnull(Amount,0)) as Amount from Billing..tbBillHMOCharges where IDNum = ") +
           db::Quote(stay) + QStringLiteral(" Group by IDNum having sum(Amount) > 0 ");
}

// The arguments go by position, so an empty account is still passed as quoted empty text. Stay
// 123, no account, "Y" and user E1 give BILLING..sp_TOLV_LoadSOA '123','','Y','E1', and the
// executive form adds ,'Y' at the end.
QString LoadStatement(const QString& procedure, const QString& stay, const QString& account, const QString& complete,
                      const QString& employeeCode, bool executive)
{
    return QStringLiteral("BILLING..") + procedure + " " + db::Quote(stay) + "," + db::Quote(account) + "," +
           db::Quote(complete) + "," + db::Quote(employeeCode) + (executive ? QStringLiteral(",'Y'") : QString());
}

StatementPlan MultipleCompanySummary(const StatementState& s)
{
    // The medical fee's account block grows with this number: 12 values for five accounts, 22 for
    // ten.
    const int n = s.partitionV2 ? 10 : 5;
    const QString chosen = s.accountBoxText.trimmed();
    const QString personal = Flag(s.withPersonalPayment);
    StatementPlan plan;
    plan.statements << LoadStatement("sp_TOLV_LoadSOA_Ver2", s.admissionNumber, s.chosenAccountNum, "Y",
                                     s.employeeCode);
    // Exactly one checked part selects that part's file and wins over the PDF choice. With both or
    // neither checked, pdf decides between the last two files.
    if (s.hospitalBill && !s.profFee)
        plan.file = QStringLiteral("\\StatementOfAccountSummarized_Multiple_HB.rpt");
    else if (s.profFee && !s.hospitalBill)
        plan.file = QStringLiteral("\\StatementOfAccountSummarized_Multiple_PF.rpt");
    else if (s.pdf)
        plan.file = QStringLiteral("\\StatementOfAccountSummarized_Multiple_PDF.rpt");
    else
        plan.file = QStringLiteral("\\StatementOfAccountSummarized_Multiple.rpt");
    plan.values = StayHeader(s, s.patientAddress, s.chosenAccountNum, s.accountBoxText);
    // This tail fills positions 14 to 25, with the billing date and time last.
    plan.values << s.preparedByName << s.patientAge << s.attendingDoctor << s.creditLineText << QString()
                << s.hospitalTin << s.hospitalContact << QString() << QString() << s.position << s.billingDate
                << s.billingTime;
    // The hospital bill gets an empty account, whereas the medical fee below gets the chosen one.
    plan.subreports.append(
        {QStringLiteral("HospitalBill"), {s.admissionNumber, QString(), "Y", s.employeeCode, personal}});
    QVariantList fee = {s.admissionNumber, s.chosenAccountNum, "Y", s.employeeCode};
    // An HMO allocation total other than zero clears the primary account's share. With the four
    // values before the block and the payment flag after it, the list has 17 values for five
    // accounts and 27 for ten.
    fee << AccountBlock(s.shares, chosen, n, !s.hmoAllocationTotal.IsZero()) << personal;
    plan.subreports.append({QStringLiteral("MedicalFee"), fee});
    plan.subreports.append(Footer(s));
    if (s.clientCode == u"KAPLE")
        plan.subreports.append({QStringLiteral("RoomSummary"), {s.admissionNumber}});
    return plan;
}

StatementPlan MultipleCompanyDepartmental(const StatementState& s)
{
    StatementPlan plan;
    plan.file = s.withPersonalPayment ? QStringLiteral("\\SOA_CompleteDepartmental_MultipleNew.rpt")
                                      : QStringLiteral("\\SOA_CompleteDepartmental_MultipleNew_NoPayment.rpt");
    plan.values = s.standard;
    // The block is fixed at five accounts here, whatever partitionV2 says, and the primary share
    // becomes 0 only when that account is the chosen one. The letterhead flag has to follow the
    // block's 12 values.
    plan.values << AccountBlock(s.shares, s.accountBoxText.trimmed(), 5, false) << s.letterheadFlag;
    return plan;
}

StatementPlan MultipleCompanyTabular(const StatementState& s)
{
    const int n = s.partitionV2 ? 10 : 5;
    StatementPlan plan;
    plan.statements << LoadStatement("sp_TOLV_LoadSOA", s.admissionNumber, QString(), "Y", s.employeeCode);
    // The PDF file wins over the payment choice, and partitionV2 counts only among the files with
    // personal payment.
    if (s.pdf)
        plan.file = QStringLiteral("\\SOA_Summarized_Columns_Multiple_PDF.rpt");
    else if (s.withPersonalPayment && s.partitionV2)
        plan.file = QStringLiteral("\\SOA_Summarized_Columns_Multiple_V2.rpt");
    else if (s.withPersonalPayment)
        plan.file = QStringLiteral("\\SOA_Summarized_Columns_Multiple.rpt");
    else
        plan.file = QStringLiteral("\\SOA_Summarized_Columns_Multiple_NoPayment.rpt");
    // With an account in the box, the number at 4 and 15 is empty and the company at 5 is the
    // box's text. With an empty box, both come from the stay's own account.
    const QString account = AccountWhenSingle(s);
    plan.values =
        StayHeader(s, s.patientAddress, account, s.accountBoxText.isEmpty() ? s.accountCompany : s.accountBoxText);
    plan.values << s.preparedByName << account << s.patientAge << "Y" << s.attendingDoctor << s.creditLineText
                << s.admissionRemarks << s.employeeCode << s.hospitalTin << s.hospitalContact << QString();
    // The values before this reach position 24, so the account block starts at 25 and the
    // letterhead flag comes last, at 37 for five accounts or 47 for ten.
    plan.values << AccountBlock(s.shares, s.accountBoxText.trimmed(), n, !s.hmoAllocationTotal.IsZero())
                << s.letterheadFlag;
    AddClientSubreports(s, plan);
    return plan;
}

namespace {
// The 26 values the PHIC statements pass first.
QVariantList PhicValues(const StatementState& s, const QString& company)
{
    const QString account = AccountWhenSingle(s);
    // Position 3 takes the member's address here, where the other summaries pass the patient's.
    QVariantList values = StayHeader(s, s.memberAddress, account, company);
    // The preparer at 14 is the current user, not the prepared-by name, and the footer flag at 25
    // closes the shared part.
    values << s.employeeName << account << s.patientAge << "N" << s.attendingDoctor << s.creditLineText
           << s.admissionRemarks << s.employeeCode << s.hospitalTin << s.hospitalContact << QString() << s.footerFlag;
    return values;
}
} // namespace

StatementPlan PhicSummary(const StatementState& s)
{
    // Client HOJI has two procedures of its own, selected by multipleCompany, which therefore has
    // to be set before the plan is built. For other clients the flag has no effect.
    QString procedure = QStringLiteral("sp_TOLV_LoadSOA");
    if (s.clientCode == u"HOJI")
        procedure = s.multipleCompany ? QStringLiteral("sp_TOLV_LoadSOA_PHIC_MULTIPLE")
                                      : QStringLiteral("sp_TOLV_LoadSOA_PHIC");
    StatementPlan plan;
    plan.statements << LoadStatement(procedure, s.admissionNumber, QString(), "Y", s.employeeCode);
    plan.file = QStringLiteral("\\SOA_Summarized_Columns_PHIC.rpt");
    plan.values = PhicValues(s, s.accountCompany);
    // The five companies take positions 26 to 30 and their amounts 31 to 35. The amounts are
    // passed in full even for a chosen account, and the primary account is not in the list.
    for (int k = 0; k < 5; ++k)
        plan.values << s.shares.companies.value(k);
    for (int k = 0; k < 5; ++k)
        plan.values << shareValue(s.shares.amounts.value(k));
    plan.subreports.append(Footer(s));
    return plan;
}

// The argument multiple affects only the procedure; the file depends on personal payment alone. No
// shares are passed, as the company at position 5 is the list of the partition's companies.
StatementPlan PhicSplit(const StatementState& s, bool multiple)
{
    StatementPlan plan;
    plan.statements << LoadStatement(multiple ? QStringLiteral("sp_TOLV_LoadSOA_PHIC_SPLIT_Multiple")
                                              : QStringLiteral("sp_TOLV_LoadSOA_PHIC_SPLIT"),
                                     s.admissionNumber, QString(), "Y", s.employeeCode);
    plan.file = s.withPersonalPayment ? QStringLiteral("\\SOA_Summarized_Columns_PHIC_New_Split.rpt")
                                      : QStringLiteral("\\SOA_Summarized_Columns_PHIC_New_Split_NoPayment.rpt");
    plan.values = PhicValues(s, s.partitionCompanyList);
    plan.subreports.append(Footer(s));
    return plan;
}

StatementPlan HMOAllocationSummary(const StatementState& s)
{
    const QString chosen = s.accountBoxText.trimmed();
    StatementPlan plan;
    // The breakdown account is used for loading and again at positions 4 and 15, whatever the
    // account box shows; the box affects just the company at 5 and the shares.
    plan.statements << LoadStatement("sp_TOLV_LoadSOA", s.admissionNumber, s.breakdownAccountNum, "Y", s.employeeCode);
    plan.file = QStringLiteral("\\SOA_Summarized_Columns_HMO.rpt");
    plan.values = StayHeader(s, s.patientAddress, s.breakdownAccountNum,
                             s.accountBoxText.isEmpty() ? s.accountCompany : s.accountBoxText);
    plan.values << s.preparedByName << s.breakdownAccountNum << s.patientAge << "Y" << s.attendingDoctor << QString()
                << s.admissionRemarks << s.employeeCode << s.hospitalTin << s.hospitalContact << QString()
                << s.shares.primaryCompany;
    // With the primary company at 25 and the shares below, positions 25 to 36 hold the same twelve
    // values that AccountBlock gives for five accounts. The last value is at 37.
    for (int k = 0; k < 5; ++k)
        plan.values << s.shares.companies.value(k);
    plan.values << ShareValues(s.shares, chosen, chosen, 5, false) << "N";
    AddClientSubreports(s, plan);
    return plan;
}

// This plan lists no database call. Its values have an order of their own, with the breakdown
// account at 1 and no room rate, so StayHeader cannot be used for them.
StatementPlan HMODetailed(const StatementState& s)
{
    const QString chosen = s.accountBoxText.trimmed();
    StatementPlan plan;
    plan.file =
        s.pdf ? QStringLiteral("\\SOA_Detailed_HMO_TEMP_PDF.rpt") : QStringLiteral("\\SOA_Detailed_HMO_TEMP.rpt");
    plan.values << s.admissionNumber << s.breakdownAccountNum << s.hospitalAddress << s.patientName << s.patientAddress
                << AccountWhenSingle(s) << s.accountCompany << s.hospNum << s.admissionDate << s.dischargeDate
                << s.patientRoom << s.admissionTime << s.dischargeTime << s.employeeName << s.patientAge
                << s.attendingDoctor << s.hospitalTin << s.hospitalContact << s.breakdownAccountName
                << s.shares.primaryCompany;
    for (int k = 0; k < 5; ++k)
        plan.values << s.shares.companies.value(k);
    // With an empty box, the primary account is compared with the breakdown account's name and the
    // five others with "". If the primary company is the breakdown account, its share becomes 0
    // while the named companies keep theirs. An HMO allocation total other than zero clears the
    // primary share in any case.
    plan.values << ShareValues(s.shares, chosen.isEmpty() ? s.breakdownAccountName : chosen, chosen, 5,
                               !s.hmoAllocationTotal.IsZero());
    return plan;
}

StatementPlan SummaryTabular(const StatementState& s, bool complete)
{
    const QString flag = Flag(complete);
    StatementPlan plan;
    // Payment, package and PDF choices count only while hmoTabular is on, and only then does the
    // load call get the chosen account. Otherwise one procedure and one file serve all cases.
    if (s.hmoTabular) {
        plan.statements << LoadStatement(s.withPersonalPayment ? QStringLiteral("sp_TOLV_LoadSOA")
                                                               : QStringLiteral("sp_TOLV_LoadSOA_NOPAYMENT"),
                                         s.admissionNumber, s.chosenAccountNum, flag, s.employeeCode);
        // The package file is tested first, so it wins when pdf is set as well.
        plan.file = s.phicPackage ? QStringLiteral("\\SOA_Summarized_Columns_PHICPackage.rpt")
                    : s.pdf       ? QStringLiteral("\\SOA_Summarized_Columns_PDF.rpt")
                                  : QStringLiteral("\\SOA_Summarized_Columns.rpt");
    } else {
        plan.statements << LoadStatement("sp_TOLV_LoadSOA_NoHMO", s.admissionNumber, QString(), flag, s.employeeCode);
        plan.file = QStringLiteral("\\SOA_Summarized_Columns_NoHMO.rpt");
    }
    plan.values = TabularValues(s, AccountWhenSingle(s), s.preparedByName, flag);
    // These nine values follow the 26 of TabularValues: the letterhead flag is at 28, the medicare
    // type at 31, the control number at 33 and the discount name at 34. The empty texts between
    // them hold the places.
    plan.values << QString() << 0 << s.letterheadFlag << QString() << QString() << s.medicareType << QString()
                << s.controlNum << s.discountName;
    if (s.clientCode == u"PYO")
        plan.subreports.append({QStringLiteral("PartitionCharges"), {s.admissionNumber}});
    AddClientSubreports(s, plan);
    return plan;
}

namespace {
// Positions 0 to 22 of the block layouts; preparer is the prepared-by name or the user's name.
QVariantList BlockValues(const StatementState& s, const QString& preparer)
{
    // The package name is printed at position 18 for client VEXTIN only, and the caller has to
    // fill it in before the plan is built. The admission remarks are not used in the block
    // layouts.
    const QString remarks = s.clientCode == u"VEXTIN" ? s.packageName : QString();
    QVariantList values = StayHeader(s, s.patientAddress, AccountWhenSingle(s), s.accountBoxText);
    values << preparer << s.patientAge << s.attendingDoctor << QString() << remarks << s.hospitalTin
           << s.hospitalContact << QString() << QString();
    return values;
}

// Both totals get the same values as the bill sub-reports of their plan, so a change to that list
// reaches them too.
void AddBlockTotals(const StatementState& s, StatementPlan& plan, const QVariantList& values)
{
    if (!s.blockV2)
        return;
    plan.subreports.append({QStringLiteral("BillLessTotal"), values});
    plan.subreports.append({QStringLiteral("BillGrandTotal"), values});
}
} // namespace

StatementPlan SummaryBlock(const StatementState& s, bool complete)
{
    // Both flags are false when both boxes or neither are checked, and then the full file and both
    // sub-reports are used.
    const bool onlyHospitalBill = s.hospitalBill && !s.profFee;
    const bool onlyProfFee = s.profFee && !s.hospitalBill;
    StatementPlan plan;
    plan.statements << LoadStatement("sp_TOLV_LoadSOA_Ver2", s.admissionNumber, QString(), Flag(complete),
                                     s.employeeCode);
    plan.file = onlyHospitalBill ? QStringLiteral("\\SOA_Summarized_Block_HB.rpt")
                : onlyProfFee    ? QStringLiteral("\\SOA_Summarized_Block_PF.rpt")
                : s.pdf          ? QStringLiteral("\\SOA_Summarized_Block_PDF.rpt")
                                 : QStringLiteral("\\SOA_Summarized_Block.rpt");
    plan.values = BlockValues(s, s.preparedByName);
    plan.values << "A";
    // The third value is "N" for period and complete statements alike; in this plan only the load
    // call tells the two apart.
    const QVariantList sub = {s.admissionNumber, AccountWhenSingle(s), "N", s.employeeCode,
                              Flag(s.withPersonalPayment)};
    // The part that the chosen file leaves out gets no sub-report, so this test and the next must
    // agree with the choice of file above.
    if (!onlyProfFee)
        plan.subreports.append({QStringLiteral("HospitalBill"), sub});
    if (!onlyHospitalBill)
        plan.subreports.append({QStringLiteral("MedicalFee"), sub});
    AddBlockTotals(s, plan, sub);
    plan.subreports.append(Footer(s));
    if (s.clientCode == u"KAPLE")
        plan.subreports.append({QStringLiteral("RoomSummary"), {s.admissionNumber}});
    return plan;
}

StatementPlan ExecutiveTabular(const StatementState& s, bool complete)
{
    const QString flag = Flag(complete);
    StatementPlan plan;
    // The last argument adds the extra 'Y' that marks the executive form of the call.
    plan.statements << LoadStatement("sp_TOLV_LoadSOA", s.admissionNumber, QString(), flag, s.employeeCode, true);
    plan.file = QStringLiteral("\\SOA_Summarized_Columns.rpt");
    // The stay's own account is printed even when another is chosen in the box, and the current
    // user stands as the preparer. The letterhead flag then follows at position 26.
    plan.values = TabularValues(s, s.headerAccountNum, s.employeeName, flag);
    plan.values << s.letterheadFlag;
    plan.subreports.append(Footer(s));
    return plan;
}

StatementPlan ExecutiveBlock(const StatementState& s, bool complete)
{
    StatementPlan plan;
    plan.statements << LoadStatement("sp_TOLV_LoadSOA_Ver2", s.admissionNumber, QString(), Flag(complete),
                                     s.employeeCode, true);
    plan.file = QStringLiteral("\\SOA_Summarized_Block.rpt");
    plan.values = BlockValues(s, s.employeeName);
    // These three take positions 23 to 25, after the shared block values.
    plan.values << s.position << s.billingDate << s.billingTime;
    // The fifth value, personal payment in SummaryBlock, is fixed at "Y" here whatever the check
    // box says, and a sixth value is added that SummaryBlock does not pass.
    const QVariantList sub = {s.admissionNumber, AccountWhenSingle(s), "N", s.employeeCode, "Y", "Y"};
    plan.subreports.append({QStringLiteral("HospitalBill"), sub});
    plan.subreports.append({QStringLiteral("MedicalFee"), sub});
    AddBlockTotals(s, plan, sub);
    plan.subreports.append(Footer(s));
    return plan;
}

StatementPlan HMO2Summary(const StatementState& s, bool complete)
{
    const QString flag = Flag(complete);
    // Follows the rule of AccountWhenSingle, but with the second HMO's account. The load call gets
    // an empty account in either case.
    const QString account = s.accountBoxText.isEmpty() ? s.hmo2Account : QString();
    StatementPlan plan;
    plan.statements << LoadStatement("sp_TOLV_LoadSOA", s.admissionNumber, QString(), flag, s.employeeCode);
    plan.file = QStringLiteral("\\SOA_Summarized_Columns_HMO2.rpt");
    plan.values = StayHeader(s, s.patientAddress, account, s.hmo2Company);
    // The tail runs from 14 to 31: the complete flag is at 17, the letterhead flag at 27 and the
    // medicare type at 30.
    plan.values << s.employeeName << account << s.patientAge << flag << s.attendingDoctor << QString()
                << s.admissionRemarks << s.employeeCode << s.hospitalTin << s.hospitalContact << QString() << QString()
                << 0 << s.letterheadFlag << QString() << QString() << s.medicareType << QString();
    plan.subreports.append(Footer(s));
    return plan;
}

StatementPlan DepartmentPlan(const StatementState& s, DepartmentStatement kind, const QString& age,
                             const QString& startDate, const QString& endDate, const QString& departmentCode)
{
    QVariantList standard = s.standard;
    // A short list is filled up with empty texts so that position 29 exists before the age is
    // written there. The work is done on a copy, so the state's own standard values keep their
    // age.
    while (standard.size() < 30)
        standard << QString();
    standard[29] = age;
    StatementPlan plan;
    switch (kind) {
    case DepartmentStatement::ByORDate:
        plan.file = StatementFile(QStringLiteral("\\SOA_CompleteDepartmental_ByORDate.rpt"), s.admissionNumber);
        plan.values = standard;
        break;
    case DepartmentStatement::WithoutCancellation:
        plan.file = StatementFile(QStringLiteral("\\SOA_CompleteDepartmental_NOCREDIT.rpt"), s.admissionNumber);
        plan.values = standard;
        break;
    case DepartmentStatement::AllDepartments:
    case DepartmentStatement::SpecificDepartment:
        // One list serves both: the department code at 1 (empty for all) and the range at 2 and 3.
        plan.file = StatementFile(QStringLiteral("\\SOA_CompleteDepartmental_Specific.rpt"), s.admissionNumber);
        plan.values = {s.admissionNumber, kind == DepartmentStatement::AllDepartments ? QString() : departmentCode,
                       startDate, endDate};
        // The first two standard values give way to the four above, and the 28 from position 2 on
        // follow them, which makes 32 in all. Each moves two places, so the age goes from 29 to
        // 31.
        plan.values << standard.mid(2, 28);
        break;
    case DepartmentStatement::ExecutivePlan:
        // The file is named directly and not through StatementFile, so both kinds of stay open the
        // same one.
        plan.file = QStringLiteral("\\StatementOfAccountPatientsLedgerByDepartmentPackage.rpt");
        // Takes positions 0 to 15 and so drops the age at 29. The credit line comes next at 16, as
        // a double, and the list ends at 20.
        plan.values = standard.mid(0, 16);
        plan.values << s.creditLine.ToDouble() << s.hospitalTin << s.hospitalContact << QString() << QString();
        break;
    }
    return plan;
}

// A department name matters only for the specific statement, whose caption ends in a blank so that
// the name can be joined to it.
QString DepartmentCaption(DepartmentStatement kind, const QString& departmentName)
{
    switch (kind) {
    case DepartmentStatement::ByORDate:
    case DepartmentStatement::WithoutCancellation:
        // One caption for both, as the hospital knows them.
        return QStringLiteral("Statement of Account By Date of Company Payment ");
    case DepartmentStatement::AllDepartments:
        return QStringLiteral("Statement of Account By Department ");
    case DepartmentStatement::SpecificDepartment:
        return QStringLiteral("Statement of Account By Department ") + departmentName;
    case DepartmentStatement::ExecutivePlan:
        return QStringLiteral("Statement of Account By Department");
    }
    return {};
}

} // namespace statements
