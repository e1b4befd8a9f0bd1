/*
 * Reads the billing tables for three purposes: pick-lists that return a chosen code, money totals
 * of a stay, and the revenue codes and posted lines a form is about to post. A pick-list search
 * builds its statement from the search text, hands it to PickRow as a callback and copies the
 * chosen row into public result members, which callers read after a true return. The totals are
 * sums worked out by the server from the stay's line table, split into hospital bill and doctors'
 * fees. The helper objects share the connection pointer that clsBilling holds, so a connection
 * must be set before a search or total is asked for; until then the calls throw.
 */
#include "platform/components/Billing.h"

#include "platform/components/Connections.h"
#include "platform/components/frmCodeList.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/receivable/Guarantors.h"
#include "platform/receivable/LineMeaning.h"
#include "platform/receivable/StayKind.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <optional>

namespace components {

namespace {

// Checked at the time of use because the helpers are built before clsBilling has a connection. A
// null or closed connection ends in a db::Error, so callers can use the returned reference without
// testing it.
db::Connection& need(db::Connection* connection)
{
    if (!connection || !connection->IsOpen())
        throw db::Error("The billing component is not connected.");
    return *connection;
}

// Columns are matched without regard to case, so "ItemID" finds a column the server returns as
// "Itemid". A missing column and a NULL both come back as an empty string, which callers cannot
// tell apart.
QString textOf(const QVariantMap& row, const QString& column)
{
    for (auto it = row.constBegin(); it != row.constEnd(); ++it)
        if (it.key().compare(column, Qt::CaseInsensitive) == 0)
            return it.value().isNull() ? QString() : it.value().toString().trimmed();
    return QString();
}

// Makes a prefix match: " AB " becomes the pattern AB%. The percent sign is added before quoting
// so that it ends up inside the SQL literal. Empty text gives a bare %, which matches every value
// that is not NULL.
QString like(const QString& text)
{
    return db::Quote(text.trimmed() + "%");
}

// Takes the first column of the first row. A Sum over no lines still returns one row, holding
// NULL, so a stay without lines comes out as zero here and not as an error.
lang::Currency amountOf(db::Connection& connection, const QString& sql)
{
    db::Recordset rs = connection.Execute(sql);
    if (!rs.IsOpen() || rs.Eof() || rs.Fields(0).IsNull())
        return lang::Currency();
    return lang::CurrencyOrZero(rs.Fields(0).Text());
}

// The charge lines of a stay: in-patient stays (numeric numbers) in the daily bill, out-patient visits
// in the out-patient daily bill.
QString linesTable(const QString& stayNumber)
{
    return staykind::IsInPatient(stayNumber) ? "Billing..tbBillDailyBill" : "Billing..tbBillOPDailyOut";
}

// A stay's lines on one side of its bill: the doctors' fees (their charges, payments and discounts) or the
// hospital bill (everything else), by what each line means.
QString sideCondition(bool professionalFee)
{
    return " and " + receivable::DoctorsSideSql(QString()) + (professionalFee ? " = 1" : " = 0");
}

// The charges of a stay on one side: its charges or its doctors' fees, not what lowers them.
QString chargesStatement(const QString& stayNumber, bool professionalFee)
{
    return "Select Sum(" + receivable::OwedSql(QString()) + ") as Total From " + linesTable(stayNumber) +
           " Where IDNum = " + db::Quote(stayNumber.trimmed()) + " and " + receivable::KindSql(QString()) +
           (professionalFee ? " = 'FEE'" : " = 'CHARGE'");
}

// The open balance of a stay on one side: what its lines there add to what the stay owes.
QString balanceStatement(const QString& stayNumber, bool professionalFee)
{
    return "Select Sum(" + receivable::OwedSql(QString()) + ") as Balance From " + linesTable(stayNumber) +
           " Where IDNum = " + db::Quote(stayNumber.trimmed()) + sideCondition(professionalFee);
}

// The statements of the billing pick-lists for a search text.
QString companyStatement(const QString& c)
{
    return "Select AccountNum, Company From Build_File..tbCoCompany Where AccountNum like " + like(c) +
           " or Company like " + like(c) + " Order By Company";
}

QString businessClassStatement(const QString& c)
{
    return "Select Code, Description From Build_File..tbCoBusinessClass Where Code like " + like(c) +
           " or Description like " + like(c) + " Order By Description";
}

// The parentheses matter: AND binds tighter than OR, so without them a match on Code would be
// listed whatever its Status. A NULL Status counts as in use.
QString sectionHeadStatement(const QString& c)
{
    return "Select Code, Name, Title From Build_File..tbCoSectionHead Where (Code like " + like(c) + " or Name like " +
           like(c) + ") and isnull(Status,'Y') = 'Y' Order By Name";
}

QString barangayStatement(const QString& c)
{
    return "Select Barangay, Zone, CollectorID From Build_File..tbCoBarangay Where Barangay like " + like(c) +
           " or Zone like " + like(c) + " Order By Barangay";
}

QString collectorStatement(const QString& c)
{
    return "Select CollectorID, Name From Billing..tbCashCollector Where (CollectorID like " + like(c) +
           " or Name like " + like(c) + ") and isnull(Status,'Y') = 'Y' Order By Name";
}

QString approvedByStatement(const QString& c)
{
    return "Select ApprovedBy, ApproveByName From Billing..tbTolvApprover Where ApprovedBy like " + like(c) +
           " or ApproveByName like " + like(c) + " Order By ApproveByName";
}

QString remarksStatement(const QString& c)
{
    return "Select RemarkCode, Remark From Billing..tbTolvRemarks Where RemarkCode like " + like(c) +
           " or Remark like " + like(c) + " Order By Remark";
}

// The isnull calls keep a co-maker with no middle name from losing the whole description, since
// joining text with NULL normally gives NULL. The Where clause names the real columns because SQL
// Server does not accept the Select aliases there; the row that comes back carries only the
// aliases.
QString coMakerStatement(const QString& c)
{
    return "Select Code as CoMakerCode, isnull(LastName,'') + ', ' + isnull(FirstName,'') + ' ' + "
           "isnull(MiddleName,'') as CoMakerDesc From Billing..tbTolvCoMaker Where Code like " +
           like(c) + " or LastName like " + like(c) + " Order By LastName, FirstName";
}

// A guarantor is the account its patients name; its code is that account number (receivable::GuarantorsSql).
QString guarantorStatement(const QString& c)
{
    // Grouping by account lists an account once even when its patients spell the guarantor's name
    // differently; Max then settles on one of the spellings.
    return "Select AccountNum, Max(GuarantorName) as GuarantorName From (" + receivable::GuarantorsSql() +
           ") G Where AccountNum like " + like(c) + " or GuarantorName like " + like(c) +
           " Group By AccountNum Order By GuarantorName";
}

} // namespace

// ---- clsSearch ----

bool clsSearch::pick(const QString& caption, const QString& text, const QString& codeColumn,
                     const std::function<QString(const QString&)>& statement, const QStringList& columns,
                     const QStringList& headings, QVariantMap& row)
{
    // The callback runs the statement again for whatever criteria PickRow passes it, so the
    // filtering is done by the server and not on rows already read.
    db::Connection& connection = need(connection_);
    auto source = [&connection, statement](const QString& criteria) { return connection.Execute(statement(criteria)); };
    return PickRow(caption, text, codeColumn, source, columns, headings, row);
}

// The billing pick-lists: caption, code column, statement, the columns shown under their headings,
// and the result members with the column each takes.
struct clsSearch::PickList {
    const char* caption;
    const char* codeColumn;
    // A plain function from search text to SQL; pick takes it as a std::function.
    QString (*statement)(const QString& criteria);
    // Columns and headings go together by position, so an entry added to one needs its partner in
    // the other.
    QStringList columns;
    QStringList headings;
    // Pointers to members, not to strings, so that one static list can serve every clsSearch
    // object; pickInto applies them to its own object.
    std::vector<std::pair<QString clsSearch::*, const char*>> results;
};

bool clsSearch::pickInto(const PickList& list, const QString& text)
{
    // Emptied before the search so that a cancelled or failing one cannot leave the previous row
    // behind. Only this list's members are touched: SearchGuarantor renews ResultCode but leaves
    // SectionHead from an earlier search. The text passed in must not be one of these members,
    // since it is held by reference and would be emptied too.
    for (const auto& [member, column] : list.results)
        (this->*member).clear();
    QVariantMap row;
    if (!pick(list.caption, text, list.codeColumn, list.statement, list.columns, list.headings, row))
        return false;
    for (const auto& [member, column] : list.results)
        this->*member = textOf(row, column);
    return true;
}

bool clsSearch::SearchCompany(const QString& text)
{
    // Static, so the list is built on the first call and reused; it holds nothing that belongs to
    // one search.
    static const PickList list{"Companies",
                               "AccountNum",
                               &companyStatement,
                               {"AccountNum", "Company"},
                               {"Account", "Company"},
                               {{&clsSearch::CompanyCode, "AccountNum"}, {&clsSearch::CompanyName, "Company"}}};
    return pickInto(list, text);
}

bool clsSearch::SearchBusinessClass(const QString& text)
{
    static const PickList list{"Business Classes",
                               "Code",
                               &businessClassStatement,
                               {"Code", "Description"},
                               {"Code", "Business Class"},
                               {{&clsSearch::BusinessClassCode, "Code"}, {&clsSearch::BusinessClass, "Description"}}};
    return pickInto(list, text);
}

bool clsSearch::SearchSectionHead(const QString& text)
{
    static const PickList list{
        "Section Heads",
        "Code",
        &sectionHeadStatement,
        {"Code", "Name", "Title"},
        {"Code", "Section Head", "Title"},
        {{&clsSearch::ResultCode, "Code"}, {&clsSearch::SectionHead, "Name"}, {&clsSearch::SectionHeadTitle, "Title"}}};
    return pickInto(list, text);
}

bool clsSearch::SearchBarangay(const QString& text)
{
    // CollectorID is also filled by SearchCollector, so whichever of the two searches ran last
    // decides its value.
    static const PickList list{
        "Barangays",
        "Barangay",
        &barangayStatement,
        {"Barangay", "Zone", "CollectorID"},
        {"Barangay", "Zone", "Collector"},
        {{&clsSearch::Barangay, "Barangay"}, {&clsSearch::Zone, "Zone"}, {&clsSearch::CollectorID, "CollectorID"}}};
    return pickInto(list, text);
}

bool clsSearch::SearchCollector(const QString& text)
{
    static const PickList list{
        "Collectors",          "CollectorID",
        &collectorStatement,   {"CollectorID", "Name"},
        {"Code", "Collector"}, {{&clsSearch::CollectorID, "CollectorID"}, {&clsSearch::CollectorName, "Name"}}};
    return pickInto(list, text);
}

bool clsSearch::SearchApprovedBy(const QString& text)
{
    static const PickList list{"Approvers",
                               "ApprovedBy",
                               &approvedByStatement,
                               {"ApprovedBy", "ApproveByName"},
                               {"Code", "Approved By"},
                               {{&clsSearch::ApprovedBy, "ApprovedBy"}, {&clsSearch::ApproveByName, "ApproveByName"}}};
    return pickInto(list, text);
}

bool clsSearch::SearchRemarks(const QString& text)
{
    static const PickList list{
        "Remarks",          "RemarkCode",
        &remarksStatement,  {"RemarkCode", "Remark"},
        {"Code", "Remark"}, {{&clsSearch::RemarkCode, "RemarkCode"}, {&clsSearch::Remark, "Remark"}}};
    return pickInto(list, text);
}

bool clsSearch::SearchCoMaker(const QString& text)
{
    // The code column is the alias CoMakerCode, because that is the name under which the statement
    // returns Code.
    static const PickList list{
        "Co-Makers",          "CoMakerCode",
        &coMakerStatement,    {"CoMakerCode", "CoMakerDesc"},
        {"Code", "Co-Maker"}, {{&clsSearch::CoMakerCode, "CoMakerCode"}, {&clsSearch::CoMakerDesc, "CoMakerDesc"}}};
    return pickInto(list, text);
}

bool clsSearch::SearchGuarantor(const QString& text)
{
    // Only the account number is handed back; the name is shown in the list but not kept.
    static const PickList list{"Guarantors",          "AccountNum",
                               &guarantorStatement,   {"AccountNum", "GuarantorName"},
                               {"Code", "Guarantor"}, {{&clsSearch::ResultCode, "AccountNum"}}};
    return pickInto(list, text);
}

bool clsSearch::SearchOPDForConsolidation(const QString& hospitalNumber)
{
    IDNUM.clear();
    db::Connection& connection = need(connection_);
    const QString hospNum = hospitalNumber.trimmed();
    // The criteria is ignored, so the list stays the same whatever text PickRow passes; the latest
    // visits come first.
    auto source = [&connection, hospNum](const QString&) {
        return connection.Execute("Select IDNum, AdmDate, AccountNum From Patient_Data..tbOutPatient Where HospNum = " +
                                  db::Quote(hospNum) + " Order By AdmDate Desc");
    };
    QVariantMap row;
    // The visits are always listed: the criteria is the patient, not a visit.
    if (!PickRow("Out-Patient Visits of " + hospNum, QString(), "IDNum", source, {"IDNum", "AdmDate", "AccountNum"},
                 {"Visit No.", "Date", "Account"}, row))
        return false;
    IDNUM = textOf(row, "IDNum");
    return true;
}

// ---- totals ----

OpenBalances OpenBalancesOf(db::Connection& connection, const QString& stayNumber)
{
    // The order follows the fields of OpenBalances: hospital bill first, doctors' fees second. The
    // two sums are separate queries, so a caller that needs them to agree with each other must
    // hold the lines still in its own transaction.
    return {amountOf(connection, balanceStatement(stayNumber, false)),
            amountOf(connection, balanceStatement(stayNumber, true))};
}

// The open balance, unlike clsBilling::HospitalBill, which sums charges alone. With a charge of
// 1,000 and a payment of 400 on the hospital side, this gives 600 and the other 1,000.
lang::Currency clsARTotals::HospitalBill(const QString& stayNumber)
{
    return amountOf(need(connection_), balanceStatement(stayNumber, false));
}

lang::Currency clsARTotals::MedicalFee(const QString& stayNumber)
{
    return amountOf(need(connection_), balanceStatement(stayNumber, true));
}

// ---- clsRevenueCode ----

void clsRevenueCode::clear()
{
    // Empties only what describes the code. The picked line's members (RefNum, Amount and the
    // rest) are left alone, because ValidatePostedTransactions calls validate, and so this, after
    // it has filled them.
    RevenueID.clear();
    Revenue.clear();
    WithItems.clear();
    LocationID.clear();
    DrCr.clear();
    LGRP.clear();
    ARCode.clear();
    ARAdjustCode.clear();
    SearchInventory = false;
}

// Common to the three code validators and to the lookup of a picked line's code. The text may
// begin a code or an item name. The extra condition is appended to the Where clause as it stands,
// so it must bring its own leading " and ".
bool clsRevenueCode::validate(const QString& code, const QString& extraCondition)
{
    clear();
    db::Connection& connection = need(connection_);
    auto source = [&connection, extraCondition](const QString& c) {
        // Codes taken out of use (status other than "A") are not offered.
        return connection.Execute("Select * From Build_File..tbCoRevenueCode Where (RevenueID like " + like(c) +
                                  " or ItemName like " + like(c) + ") and isnull(RecordStatus,'A') = 'A'" +
                                  extraCondition + " Order By RevenueID");
    };
    QVariantMap row;
    if (!PickRow("Revenue Codes", code, "RevenueID", source, {"RevenueID", "ItemName"}, {"Code", "Description"}, row))
        return false;
    RevenueID = textOf(row, "RevenueID");
    Revenue = textOf(row, "ItemName");
    WithItems = textOf(row, "WithItems");
    // Anything other than Y or y, an empty or NULL WithItems included, means no inventory search.
    SearchInventory = WithItems.compare("Y", Qt::CaseInsensitive) == 0;
    LocationID = textOf(row, "LocationID");
    DrCr = textOf(row, "DrCr");
    LGRP = textOf(row, "LGRP");
    ARCode = textOf(row, "ARCode");
    ARAdjustCode = textOf(row, "ARAdjustCode");
    return true;
}

// A null box returns before anything is cleared, so the previous code stays in the members. When
// no code is chosen the members are emptied but the box keeps what was typed.
bool clsRevenueCode::ValidateRevenue(QLineEdit* box)
{
    if (!box)
        return false;
    if (!validate(box->text(), QString()))
        return false;
    box->setText(RevenueID);
    return true;
}

bool clsRevenueCode::ValidateBillingRevenue(const QString& code)
{
    return validate(code, QString());
}

bool clsRevenueCode::ValidateTOLVRevenue(const QString& code)
{
    return validate(code, QString());
}

namespace {

// Money as the server gave it, exactly: its text (the shortest that gives back a stored number) is read
// digit for digit, never through the fifteen digits of a double; NULL is nothing.
lang::Currency exactMoney(const QVariant& value)
{
    if (value.isNull())
        return lang::Currency();
    // Parsing the text keeps every digit; CCur is reached only for a value whose text Parse does
    // not take.
    if (const std::optional<lang::Currency> amount = lang::Currency::Parse(value.toString()))
        return *amount;
    return lang::CCur(value);
}

// Does for money what textOf does for text, but works from the raw value so that exactMoney can
// read it. A missing column gives zero.
lang::Currency pickedAmount(const QVariantMap& row, const QString& column)
{
    for (auto it = row.constBegin(); it != row.constEnd(); ++it)
        if (it.key().compare(column, Qt::CaseInsensitive) == 0)
            return exactMoney(it.value());
    return lang::Currency();
}

} // namespace

// Lists the stay's lines, copies the picked one, works out what is left of it to reverse, then
// loads its revenue code. Everything is emptied first, so a cancelled pick leaves no earlier line
// to be posted by mistake.
bool clsRevenueCode::ValidatePostedTransactions(const QString& patientType, const QString& revenueCode,
                                                const QString& stayNumber)
{
    clear();
    RefNum.clear();
    Itemid.clear();
    AccountNum.clear();
    RoomId.clear();
    Quantity = 0;
    Amount = lang::Currency();
    LeftAmount = lang::Currency();
    LeftQuantity = 0;
    db::Connection& connection = need(connection_);
    const QString table = patientType.trimmed().compare("I", Qt::CaseInsensitive) == 0 ? "Billing..tbBillDailyBill"
                                                                                       : "Billing..tbBillOPDailyOut";
    QString condition = " Where IDNum = " + db::Quote(stayNumber.trimmed());
    // An empty code adds no condition, so the lines of all revenue codes are offered.
    if (!revenueCode.trimmed().isEmpty())
        condition += " and RevenueID = " + db::Quote(revenueCode.trimmed());
    auto source = [&connection, table, condition](const QString&) {
        return connection.Execute("Select * From " + table + condition + " Order By TransDate");
    };
    QVariantMap row;
    if (!PickRow("Posted Transactions of " + stayNumber.trimmed(), QString(), "RefNum", source,
                 {"RefNum", "RevenueID", "ItemID", "Quantity", "Amount", "TransDate"},
                 {"Reference", "Revenue", "Item", "Qty", "Amount", "Date"}, row))
        return false;
    RefNum = textOf(row, "RefNum");
    Itemid = textOf(row, "ItemID");
    Quantity = textOf(row, "Quantity").toDouble();
    Amount = pickedAmount(row, "Amount");
    AccountNum = textOf(row, "AccountNum");
    RoomId = textOf(row, "RoomID");
    const QString revenue = textOf(row, "RevenueID");
    const LeftOfLine left = WhatIsLeftOfLine(connection, table, stayNumber, revenue, RefNum, Itemid, Amount, Quantity);
    LeftAmount = left.amount;
    LeftQuantity = left.quantity;
    // Works from the local copy because validate empties RevenueID before searching. Its result
    // does not change the outcome: the line remains picked, and the code's members are empty if no
    // code was chosen.
    validate(revenue, QString());
    return true;
}

// Nets the lines that share the stay, code, reference and item. A line of 300.00 for 3 units with
// one reversal of -100.00 for 1 unit adds up to 200.00 and 2 units, which is what may still be
// reversed.
LeftOfLine WhatIsLeftOfLine(db::Connection& connection, const QString& table, const QString& stayNumber,
                            const QString& revenueCode, const QString& refNum, const QString& item,
                            lang::Currency amount, double quantity)
{
    // Settles the lines that need no netting: a zero amount keeps its quantity, a negative one
    // gets zero for both. Both return just below, without a query.
    LeftOfLine left{.amount = lang::Currency(), .quantity = amount.IsZero() ? quantity : 0};
    if (amount <= lang::Currency())
        return left;
    db::Recordset lines = connection.Execute("Select RefNum, ItemID, Quantity, Amount From " + table +
                                             " Where IDNum = " + db::Quote(stayNumber.trimmed()) +
                                             " and RevenueID = " + db::Quote(revenueCode));
    // The server compares keys without case and trailing blanks; so does this.
    const auto same = [](const QVariant& value, const QString& key) {
        return lang::ToText(value).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) == 0;
    };
    lang::Currency total;
    double units = 0; // not money: units
    for (; lines.IsOpen() && !lines.Eof(); lines.MoveNext()) {
        if (!same(lines["RefNum"], refNum) || !same(lines["ItemID"], item))
            continue;
        const lang::Currency lineAmount = exactMoney(lines["Amount"]);
        // The sign of the amount decides the direction, so the quantity's own sign is dropped: a
        // reversal of -100.00 takes off 1 unit whether it was stored with 1 or -1.
        const double lineQuantity = std::abs(lang::ToText(lines["Quantity"]).toDouble()); // not money: units
        total += lineAmount;
        // Lines of zero amount fall through both branches and leave the units unchanged.
        if (lineAmount > lang::Currency())
            units += lineQuantity;
        else if (lineAmount < lang::Currency())
            units -= lineQuantity;
    }
    // Keeps the result between nothing and the line itself. Two lines of 300.00 and 200.00 under
    // one key add up to 500.00, yet no more than 300.00 is left of the first; reversals beyond the
    // charge give zero, not a negative amount. The early return guarantees that the upper bound is
    // above zero.
    left.amount = std::clamp(total, lang::Currency(), amount);
    // std::clamp requires an upper bound no lower than the lower one, so a negative quantity is
    // raised to zero first.
    left.quantity = std::clamp(units, 0.0, std::max(quantity, 0.0));
    return left;
}

// ---- clsBilling ----

clsBilling::clsBilling() = default;
clsBilling::~clsBilling() = default;

// On failure the connection already in use, if there is one, stays in place.
bool clsBilling::InitConnection(const QString& connectionString)
{
    std::shared_ptr<db::Connection> connection = ShareConnection(connectionString);
    if (!connection)
        return false;
    UseConnection(std::move(connection));
    return true;
}

void clsBilling::UseConnection(std::shared_ptr<db::Connection> connection)
{
    connection_ = std::move(connection);
    // The totals, search and revenue-code helpers hold a reference to raw_ itself, so this
    // assignment moves them all to the new connection. Setting connection_ alone would leave them
    // on the old pointer. Passing null is allowed, but later calls then throw in need.
    raw_ = connection_.get();
}

lang::Currency clsBilling::HospitalBill(const QString& stayNumber)
{
    return amountOf(need(raw_), chargesStatement(stayNumber, false));
}

// Sums the doctors' charges without what was paid or discounted on them; clsARTotals::MedicalFee
// gives what is still open.
lang::Currency clsBilling::MedicalFee(const QString& stayNumber)
{
    return amountOf(need(raw_), chargesStatement(stayNumber, true));
}

} // namespace components
