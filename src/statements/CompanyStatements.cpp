/*
 * Turns a window's choices into plain data: the SQL to run beforehand and, for a report kind, the
 * file, values, sub-report and caption. Values are matched by position, so the order and number of
 * each list must agree with its report file. The Kind functions tell which preparations a kind
 * needs before CompanyStatementFor builds it. They compare with capitals and do not convert,
 * whereas CompanyStatementFor converts the kind itself, so their caller must pass capitals.
 */
#include "statements/CompanyStatements.h"

#include "platform/db/SqlText.h"

namespace statements {

// The first match decides: qwtFormat, then cutOff, then kestal. sdSummary counts only with
// qwtFormat, and kestalDetails only with both cutOff and kestal; kestal and kestalDetails without
// cutOff give KestalFoundation.rpt.
QString OverallStatementFile(const OverallStatementFormat& f)
{
    if (f.qwtFormat)
        return f.sdSummary ? QStringLiteral("StatementOfAccountII.rpt") : QStringLiteral("StatementOfAccount.rpt");
    if (f.cutOff) {
        if (f.kestal)
            return f.kestalDetails ? QStringLiteral("KestalFoundation_withCutOff_Details.rpt")
                                   : QStringLiteral("KestalFoundation_withCutOff.rpt");
        return QStringLiteral("OverAllStatementOfAccount_CutOff.rpt");
    }
    return f.kestal ? QStringLiteral("KestalFoundation.rpt") : QStringLiteral("OverAllStatementOfAccount.rpt");
}

QString AccountNameStatement(const QString& accountCode)
{
    return QStringLiteral("Billing..sp_Tolv_GetAccountName ") + db::Quote(accountCode);
}

QString AgingRecomputeStatement(const QString& beginDate, const QString& endDate, const QString& accountCode)
{
    // The parameters are positional: begin, end, account. Quote adds the quotation marks, so the
    // values must come in without them.
    return QStringLiteral("Billing..sp_BILLING_RepAgingRecompute_ByAccount ") + db::Quote(beginDate) + "," +
           db::Quote(endDate) + ", " + db::Quote(accountCode);
}

QString UserNameQuery(const QString& userCode)
{
    return QStringLiteral("Select Billing.dbo.fncGetUserName( ") + db::Quote(userCode) + ") as UserName ";
}

// Whole, case-sensitive matches. The kinds left out, F, G and the endorsements, have no company
// data in their value lists.
bool KindReadsCompany(const QString& kind)
{
    static const QStringList kinds = {"I", "O", "A", "C", "D", "E"};
    return kinds.contains(kind);
}

bool KindLoadsCollectionHead(const QString& kind)
{
    return kind == u"C" || kind == u"D" || kind == u"E";
}

// The same three kinds as in KindLoadsCollectionHead, but a separate question; a new aging kind
// has to be weighed in both.
bool KindRecomputesTheAging(const QString& kind)
{
    return kind == u"C" || kind == u"D" || kind == u"E";
}

// A prefix test, wider than CompanyStatementFor: an endorsement name unknown there passes here and
// still gets an empty file.
bool IsEndorsementKind(const QString& kind)
{
    return kind.startsWith(QStringLiteral("ENDORSEMENT"));
}

CompanyStatement CompanyStatementFor(const CompanyStatementInputs& in)
{
    // The capitals serve the comparisons only. Captions and values take in.reportType, so
    // "Endorsement Detailed" is matched and still shown in its own case.
    const QString kind = in.reportType.toUpper();
    const QString& b = in.beginDate;
    const QString& e = in.endDate;
    if (kind == u"I" || kind == u"O" || kind == u"A") {
        // The QWT format prints no hospital name: its slot holds a floating-point zero.
        const QVariant last = in.format.qwtFormat ? QVariant(0.0) : QVariant(in.hospitalName);
        // Kinds I, O and A differ here only in the ninth value, the report type itself.
        return {OverallStatementFile(in.format),
                {in.accountCode, in.hospitalAddress, b, e, in.certifierName, in.certifiedByTitle,
                 in.company.company.toUpper(), in.company.address.toUpper(), in.reportType, last},
                {},
                {}};
    }
    // The aging kinds print the account's data in capitals, the caption included.
    const QString company = in.company.company.toUpper();
    const QString address = in.company.address.toUpper();
    const QString employee = in.employeeName.toUpper();
    // No account code is among these values; the layout prints the work rows, so the recompute
    // must already have run for this account and period.
    if (kind == u"C")
        return {QStringLiteral("Aging.rpt"),
                {b, e, in.hospitalAddress, company, address, employee, in.collectionHead, in.certifierName},
                {},
                QStringLiteral("Aging by Company ") + company};
    // D and E share the layout and the caption and differ only in the fourth value, "1" or "3";
    // they pass headName where C passes collectionHead.
    if (kind == u"D" || kind == u"E")
        return {QStringLiteral("Aging_Invoice.rpt"),
                {b, e, in.accountCode, kind == u"D" ? QStringLiteral("1") : QStringLiteral("3"), in.hospitalAddress,
                 company, address, employee, in.headName, in.certifierName, in.company.officer.toUpper()},
                {},
                QStringLiteral("Aging by Company With Invoice Number ") + company};
    if (kind == u"F")
        return {QStringLiteral("AgingDetailedVer2.rpt"),
                {b, e, in.accountCode, in.hospitalAddress},
                {},
                QStringLiteral("Aging Detailed (Reports Format)")};
    // The only kind with a sub-report, "Classification", which gets the same four values.
    if (kind == u"G")
        return {QStringLiteral("AgingSummaryVer2.rpt"),
                {b, e, in.accountCode, in.hospitalAddress},
                QStringLiteral("Classification"),
                QStringLiteral("Aging Summarized (Reports Format)")};
    // The four endorsement names are compared whole, so the short one does not catch the longer
    // ones and their order is free.
    if (kind == u"ENDORSEMENT")
        return {QStringLiteral("EndorsementSummary.rpt"), {b, e, in.userFilter}, {}, in.reportType};
    if (kind == u"ENDORSEMENT IN PATIENT")
        return {QStringLiteral("EndorsementSummaryInPatient.rpt"), {b, e, in.userFilter}, {}, in.reportType};
    if (kind == u"ENDORSEMENT OUT PATIENT")
        return {QStringLiteral("EndorsementSummaryOutPatient.rpt"), {b, e, in.userFilter}, {}, in.reportType};
    if (kind == u"ENDORSEMENT DETAILED")
        return {QStringLiteral("TransmittalDetails.rpt"),
                {b, e, in.userFilter, in.hospitalName, in.hospitalAddress},
                {},
                in.reportType};
    // Every part is empty here, so the caller must test the file name before opening a report.
    return {};
}

// Not interchangeable with the overall statement's list: here the dates come second and third and
// the hospital address fourth, there the address comes second.
CompanyStatement VrelFormatStatement(const CompanyStatementInputs& in)
{
    return {QStringLiteral("StatementOfAccountVrelFormat.rpt"),
            {in.accountCode, in.beginDate, in.endDate, in.hospitalAddress, in.certifierName, in.certifiedByTitle,
             in.company.company.toUpper(), in.company.address.toUpper()},
            {},
            QStringLiteral("Statement of Account(Vrel Format)")};
}

} // namespace statements
