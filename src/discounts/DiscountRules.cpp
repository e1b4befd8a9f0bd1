/*
 * Builds the SQL text that the discount computation and its save send, and holds the arithmetic
 * that turns a billed line into a discount. The statement builders only return text; the database
 * is touched by the readers, which walk an open recordset, and by the functions that take a
 * connection. A line goes through the first matching rule for its type and client, while room
 * accommodation has its own limit and beyond step. Positions matter throughout: procedures take
 * their values by place, and the rate table is read by column number. A save checks the stored
 * discounts under a lock before it relies on what was loaded earlier.
 */
#include "discounts/DiscountRules.h"

#include "core/Session.h"
#include "core/StayKind.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/documents/StandingDiscounts.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/receivable/LineMeaning.h"
#include "posting/StatutoryDiscount.h"

#include <QStringList>

#include <algorithm>

namespace discounts {

namespace {

// A procedure call: its name, a blank and its values, each already written as it is sent.
QString call(const QString& procedure, const QStringList& values)
{
    return procedure + QLatin1Char(' ') + values.join(QLatin1Char(','));
}

// Each value is quoted on its own before the join, so a comma inside a value stays within its
// quotes and cannot shift the values after it.
QStringList quoted(const QStringList& values)
{
    QStringList out;
    for (const QString& value : values)
        out << db::Quote(value);
    return out;
}

// A grid cell sent bare as an amount, as the grid holds it; text that is no number goes as 0, so that
// nothing but a number stands unquoted in the statement.
QString bare(const QString& cell)
{
    return lang::IsNumeric(cell) ? cell : QStringLiteral("0");
}

} // namespace

// Takes raw values: one that already went through db::Quote would be quoted a second time and
// arrive with its quotes as part of the text.
QString QuotedCall(const QString& procedure, const QStringList& values)
{
    return call(procedure, quoted(values));
}

QString DiscountTypesStatement()
{
    return QStringLiteral("Billing..sp_Billing_DiscType '3', ''");
}

QString LoadDiscountRatesStatement(const QString& type, const QString& account, const QString& stay)
{
    // The empty third value holds its place, since the procedure reads its values by position;
    // dropping it would move the stay into the wrong one.
    return call(QStringLiteral("BILLING..sp_Billing_LoadDiscountRates"), quoted({type, account, QString(), stay}));
}

QString InsertSeniorDiscountStatement(const QString& stay, const QString& type)
{
    return call(QStringLiteral("Billing..Billing_InsertSeniorDiscount"), quoted({stay, QString(), type}));
}

QString SearchItemsStatement(const QString& stay, const QString& type, bool perItem, bool phicPnf)
{
    // Per item is tested first, so with both switches on the PhilHealth one has no effect.
    const QString procedure = perItem   ? QStringLiteral("Billing..spBilling_SearchItemsForDiscount_PerItem")
                              : phicPnf ? QStringLiteral("Billing..spBilling_SearchItemsForDiscount_PHICPNF")
                                        : QStringLiteral("Billing..spBilling_SearchItemsForDiscount");
    return call(procedure, quoted({stay, QString(), type}));
}

QString CategorySearchStatement(Category category, const QString& stay, const QString& type)
{
    // Whatever is neither Supplies nor Medicines takes the procedures' search, Category::None
    // included, so a caller has to tell None apart before it comes here.
    const char* suffix = category == Category::Supplies ? "CS" : category == Category::Medicines ? "PH" : "Proc";
    return call(QStringLiteral("Billing..spBilling_SearchItemsForDiscount_PerItem_") + QLatin1String(suffix),
                quoted({stay, QString(), type}));
}

QString RoomClassStatement(const QString& type)
{
    return QStringLiteral("Select isOPD,isWard,issemiPrivate,isPrivate,isSuite from Build_file..tbcoDiscountRates "
                          " where discounttype = ") +
           db::Quote(type) + QStringLiteral(" and revenueid='RA'");
}

QString DiscountSettingsStatement(const QString& type)
{
    return QStringLiteral("Select isnull(NoofDays,0) as NoofDays,isnull(BeyondDiscount,0)as BeyondDiscount from "
                          "Build_file..tbcoDiscountRates  where discounttype = ") +
           db::Quote(type) + QStringLiteral(" and revenueid='RA'");
}

QString RoomClassRateStatement(const QString& roomClass)
{
    // An aggregate without GROUP BY answers one row even when no room has the class; the rate is
    // then NULL, not a missing row.
    return QStringLiteral("Select Max(RoomRate) as RoomClassRate FROM Build_file..tbcoRoom WHERE RoomClassID = ") +
           db::Quote(roomClass);
}

QString RoomRateStatement(const QString& room)
{
    // ISNULL covers a room whose rate is NULL; an unknown room still gives no row at all.
    return QStringLiteral("Select ISNULL( RoomRate, 0) as RoomRate FROM Build_file..tbcoroom WHERE roomid = ") +
           db::Quote(room);
}

QString RoomDaysStatement(const QString& stay)
{
    // Counts days, not lines: the inner query cuts each date to its day and groups by it, so two
    // RA lines on one day and one on the next count as 2.
    return QStringLiteral("Select count(z.transdate) as Transdate from( select convert(varchar(10),transdate,101) as "
                          "transdate from Billing..tbbilldailybill where idnum= ") +
           db::Quote(stay) + QStringLiteral(" and RevenueID='RA' group by convert(varchar(10),transdate,101))z ");
}

QString PerItemRateStatement(const QString& type, const QString& revenue, const QString& item)
{
    return QStringLiteral(
               "Select isnull(Rate,0) as Rate from Build_file..tbCoDiscount_PerItem  where DiscountCode = ") +
           db::Quote(type) + QStringLiteral(" and RevenueID = ") + db::Quote(revenue) +
           QStringLiteral(" and ExamID = ") + db::Quote(item);
}

QString AgeStatement(const QString& stay)
{
    // In-patients and out-patients are kept in different tables, so the stay number decides which
    // one is joined to the master record for the birth date.
    const QString table = staykind::IsInPatient(stay) ? QStringLiteral("tbPatient") : QStringLiteral("tbOutpatient");
    return QStringLiteral("select Patient_data.dbo.fn_computeAgeInYear(M.BirthDate, Getdate())Age from "
                          "Patient_data..") +
           table +
           QStringLiteral(" A left outer join Patient_data..tbMaster M on A.Hospnum = M.Hospnum where  A.IDNum = ") +
           db::Quote(stay);
}

QString StoredSeniorCitizenStatement(const QString& stay)
{
    return QStringLiteral("Select billing.dbo.fn_CheckIfSeniorCitizen(") + db::Quote(stay) +
           QStringLiteral(") as SeniorCitizen");
}

QString SeniorCitizenIdStatement(const QString& hospNum)
{
    return QStringLiteral("Select IsNull( SeniorCitizenID, '' ) as SeniorCitizenID From Patient_Data..tbMaster Where "
                          "HospNum = ") +
           db::Quote(hospNum);
}

QString SetSeniorCitizenStatement(const QString& stay, bool ticked)
{
    return QStringLiteral("Update Patient_Data..tbPatient2 Set SeniorCitizen = '") +
           (ticked ? QLatin1Char('1') : QLatin1Char('0')) + QStringLiteral("' Where IDNum = ") + db::Quote(stay);
}

QString SetSeniorCitizenIdStatement(const QString& hospNum, const QString& id)
{
    return QStringLiteral("Update Patient_Data..tbMaster Set SeniorCitizenID = ") + db::Quote(id) +
           QStringLiteral(" Where HospNum = ") + db::Quote(hospNum);
}

QString ComputedDiscountStatement(const QString& stay, const QString& type)
{
    return call(QStringLiteral("Billing..sp_Billing_SearchComputedDiscount"), quoted({stay, type}));
}

QString SpecialDiscountStatement(const QString& stay, const QString& type)
{
    return QStringLiteral("Billing..spTolv_LoadSpecialDiscount ") + db::Quote(stay) + QStringLiteral(", ") +
           db::Quote(type);
}

QString NewControlNumberStatement()
{
    return QStringLiteral("Billing..sp_BILLING_GetNewControlNum");
}

QString ControlNumberStatement()
{
    return QStringLiteral("Select ControlNum from Billing..tbTolvLastNumber");
}

QString DeleteDetailsStatement(const QString& stay, const QString& type)
{
    return call(QStringLiteral("Billing..sp_BILLING_DeleteExistingDiscountDetails"), quoted({stay, type}));
}

QString SaveDetailStatement(const QString& stay, const QString& type, const QString& department,
                            const QString& discount, const QString& gross, const QString& reference,
                            const QString& phic, const QString& revenue, const QString& account)
{
    // The discount, gross and PhilHealth cells go unquoted, which is why this list is put together
    // by hand; all other values are quoted. The order is the procedure's.
    return call(QStringLiteral("BILLING..sp_BILLING_SaveDiscountDetails_New"),
                {db::Quote(stay), db::Quote(type), db::Quote(department), bare(discount), bare(gross),
                 db::Quote(reference), bare(phic), db::Quote(revenue), db::Quote(account), QStringLiteral("''")});
}

QString SaveItemStatement(const QString& stay, const QString& type, const QString& item, const QString& gross,
                          const QString& discount, const QString& location, const QString& revenue,
                          const QString& reference, bool special)
{
    // Unlike the detail statement, the amounts go quoted here, exactly as the caller wrote them,
    // and the special mark goes as the word True or False.
    return call(QStringLiteral("Billing..sp_Billing_SaveDiscountedItems"),
                quoted({stay, type, item, gross, discount, location, revenue, reference,
                        special ? QStringLiteral("True") : QStringLiteral("False")}));
}

QString SavePerRevenueStatement(const QString& stay, const QString& reference, const QString& type,
                                const QString& account)
{
    return call(QStringLiteral("Billing..sp_Billing_SaveDiscountPerRevenue"), quoted({stay, reference, type, account}));
}

QString DiscountLineStatement(const DiscountLine& line, bool vat)
{
    const QString procedure = vat ? QStringLiteral("BILLING..sp_TOLV_SaveCharges_Discount_Vat")
                                  : QStringLiteral("BILLING..sp_TOLV_SaveCharges_Discount");
    // Both procedures get the same thirteen values in the same order, the last two empty; the VAT
    // flag changes only the procedure's name. The patient type is derived from the stay number, so
    // it cannot disagree with the stay.
    return call(procedure, quoted({staykind::PatientType(line.stay), line.stay, line.hospNum, line.reference,
                                   line.revenue, line.item, line.quantity, lang::Str(line.amount), line.user, line.room,
                                   line.lineClass, QString(), QString()}));
}

namespace {

// The table of a stay's billed lines, by the same in-patient test that the age look-up uses.
QString linesOf(const QString& stay)
{
    return staykind::IsInPatient(stay) ? QStringLiteral("Billing..tbBillDailyBill")
                                       : QStringLiteral("Billing..tbBillOPDailyOut");
}

} // namespace

QString StandingPartsStatement(const QString& stay, const QString& type, const QString& reference)
{
    // The sign is turned because a discount lowers what is owed: a line owing -250 counts as 250
    // taken, and a later line owing 250 brings the sum back to 0.
    const QString taken = QStringLiteral("(0 - %1)").arg(receivable::OwedSql(QStringLiteral("L.")));
    // The HAVING clause drops a code and item whose lines cancel out, so only parts that still
    // take something off come back. All five texts go into one arg call, which replaces the
    // markers in a single pass; chained calls could take a "%2" inside a quoted value for a
    // marker.
    return QStringLiteral(
               "SELECT L.RevenueID AS RevenueID, ISNULL(L.ItemID, '') AS ItemID, ROUND(SUM(%1), 4) AS Taken, "
               "ROUND(SUM(CASE WHEN L.ChargeKind = 'VAT' THEN %1 ELSE 0 END), 4) AS Vat FROM %2 L WHERE "
               "L.IDNum = %3 AND L.RefNum = %4 AND %5 GROUP BY L.RevenueID, ISNULL(L.ItemID, '') "
               "HAVING ROUND(SUM(%1), 4) <> 0")
        .arg(taken, linesOf(stay), db::Quote(stay), db::Quote(reference),
             documents::IsDiscountLineSql(QStringLiteral("L."), db::Quote(type)));
}

QList<SavedDiscount> ReadSavedDiscounts(db::Recordset& rs)
{
    QList<SavedDiscount> discounts;
    // Reads from the current row to the end, and a recordset that is not open gives an empty list.
    // Amounts are rounded to the cent here, so lists read at different times compare on the same
    // footing.
    for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext())
        discounts.append(
            {.reference = rs.Fields(QStringLiteral("RefNum")).Text(),
             .amount = lang::RoundHalfAway(lang::CurrencyOrZero(rs.Fields(QStringLiteral("Amount")).Text()), 2)});
    return discounts;
}

std::optional<QString> ChangedDiscount(db::Connection& connection, const QString& stay, const QString& type,
                                       const QList<SavedDiscount>& loaded)
{
    // The lock comes before the read: taken after it, another workstation could still save between
    // the read and the comparison. It needs the caller's transaction to last until the save is
    // done.
    connection.LockForUpdate(QStringLiteral("Billing..tbBillDiscount"));
    db::Recordset rs = connection.Execute(ComputedDiscountStatement(stay, type));
    const QList<SavedDiscount> stored = ReadSavedDiscounts(rs);
    rs.Close();
    // The same discounts in whatever order the server lists them.
    auto sorted = [](QList<SavedDiscount> discounts) {
        // The amount breaks ties between equal references, so that two lists with the same entries
        // end up in the same order and compare equal.
        std::sort(discounts.begin(), discounts.end(), [](const SavedDiscount& a, const SavedDiscount& b) {
            return a.reference != b.reference ? a.reference < b.reference : a.amount < b.amount;
        });
        return discounts;
    };
    // Compares whole lists, so a discount added, removed or changed by a cent since loading each
    // leads to the refusal.
    if (sorted(stored) == sorted(loaded))
        return std::nullopt;
    // Names every discount with its number, joined by "and", or says "none", so the message also
    // reads properly when one side has no discount.
    auto described = [](const QList<SavedDiscount>& discounts) {
        if (discounts.isEmpty())
            return QStringLiteral("none");
        QStringList each;
        for (const SavedDiscount& discount : discounts)
            each << lang::GroupedAmount(discount.amount) + QStringLiteral(" under number ") + discount.reference;
        return each.join(QStringLiteral(" and "));
    };
    return QStringLiteral("The %1 discount of this stay was changed on another workstation since it was loaded: it "
                          "is %2 now, %3 then. Nothing was saved: please choose the discount type again.")
        .arg(type.trimmed(), described(stored), described(loaded));
}

// Columns are read by position: code, rate, net-of-PhilHealth flag, special rate. The fourth may
// be absent, and the special rate is then 0; a rate that is no number also becomes 0.
QList<RateRow> ReadRateTable(db::Recordset& rates)
{
    QList<RateRow> table;
    if (!rates.IsOpen())
        return table;
    for (; !rates.Eof(); rates.MoveNext())
        table.append({.revenue = rates.FieldText(0),
                      .rate = lang::NumberOrZero(rates.FieldText(1)),
                      .netOfPhic = rates.FieldText(2),
                      .specialRate = rates.FieldCount() > 3 ? lang::NumberOrZero(rates.FieldText(3)) : 0.0});
    return table;
}

// The code must match exactly, blanks and case included. The pointer leads into the caller's
// table, so it holds only while that list lives and is not changed.
const RateRow* FindRate(const QList<RateRow>& table, const QString& revenue)
{
    for (const RateRow& row : table)
        if (row.revenue == revenue)
            return &row;
    return nullptr;
}

namespace {

// The rate's discount of an item line on a base (the charges, or the ward rate), for clients without a rule
// of their own on the gross.
lang::Currency rateOnLine(const BilledLine& line, const LineRule& rule, lang::Currency base)
{
    // The flag is compared untrimmed, so only an exact "Y" earns a discount here.
    if (line.reportItem != QLatin1String("Y"))
        return lang::Currency();
    const lang::Currency net = line.charges - line.phic;
    if (rule.clientCode == QLatin1String("TRUO")) {
        // This client's rate applies to the full charges whatever base was passed, capped at what
        // PhilHealth leaves: charges 1000, share 900 and rate 0.2 give 200, cut to 100. A line
        // with nothing left gets no discount.
        if (net.IsZero())
            return lang::Currency();
        return std::min(lang::RoundHalfEven(rule.rate, line.charges, 2), net);
    }
    // With a base of 1000, a share of 300 and a rate of 0.2, the flag "Y" gives 140 and any other
    // flag 200.
    return lang::RoundHalfEven(rule.rate, rule.netOfPhic == QLatin1String("Y") ? base - line.phic : base, 2);
}

bool isInsurerLine(const BilledLine& line, const LineRule& rule)
{
    return line.revenue == QLatin1String("LB") && rule.clientCode == QLatin1String("QWT") &&
           rule.type == QLatin1String("GD");
}

} // namespace

// Asks the posting code rather than keeping a list of types here, so computing and posting go by
// the same definition.
bool IsStatutoryType(const QString& type)
{
    return posting::IsStatutoryType(type);
}

std::optional<QString> OtherStatutoryDiscount(db::Connection& connection, const QString& stay, const QString& type)
{
    return posting::OtherStatutoryDiscount(connection, stay, type);
}

// The order of the tests decides. The first three rules return an amount the database already
// computed, without looking at the report-item flag or the rate; only the last one does. The
// statutory amount passes unrounded, while the stockholder's is rounded to three decimals.
lang::Currency LineDiscount(const BilledLine& line, const LineRule& rule)
{
    if (IsStatutoryType(rule.type))
        return line.seniorDiscount;
    if (rule.type == rule.s1Type || rule.type == rule.s2Type)
        return lang::RoundHalfEven(line.stockHolder, 3);
    if (isInsurerLine(line, rule))
        return line.gsisDiscount;
    return rateOnLine(line, rule, line.charges);
}

lang::Currency CategoryLineDiscount(const BilledLine& line, const LineRule& rule)
{
    if (rule.type == QLatin1String("CF"))
        return lang::RoundHalfEven(line.seniorDiscount, 2);
    if (isInsurerLine(line, rule))
        return line.gsisDiscount;
    // The ward rate replaces only the base; a "Y" flag still takes the line's own PhilHealth share
    // off it.
    return rateOnLine(line, rule, rule.clientCode == QLatin1String("PYO") ? line.wardRate : line.charges);
}

lang::Currency RoomDiscountLimit(const RoomLimit& limit, const std::function<double()>& stayDays)
{
    // A class rate of 2000 against a room rate of 1500 with 3 covered days gives 4500, however
    // short the stay. Equal rates go on to the other branch.
    if (limit.classRate > limit.roomRate)
        return lang::RoundHalfEven(limit.noOfDays, limit.roomRate, 4);
    // Here the stay's days count when they are fewer than the covered ones: 2 days of a covered 3
    // at a class rate of 1500 give 3000. The callback must be set whenever this branch can be
    // reached.
    const double days = stayDays();
    return lang::RoundHalfEven(days < limit.noOfDays ? days : limit.noOfDays, limit.classRate, 4);
}

lang::Currency LowerRateLimit(const RoomLimit& limit)
{
    // Uses the covered days in full and needs no look-up of the stay's days: 3 days at rates of
    // 2000 and 1500 give 4500.
    return lang::RoundHalfEven(limit.noOfDays, std::min(limit.classRate, limit.roomRate), 4);
}

// With a gross of 5000 and a limit of 4500, a share of 1000 gives 4000, and no share gives 4500.
lang::Currency LimitedRoomDiscount(lang::Currency gross, lang::Currency phic, lang::Currency limit)
{
    const lang::Currency net = gross - phic;
    return net < limit ? net : limit;
}

lang::Currency BeyondAmount(lang::Currency gross, lang::Currency phic, lang::Currency discount, double beyondPercent)
{
    // The percentage is of what remains after the share and the room discount: a gross of 6000, a
    // share of 1000, a discount of 4500 and 20 percent give 100. So the discount passed in must be
    // the one already limited.
    return lang::RoundHalfEven(beyondPercent / 100, (gross - phic) - discount, 4);
}

// The rate is a fraction, not a percentage as in the beyond step: 0.2 on a gross of 1000 with a
// share of 300 gives 140.
lang::Currency RateDiscount(lang::Currency gross, lang::Currency phic, double rate)
{
    return lang::RoundHalfEven(rate, gross - phic, 2);
}

double GetNewDiscountControlNum(db::Connection& connection)
{
    double number = 0;
    // The number is read from the counter table after the procedure has run, not taken from the
    // procedure's own answer. Keep both calls in this block and in this order; a counter text that
    // is no number also gives 0.
    session::InTransaction(connection, [&] {
        connection.Execute(NewControlNumberStatement());
        db::Recordset rs = connection.Execute(ControlNumberStatement());
        number = rs.Eof() ? 0.0 : lang::NumberOrZero(rs.Fields(QStringLiteral("ControlNum")).Text());
    });
    return number;
}

// A number of 1234 becomes "D1234", the form in which references are saved and later matched.
QString ControlReference(double number)
{
    return QStringLiteral("D") + lang::CStr(number);
}

} // namespace discounts
