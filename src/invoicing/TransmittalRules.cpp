/*
 * Builds the SQL texts of the transmittal and invoice windows and decides which report layouts
 * they print and with which values. Nothing here opens a connection or keeps state: each function
 * turns its arguments into text or a choice, and the caller runs it. At a press, InvoiceNumber
 * comes first, since the stamps, the master, the snapshot key and the control numbers all carry
 * its result; StampStatements in TransmittalPress.cpp sets their order. Layout and parameter list
 * are chosen together, because report values are passed by position. Text from callers goes
 * through db::Quote before it enters a statement.
 */
#include "invoicing/TransmittalRules.h"

#include "core/StayKind.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/receivable/StayKind.h"

namespace invoicing {

namespace {

// Exact, case-sensitive match of the two clients whose invoice numbers start with the account
// code.
bool isPyoOrFenq(const QString& clientCode)
{
    return clientCode == QLatin1String("PYO") || clientCode == QLatin1String("FENQ");
}

// The clinic set-up's detailed layout of one hospital account's two departments.
QString clinicDetailFile(const QString& accountCode, const QString& department)
{
    // Account and department must both match: H307 with "7" or "2" gets the YORBE layout, H307
    // with "3" the general one. Nothing is trimmed here, so "H307 " also gets the general one. The
    // name has no leading backslash; ChooseTransmittalReport adds it, ChooseReprintReports does
    // not.
    const bool yorbe =
        (department == QLatin1String("7") || department == QLatin1String("2")) && accountCode == QLatin1String("H307");
    return yorbe ? QStringLiteral("Transmittal_Clinic_Detailed_YORBE.rpt")
                 : QStringLiteral("Transmittal_Clinic_Detailed.rpt");
}

} // namespace

// 5 March 2024 becomes "03/05/2024", month first. An invalid date gives an empty string.
QString TransmittalDate(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

// The values are positional, so a choice that does not apply is sent as an empty text rather than
// left out. Admission date wins over class when both are set.
QString LoadPatientsStatement(const PatientListChoice& choice)
{
    QString procedure = QStringLiteral("Billing..sp_TOLV_LoadPatientsPerAccountNum_New");
    QString account = choice.accountCode;
    QString classCode;
    if (choice.byAdmissionDate) {
        procedure += QStringLiteral("_ByIDNum");
    } else if (choice.byClass) {
        // By class, the code typed as the account moves to the fifth value and the first goes
        // empty: "X1" is sent as '' first and 'X1' fifth.
        account.clear();
        classCode = choice.accountCode;
    }
    // The dates are sent even when the range is excluded; the sixth value, '1', is what tells the
    // procedure so.
    const QStringList values{db::Quote(account),
                             db::Quote(choice.patientType),
                             db::Quote(TransmittalDate(choice.startDate)),
                             db::Quote(TransmittalDate(choice.endDate)),
                             db::Quote(classCode),
                             choice.excludeDateRange ? QStringLiteral("'1'") : QStringLiteral("'0'")};
    QString sql = procedure + QLatin1Char(' ') + values.join(QStringLiteral(", "));
    // The department is a seventh value, added only to the plain account search. The
    // admission-date and class searches keep to six, even with byDepartment set.
    if (choice.byDepartment && !choice.byAdmissionDate && !choice.byClass)
        sql += QLatin1Char(',') + db::Quote(choice.department);
    return sql;
}

// Gives one row for each charge line or stock card line of the stay without a cut-off date, so no
// row means everything is cut off. The isnull makes a null date count like an empty one. Union All
// keeps equal rows instead of merging them.
QString UncutChargesStatement(const QString& stayNumber)
{
    const QString lines = staykind::IsInPatient(stayNumber) ? QStringLiteral("Billing..tbbilldailybill")
                                                            : QStringLiteral("Billing..tbbillopdailyout");
    return QStringLiteral("Select CutOffDate from ") + lines + QStringLiteral(" where IDNum = ") +
           db::Quote(stayNumber) + QStringLiteral(" and isnull(CutOffDate,'')= ''") + QStringLiteral(" Union All ") +
           QStringLiteral(" Select CutOffDate from Inventory..tbinvstockcard where IDNum = ") + db::Quote(stayNumber) +
           QStringLiteral(" and isnull(CutOffDate,'')= ''");
}

// Puts the stays in a work table under the server's session id, for UncutListedStaysStatement to
// join. Both must therefore run on the same connection. The delete comes first, or stays listed
// earlier in this session would be checked again.
QStringList ListStaysStatements(const QStringList& stayNumbers)
{
    QStringList rows;
    for (const QString& stay : stayNumbers)
        rows << QStringLiteral("(@@SPID, %1)").arg(db::Quote(stay));
    return QStringList{ClearListedStaysStatement()} +
           db::InsertInBatches(QStringLiteral("INSERT INTO Billing..tbTolvListedStay (SPID, IDNum) VALUES "), rows);
}

QString UncutListedStaysStatement()
{
    // A stay's kind says which table holds its lines, as UncutChargesStatement reads them one stay at a time.
    const QString listed = QStringLiteral(" JOIN Billing..tbTolvListedStay w ON w.SPID = @@SPID AND w.IDNum = l.IDNum");
    // The three-argument arg() fills all the markers in one pass, so a percent sign inside an
    // inserted piece is not taken for another marker.
    const auto uncutOf = [&listed](const QString& lines, const QString& kind) {
        return QStringLiteral("Select l.CutOffDate from %1 l%2 where isnull(l.CutOffDate,'')= ''%3")
            .arg(lines, listed, kind);
    };
    // The condition tests the listed stay's number and is used twice, plain for the daily bill and
    // negated for the out-patient lines, so the two halves split the stays by the same rule.
    const QString inPatient = staykind::InPatientSql(QStringLiteral("w.IDNum"));
    // The parentheses after NOT negate the whole condition, even if it is made of several parts.
    // The stock card gets no kind condition, because it is read for stays of both kinds.
    return uncutOf(QStringLiteral("Billing..tbbilldailybill"), QStringLiteral(" and ") + inPatient) +
           QStringLiteral(" Union All ") +
           uncutOf(QStringLiteral("Billing..tbbillopdailyout"), QStringLiteral(" and NOT (%1)").arg(inPatient)) +
           QStringLiteral(" Union All ") + uncutOf(QStringLiteral("Inventory..tbinvstockcard"), QString());
}

// Removes this session's rows only; lists of other connections, under their own session ids, stay.
QString ClearListedStaysStatement()
{
    return QStringLiteral("DELETE FROM Billing..tbTolvListedStay WHERE SPID = @@SPID");
}

// A row comes back only for an account flagged '1'. An unflagged account and an unknown one look
// the same: no row.
QString ControlNumberAccountStatement(const QString& accountCode)
{
    return QStringLiteral("Select isControlNum from Build_file..tbcoCompany where AccountNum = ") +
           db::Quote(accountCode) + QStringLiteral(" and isControlNum = '1'");
}

QString DepartmentListStatement(const QString& typed)
{
    return QStringLiteral("Billing..sp_Tolv_SearchDepartment ") + db::Quote(typed);
}

QString SRChargesStatement(const QString& srNumber)
{
    return QStringLiteral("Billing..TOLV_Transmittal_Clinic_ViewCharges ") + db::Quote(srNumber);
}

// ReadAccountHeader takes the first row of this result and treats no row as an empty header.
QString AccountNameStatement(const QString& accountCode)
{
    return QStringLiteral("Billing..sp_TOLV_GetAccountName ") + db::Quote(accountCode);
}

// For PYO, account "H307 " and statement number "1234" give "H307-1234"; for other clients the
// number stays "1234". The trim keeps the account's padding out of the stored number.
QString InvoiceNumber(const QString& clientCode, const QString& accountCode, const QString& statementNumber)
{
    if (isPyoOrFenq(clientCode))
        return lang::Trim(accountCode) + QLatin1Char('-') + statementNumber;
    return statementNumber;
}

// The same two codes select JELTO's statement counter, mark its stamps, prefix its reprint key and
// fill the master's patient type. Changing one changes all four.
QString JeltoType(bool inPatient)
{
    return inPatient ? QStringLiteral("IPD") : QStringLiteral("OPD");
}

// For JELTO, number "1234" of an in-patient transmittal becomes "IPD-1234". Only the snapshot call
// uses this key; the stamps and the master keep the bare number.
QString ReprintKey(const QString& clientCode, const QString& invoiceNumber, bool inPatient)
{
    if (clientCode == QLatin1String("JELTO"))
        return JeltoType(inPatient) + QLatin1Char('-') + invoiceNumber;
    return invoiceNumber;
}

// JELTO's master holds IPD or OPD from the in-patient choice, so the window's own "I", "O" or "A"
// is not used for it.
QString MasterPatientType(const QString& clientCode, const QString& patientType, bool inPatient)
{
    return clientCode == QLatin1String("JELTO") ? JeltoType(inPatient) : patientType;
}

lang::Currency TotalOfAmounts(const QStringList& amounts)
{
    // Starts at zero, which is also the answer for no stays. StampedOtherThanListed converts the
    // listed amounts with the same CurrencyOrZero, so the master's total and that check read each
    // text alike.
    lang::Currency total;
    for (const QString& amount : amounts)
        total += lang::CurrencyOrZero(amount);
    return total;
}

QString PlainNumber(double number)
{
    return lang::CStr(number);
}

// UpdateInvoiceStatement puts this text into the call without quotes, where a thousands comma
// would split it into two values. It must stay free of grouping.
QString PlainNumber(lang::Currency value)
{
    return lang::CStr(value);
}

// The month is not padded: March 2024 and "1234" give "2024-3-1234". The invoice number is
// inserted last, so nothing in it can be mistaken for a marker still to be filled.
QString DatedInvoiceNumber(const QDate& today, const QString& invoiceNumber)
{
    return QStringLiteral("%1-%2-%3").arg(today.year()).arg(today.month()).arg(invoiceNumber);
}

// Names the stay by number and trimmed company. JELTO adds a fourth value, IPD or OPD; the other
// clients send three.
QString UpdateBSNumStatement(const QString& clientCode, const IncludedStay& stay, const QString& invoiceNumber,
                             bool inPatient)
{
    QString sql = QStringLiteral("Billing..sp_Tolv_UpdateBSNum ") + db::Quote(stay.stayNumber) + QStringLiteral(", ") +
                  db::Quote(invoiceNumber) + QLatin1Char(',') + db::Quote(lang::Trim(stay.company));
    if (clientCode == QLatin1String("JELTO"))
        sql += QStringLiteral(", ") + db::Quote(JeltoType(inPatient));
    return sql;
}

// Department and period come from the one ClinicStamp and are equal for every stay, while company
// and SR number are the stay's own. The SR number is trimmed here as it is when
// StampedOtherThanListed looks for its lines.
QString UpdateInvoiceNumStatement(const IncludedStay& stay, const QString& invoiceNumber, const ClinicStamp& stamp)
{
    const QStringList values{db::Quote(stay.stayNumber),          db::Quote(invoiceNumber),
                             db::Quote(lang::Trim(stay.company)), db::Quote(stamp.department),
                             db::Quote(stamp.periodStart),        db::Quote(stamp.periodEnd),
                             db::Quote(lang::Trim(stay.srNumber))};
    return QStringLiteral("Billing..sp_TOLV_UpdateInvoiceNum ") + values.join(QStringLiteral(", "));
}

// The flag chooses the procedure and the number of values together: nine for the general one,
// eleven for the clinic's. They must change together, as the values are positional.
QString UpdateInvoiceStatement(const InvoiceMaster& master)
{
    const QString procedure = master.clinic ? QStringLiteral("Billing..sp_TOLV_UpdateInvoice_TransDeptID ")
                                            : QStringLiteral("Billing..sp_TOLV_UpdateInvoice ");
    // The total goes in as a bare number, the beginning balance as quoted text.
    QString sql =
        procedure + db::Quote(master.invoiceNumber) + QStringLiteral(", ") + db::Quote(master.userName) +
        QStringLiteral(", ") + db::Quote(master.officer) + QStringLiteral(", ") + db::Quote(master.accountCode) +
        QLatin1Char(',') + db::Quote(master.patientType) + QStringLiteral(", ") + PlainNumber(master.total) +
        QStringLiteral(" , ") + db::Quote(master.employeeCode) + QStringLiteral(", ") +
        db::Quote(PlainNumber(master.beginningBalance)) + QStringLiteral(", ") + db::Quote(master.balanceDate);
    if (master.clinic)
        sql += QStringLiteral(", ") + db::Quote(master.department) + QStringLiteral(", ") + db::Quote(master.dueDate);
    return sql;
}

// StampStatements sends this before ControlNumberStatements, whose first update can only reach
// snapshot rows that already exist.
QString EndorsementReprintStatement(const QString& reprintKey)
{
    return QStringLiteral("Billing..sp_TOLV_EndorsementReprint ") + db::Quote(reprintKey);
}

// Writes the stay's control number to both the snapshot and the ledger. The ledger update finds
// its lines by invoice number, so it must follow the stamps; sent earlier it would match nothing.
// The column is InvoiceNumber in the snapshot and InvoiceNum in the ledger.
QStringList ControlNumberStatements(const IncludedStay& stay, const QString& invoiceNumber)
{
    const QString control = db::Quote(stay.controlNumber);
    const QString idNum = db::Quote(stay.stayNumber);
    const QString number = db::Quote(invoiceNumber);
    return {QStringLiteral("Update Billing..tbEndorsementReprint set ControlNum = ") + control +
                QStringLiteral(" where IDNum =") + idNum + QStringLiteral(" and InvoiceNumber =") + number,
            QStringLiteral("Update Billing..tbTolvLedger set ControlNum = ") + control +
                QStringLiteral(" where IDNum =") + idNum + QStringLiteral(" and InvoiceNum =") + number};
}

QString RemarksStatement(const QString& invoiceNumber, const QString& remarks)
{
    return QStringLiteral("Billing..TOLV_SaveTransmittalRemarks ") + db::Quote(invoiceNumber) + QStringLiteral(", ") +
           db::Quote(remarks);
}

QString Form3Statement(const QString& invoiceNumber, bool includeDoctors)
{
    return QStringLiteral("Billing..sp_TOLV_SaveBillingStatement_Form3 ") + db::Quote(invoiceNumber) +
           QStringLiteral(", ") + (includeDoctors ? QStringLiteral("'Y'") : QStringLiteral("'N'"));
}

// Works in two steps: the first picks a layout by class, client, account or PDF, and the second
// may replace it with the out-patient or clinic layout. File names start with a backslash here,
// unlike those of ChooseReprintReports.
ReportChoice ChooseTransmittalReport(const ReportOptions& options)
{
    ReportChoice choice;
    const bool truo = options.clientCode == QLatin1String("TRUO");
    const bool yuteOutPatient = options.clientCode == QLatin1String("YUTE") && options.outPatient;
    // The first match wins. Class comes before YUTE's form, so a YUTE out-patient class print
    // sends no Form3 row, and TRUO's PCSO and DSWD accounts keep their own layout even when a PDF
    // is asked for. The prefixes are case-sensitive: "PCSO-01" matches, "pcso-01" does not.
    if (options.byClass) {
        choice.file = QStringLiteral("\\OriginalBillingStatement_Class.rpt");
        // The clinic window hands YUTE's out-patient class layout the Form3 values, without a Form3 row.
        if (options.clinicWindow && yuteOutPatient)
            choice.list = ParameterList::Form3;
    } else if (yuteOutPatient) {
        choice.file = QStringLiteral("\\OriginalBillingStatement_Form3.rpt");
        choice.list = ParameterList::Form3;
        choice.sendsForm3 = true;
    } else if (truo && options.accountCode.startsWith(QLatin1String("PCSO"))) {
        choice.file = QStringLiteral("\\OriginalBillingStatement-PCSO.rpt");
    } else if (truo && options.accountCode.startsWith(QLatin1String("DSWD"))) {
        choice.file = QStringLiteral("\\OriginalBillingStatement-DSWD.rpt");
    } else if (options.printPdf) {
        choice.file = QStringLiteral("\\OriginalBillingStatement_PDF.rpt");
    } else {
        choice.file = QStringLiteral("\\OriginalBillingStatement.rpt");
    }
    // The out-patient format replaces whatever layout was chosen, but a Form3 row already chosen is still
    // recorded.
    if (options.hmoFormat) {
        choice.file =
            options.printPdf ? QStringLiteral("\\Transmittal_HMO_PDF.rpt") : QStringLiteral("\\Transmittal_HMO.rpt");
        // The list has to change with the file: values left in the earlier layout's order would
        // land in the wrong fields.
        choice.list = ParameterList::OutPatient;
    } else if (options.clinicWindow && options.clinicSetup && !yuteOutPatient) {
        choice.file = QStringLiteral("\\Transmittal_Clinic.rpt");
        choice.list = ParameterList::Clinic;
        // Account H307 in department "7" gives "\Transmittal_Clinic_Detailed_YORBE.rpt", which
        // also makes keepsEntries true on the next line.
        choice.detailFile = QLatin1Char('\\') + clinicDetailFile(options.accountCode, options.department);
        // Read from the end of the file name, so renaming that layout in clinicDetailFile without
        // changing this test would turn the flag off.
        choice.keepsEntries = choice.detailFile.endsWith(QLatin1String("_YORBE.rpt"));
    }
    return choice;
}

// The order within each list is the contract with the report. ClinicDetail and Statement both hold
// eleven values in different orders, so a mix-up would not show in the count. Form3 takes the
// dated invoice number, the others the plain one.
QVariantList TransmittalParameters(ParameterList list, const PrintValues& v)
{
    const QString name = v.header.name.toUpper();
    switch (list) {
    case ParameterList::OutPatient:
        return {v.accountCode,     v.hospitalAddress, name,         v.header.address, v.header.officer,
                v.header.position, v.invoiceNumber,   v.patientType};
    case ParameterList::Form3:
        return {v.hospitalAddress, name,          v.header.address,     v.header.officer, v.header.position, v.userName,
                v.collectionHead,  v.accountCode, v.datedInvoiceNumber, v.patientType};
    case ParameterList::Clinic:
        return {v.accountCode,     v.hospitalAddress, name,          v.header.address, v.header.officer,
                v.header.position, v.invoiceNumber,   v.patientType, v.department,     v.userName,
                v.collectionHead,  v.dueDate,         v.periodStart, v.periodEnd};
    case ParameterList::ClinicDetail:
        return {v.accountCode,   v.hospitalAddress, name,         v.header.address, v.header.officer, v.header.position,
                v.invoiceNumber, v.patientType,     v.department, v.periodStart,    v.periodEnd};
    // Statement leaves the switch for the return below, which also serves a value outside the
    // enumeration.
    case ParameterList::Statement:
        break;
    }
    return {v.hospitalAddress, name,          v.header.address, v.header.officer, v.header.position,    v.userName,
            v.collectionHead,  v.patientType, v.invoiceNumber,  v.accountCode,    v.collectionHeadTitle};
}

// The first match wins, and the result lists the reports in order. Here clinic is tested before
// the HMO format, whereas ChooseTransmittalReport tests the HMO format first.
QList<ReprintReport> ChooseReprintReports(const ReprintOptions& o)
{
    const QString original = QStringLiteral("Original Billing Statement");
    if (o.businessClass)
        return {{o.snapshot ? QStringLiteral("OriginalBillingStatement_ClassReprint.rpt")
                            : QStringLiteral("OriginalBillingStatement_Class.rpt"),
                 ReprintList::C, original}};
    // The clinic reprint is two reports, the transmittal and then its detail. The search text
    // stands in for the account code, so the YORBE detail needs it to be exactly "H307".
    if (o.clinic)
        return {{QStringLiteral("Transmittal_Clinic.rpt"), ReprintList::K, QString()},
                {clinicDetailFile(o.searchText, o.department), ReprintList::D, QString()}};
    if (o.hmoFormat)
        return {{o.printPdf ? QStringLiteral("Transmittal_HMO_PDF.rpt") : QStringLiteral("Transmittal_HMO.rpt"),
                 ReprintList::H, original}};
    if (o.clientCode == QLatin1String("YUTE") && o.patientType == QLatin1String("O"))
        return {{QStringLiteral("OriginalBillingStatement_Form3.rpt"), ReprintList::F, original}};
    // Without a snapshot the layout of the first printing is used, and the PDF choice has no
    // effect; only the snapshot layouts below have a PDF form.
    if (!o.snapshot)
        return {{QStringLiteral("OriginalBillingStatement.rpt"), ReprintList::O, original}};
    return {{o.printPdf ? QStringLiteral("OriginalBillingStatementReprint_PDF.rpt")
                        : QStringLiteral("OriginalBillingStatementReprint.rpt"),
             ReprintList::O, original}};
}

// K, D and H follow the order of Clinic, ClinicDetail and OutPatient in TransmittalParameters and
// go to the same report files, so a changed order must be changed in both. F matches Form3 too,
// but carries the plain invoice number. The name is passed as it comes, without upper-casing.
QVariantList ReprintParameters(ReprintList list, const ReprintValues& v)
{
    const AccountHeader& h = v.header;
    switch (list) {
    case ReprintList::C:
        return {v.hospitalAddress, h.name,           h.address,       h.officer,    h.position,
                v.sender,          v.collectionHead, v.invoiceNumber, v.patientType};
    case ReprintList::K:
        return {v.accountCode,    v.hospitalAddress, h.name,        h.address,    h.officer,
                h.position,       v.invoiceNumber,   v.patientType, v.department, v.userName,
                v.collectionHead, v.dueDate,         v.periodStart, v.periodEnd};
    case ReprintList::D:
        return {v.accountCode,   v.hospitalAddress, h.name,       h.address,     h.officer,  h.position,
                v.invoiceNumber, v.patientType,     v.department, v.periodStart, v.periodEnd};
    case ReprintList::H:
        return {v.accountCode, v.hospitalAddress, h.name,          h.address,
                h.officer,     h.position,        v.invoiceNumber, v.patientType};
    case ReprintList::F:
        return {v.hospitalAddress, h.name,           h.address,     h.officer,       h.position,
                v.userName,        v.collectionHead, v.accountCode, v.invoiceNumber, v.patientType};
    case ReprintList::O:
        break;
    }
    return {v.hospitalAddress, h.name,        h.address,       h.officer,     h.position,           v.sender,
            v.collectionHead,  v.patientType, v.invoiceNumber, v.accountCode, v.collectionHeadTitle};
}

QString InvoiceMasterStatement(const QString& invoiceNumber)
{
    return QStringLiteral("Select * from  Billing..tbTolvInvoiceMaster where InvoiceNumber = ") +
           db::Quote(invoiceNumber);
}

// There is no ordering, so the row may be any of the invoice's lines. One is enough for the
// period, since UpdateInvoiceNumStatement is given the same period for every stay of a
// transmittal.
QString PeriodStatement(const QString& invoiceNumber)
{
    return QStringLiteral("Select top 1 * from  Billing..tbBillOPDailyOut where InvoiceNum = ") +
           db::Quote(invoiceNumber);
}

QString SnapshotStatement(const QString& invoiceNumber)
{
    return QStringLiteral("select * from billing..tbEndorsementReprint where InvoiceNumber = ") +
           db::Quote(invoiceNumber);
}

// A row means the code is a business class; no row means it is not.
QString BusinessClassStatement(const QString& code)
{
    return QStringLiteral("Select * from Build_File..tbCoBusinessClass where Code = ") + db::Quote(code);
}

QString LoadInvoicesStatement(const QString& searchText)
{
    return QStringLiteral("Billing..sp_TOLV_LoadInvoices ") + db::Quote(searchText);
}

QString LoadInvoiceStaysStatement(const QString& searchText)
{
    return QStringLiteral("Billing..sp_TOLV_LoadInvoices_PerIDNum ") + db::Quote(searchText);
}

// Only the patient text is trimmed; the search text goes as given. A blank patient is sent as an
// empty value, not left out.
QString SearchInvoiceStaysStatement(const QString& searchText, const QString& patient)
{
    return QStringLiteral("Billing..sp_TOLV_LoadInvoices_PerIDNum_Search ") + db::Quote(searchText) + QLatin1Char(',') +
           db::Quote(lang::Trim(patient));
}

// Both dates arrive as text and are passed on unchanged, so the caller settles their format.
QString SaveReceivedInvoiceStatement(const QString& invoiceNumber, const QString& receiver, const QString& received,
                                     const QString& countered, const QString& remarks)
{
    return QStringLiteral("Billing..spTolv_SaveReceivedInvoice ") + db::Quote(invoiceNumber) + QStringLiteral(", ") +
           db::Quote(receiver) + QLatin1Char(',') + db::Quote(received) + QStringLiteral(", ") + db::Quote(countered) +
           QStringLiteral(", ") + db::Quote(remarks);
}

QString CancelInvoiceStatement(const QString& invoiceNumber)
{
    return QStringLiteral("Billing..sp_TOLV_CancelInvoiceMaster ") + db::Quote(invoiceNumber);
}

// Both calls take the invoice first and the stay second, the reverse of the stamp procedures,
// which take the stay first.
QStringList CancelStayStatements(const QString& invoiceNumber, const QString& stayNumber)
{
    const QString values = db::Quote(invoiceNumber) + QStringLiteral(", ") + db::Quote(stayNumber);
    return {QStringLiteral("Billing..sp_TOLV_CancelInvoiceMaster_PerIDNum ") + values,
            QStringLiteral("Billing..sp_TOLV_CancelInvoiceMaster_PerIDNum_Amount ") + values};
}

// Same table and key as InvoiceMasterStatement, on a server that ignores letter case in names.
QString PreparerStatement(const QString& invoiceNumber)
{
    return QStringLiteral("Select * from Billing..tbTOLVInvoiceMaster where InvoiceNumber = ") +
           db::Quote(invoiceNumber);
}

// Each part is wrapped in isnull because joining a null would make the whole name null. Last name
// "A", first name "B" and no middle name give "A, B " with a trailing blank. An unknown id gives
// no row.
QString PreparerNameStatement(const QString& userId)
{
    return QStringLiteral("Select isnull(LastName,'') + ', ' + isnull(FirstName,'') + ' ' + isnull(MiddleName,'')  as "
                          "EmployeeName from Password..tbPasswordMaster where EmployeeID = ") +
           db::Quote(userId);
}

} // namespace invoicing
