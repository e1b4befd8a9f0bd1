#pragma once

#include "platform/lang/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace db {
class Connection;
class Recordset;
} // namespace db

// The discount computation's statements and rules: what the discount window sends and how it turns a
// stay's billed lines into discounts. Statements carry every value through the quoting helper.
namespace discounts {

// A procedure call with every value quoted: "name 'a','b'".
QString QuotedCall(const QString& procedure, const QStringList& values);

// ---- Statements of the window ----
QString DiscountTypesStatement();
QString LoadDiscountRatesStatement(const QString& type, const QString& account, const QString& stay);
QString InsertSeniorDiscountStatement(const QString& stay, const QString& type);
// The stay's billed lines for a type: the per-item search with "Per Item" ticked, else the one that the
// PhilHealth switch chooses.
QString SearchItemsStatement(const QString& stay, const QString& type, bool perItem, bool phicPnf);
// The categories of "Sub Per Item", each with a per-item search and a grid of its own.
enum class Category {
    None,
    Supplies,
    Medicines,
    Procedures
};
// The per-item search of one category.
QString CategorySearchStatement(Category category, const QString& stay, const QString& type);
QString RoomClassStatement(const QString& type);
QString DiscountSettingsStatement(const QString& type);
QString RoomClassRateStatement(const QString& roomClass);
QString RoomRateStatement(const QString& room);
QString RoomDaysStatement(const QString& stay);
QString PerItemRateStatement(const QString& type, const QString& revenue, const QString& item);
QString AgeStatement(const QString& stay);
QString StoredSeniorCitizenStatement(const QString& stay);
QString SeniorCitizenIdStatement(const QString& hospNum);
QString SetSeniorCitizenStatement(const QString& stay, bool ticked);
QString SetSeniorCitizenIdStatement(const QString& hospNum, const QString& id);
QString ComputedDiscountStatement(const QString& stay, const QString& type);
QString SpecialDiscountStatement(const QString& stay, const QString& type);
QString NewControlNumberStatement();
QString ControlNumberStatement();

// ---- Statements of the save ----
QString DeleteDetailsStatement(const QString& stay, const QString& type);
QString SaveDetailStatement(const QString& stay, const QString& type, const QString& department,
                            const QString& discount, const QString& gross, const QString& reference,
                            const QString& phic, const QString& revenue, const QString& account);
QString SaveItemStatement(const QString& stay, const QString& type, const QString& item, const QString& gross,
                          const QString& discount, const QString& location, const QString& revenue,
                          const QString& reference, bool special);
QString SavePerRevenueStatement(const QString& stay, const QString& reference, const QString& type,
                                const QString& account);
// One ledger line of the discount (a doctors'-fee line, the reversal, the VAT line or the credit line).
struct DiscountLine {
    QString stay = {};
    QString hospNum = {};
    QString reference = {};
    QString revenue = {};
    QString item = {};
    QString quantity = {};
    lang::Currency amount = {};
    QString user = {};
    QString room = {};
    QString lineClass = {};
};
// The amount goes with its sign position (" 1234.5", "-1234.5"), as the posting procedures take it.
QString DiscountLineStatement(const DiscountLine& line, bool vat);
// What a discount of a type saved under a control number still takes off the stay, line by line of it: one row per
// code and item of its lines (its credit and VAT lines of the type's code, each doctor's share), with what those lines
// add up to (Taken) and, of that, what its VAT lines hold (Vat), each less whatever took it back since.
QString StandingPartsStatement(const QString& stay, const QString& type, const QString& reference);
// A discount of a type that a stay carries: its control number and its amount to the cent as the window shows it.
struct SavedDiscount {
    QString reference;
    lang::Currency amount;
    friend bool operator==(const SavedDiscount&, const SavedDiscount&) = default;
};
// The stay's discounts of a type as the look-up answers them, the one saved last first.
QList<SavedDiscount> ReadSavedDiscounts(db::Recordset& rs);
// Inside a save: holds the stays' discounts against every other workstation and reads again those of the type the
// stay carries. The save takes back the discounts the window loaded; when another workstation saved or reversed one
// since, the answer is the refusal naming the discounts as they stand now.
std::optional<QString> ChangedDiscount(db::Connection& connection, const QString& stay, const QString& type,
                                       const QList<SavedDiscount>& loaded);

// ---- Rules ----
// The statutory discounts, the senior citizen's (CF) and the disabled person's (PW): both at CF's fixed rate, and a
// stay takes one of them, never both.
bool IsStatutoryType(const QString& type);
// Inside a save of a statutory type: the refusal naming the other statutory discount the stay still carries, if any.
std::optional<QString> OtherStatutoryDiscount(db::Connection& connection, const QString& stay, const QString& type);

// The rates a type is configured with, by position: revenue code, rate (percent), net-of-PhilHealth flag,
// special rate (percent).
struct RateRow {
    QString revenue;
    double rate = 0;
    QString netOfPhic;
    double specialRate = 0;
};
QList<RateRow> ReadRateTable(db::Recordset& rates);
// The first row of the line's revenue code, or nullptr.
const RateRow* FindRate(const QList<RateRow>& table, const QString& revenue);

// The database's columns of one billed line that the rules read.
struct BilledLine {
    QString revenue;
    QString reportItem;
    lang::Currency charges;
    lang::Currency phic;
    lang::Currency seniorDiscount;
    lang::Currency stockHolder;
    lang::Currency gsisDiscount;
    lang::Currency wardRate; // the room's ward price, money despite its name
};
struct LineRule {
    QString clientCode;
    QString type;
    QString s1Type;
    QString s2Type;
    double rate = 0;   // the line's rate, a fraction
    QString netOfPhic; // the grid's net-of-PhilHealth flag of the line
};
// The line's discount by the first rule that applies (the database's senior discount, the stockholder
// discount, the insurer's discount, or the rate on the gross or on the gross net of PhilHealth).
lang::Currency LineDiscount(const BilledLine& line, const LineRule& rule);
// A category line's discount: the senior treatment for CF alone (PW takes its rate like any type), no
// stockholder rule, and the ward rate as the base for client PYO.
lang::Currency CategoryLineDiscount(const BilledLine& line, const LineRule& rule);

// The room-accommodation limit's inputs: the room class's highest rate, the room's rate and the covered
// days of the type.
struct RoomLimit {
    lang::Currency classRate; // the rates of a room are its prices per day
    lang::Currency roomRate;
    double noOfDays = 0;
};
// The limit; `stayDays` fetches the stay's room days only when the class rate does not exceed the room
// rate, as the office's rule asks.
lang::Currency RoomDiscountLimit(const RoomLimit& limit, const std::function<double()>& stayDays);
// The supplies' and medicines' limit: the lower of the two rates for the covered days.
lang::Currency LowerRateLimit(const RoomLimit& limit);
// The RA line's discount: its charges net of PhilHealth, at most the limit.
lang::Currency LimitedRoomDiscount(lang::Currency gross, lang::Currency phic, lang::Currency limit);
// The amount the beyond step adds to a room discount.
lang::Currency BeyondAmount(lang::Currency gross, lang::Currency phic, lang::Currency discount, double beyondPercent);

// The discount of a "Y" line recomputed at a new rate, always on the gross net of PhilHealth.
lang::Currency RateDiscount(lang::Currency gross, lang::Currency phic, double rate);

// Draws a new discount control number on the connection: the counter procedure and its read in one
// transaction that holds the counter (or inside the caller's), so two workstations never read the same
// number. 0 when the counter table has no row.
double GetNewDiscountControlNum(db::Connection& connection);

// "D" and the control number as plain number text.
QString ControlReference(double number);

} // namespace discounts
