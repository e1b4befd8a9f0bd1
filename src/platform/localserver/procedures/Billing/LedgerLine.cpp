/*
 * Turns a positional argument list into one inserted row of the in-patient or out-patient bill
 * table. The writer checks the argument count first, then converts each text through the small
 * helpers, which throw on unreadable input, so a bad quantity or date stops the call before the
 * insert runs. Registered procedures reach the writer through a lambda that supplies their name,
 * used in error messages, and their minimum count.
 */
#include "platform/localserver/procedures/Billing/LedgerLine.h"

#include "platform/db/Error.h"
#include "platform/localserver/Values.h"

namespace localserver::procedures {

namespace {

// Positions run from 0 to 19, and the writer reads up to index 19, so a new position needs this
// raised too.
constexpr int kPositions = 20;

// Commas are dropped before parsing, so "1,250" gives 1250; only an empty text takes the fallback,
// while an unreadable one throws.
double numberOf(const QString& text, double fallbackQuantity)
{
    if (text.isEmpty())
        return fallbackQuantity;
    bool ok = false;
    const double quantity = QString(text).remove(QLatin1Char(',')).toDouble(&ok);
    if (!ok)
        throw db::Error(QStringLiteral("Error converting data type varchar to numeric."));
    return quantity;
}

// Empty gives a null date, but a text that cannot be converted throws, so a mistyped date is not
// stored as a missing one.
QVariant dateOf(const QString& text)
{
    if (text.isEmpty())
        return {};
    const QString stored = ToStoredDateTime(text);
    if (stored.isEmpty())
        throw db::Error(QStringLiteral("Conversion failed when converting date and/or time from character string."));
    return stored;
}

QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

QString LedgerTable(const QString& patientType)
{
    // Blanks and case are ignored, so " i " also picks the in-patient table.
    return patientType.trimmed().compare(QLatin1String("I"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("Billing.tbBillDailyBill")
               : QStringLiteral("Billing.tbBillOPDailyOut");
}

qint64 WriteLedgerLine(ProcedureContext& context, const Arguments& args, const QString& procedure, int required)
{
    if (args.size() > kPositions)
        throw db::Error(QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(procedure));
    // The number reported is the first missing one, counted from 1: with 6 values sent and 8
    // required, it is 7.
    if (args.size() < required)
        throw db::Error(QStringLiteral("Procedure or function '%1' expects parameter number %2, which was not "
                                       "supplied.")
                            .arg(procedure)
                            .arg(args.size() + 1));
    auto text = [&](int i) { return args.value(i).toString().trimmed(); };
    const QString stay = text(1);
    if (stay.isEmpty())
        throw db::Error(QStringLiteral("The stay number of a charge is empty."));
    const QString revenue = text(4);
    const QString drCr = text(10).isEmpty() ? QStringLiteral("D") : text(10).toUpper();
    // A revenue code without a row leaves the group null; it is not refused here.
    const QVariant group =
        context.Scalar(QStringLiteral("SELECT LGRP FROM Build_File.tbCoRevenueCode WHERE RevenueID = ?1"), {revenue});
    const QVariant arDate = dateOf(text(17));
    const QVariant now = StoredDateTime(context.Now());
    const QString doctorsShare = text(19);
    // A table name cannot be a bound parameter, so it is put into the SQL text; it is one of two
    // fixed literals, not caller text.
    const QString table = LedgerTable(text(0));
    return context.Execute(
        QStringLiteral("INSERT INTO %1 (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, RoomID, "
                       "DrCr, ARCode, RequestDocID, AccountNum, ChargeKind, PackageCode, ARFlag, ARTransDate, ORDate, "
                       "DoctorsShare, LGRP, TransDate) "
                       "VALUES (?1, ?2, ?3, ?4, ?5, ?6, round(?7, 4), ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, "
                       "?18, ?19, ?20, ?21)")
            .arg(table),
        {stay, textOrNull(text(2)), text(3), revenue, text(5), numberOf(text(6), 1), MoneyAmount(text(7)).ToString(),
         textOrNull(text(8)), textOrNull(text(9)), drCr, textOrNull(text(11)), textOrNull(text(12)),
         textOrNull(text(13)), textOrNull(text(14)), textOrNull(text(15)), textOrNull(text(16)), arDate,
         dateOf(text(18)), doctorsShare.isEmpty() ? QVariant() : QVariant(MoneyAmount(doctorsShare).ToString()), group,
         // A manual posting is dated on its posting date.
         arDate.isNull() ? now : arDate});
}

void AddLedgerLineProcedure(const QString& name, int required)
{
    // Name and count are captured by value because the lambda runs after this function has
    // returned.
    Registry::AddProcedure(QStringLiteral("Billing"), name,
                           [name, required](ProcedureContext& context, const Arguments& args) {
                               ProcedureResult result;
                               result.rowsAffected = WriteLedgerLine(context, args, name, required);
                               return result;
                           });
}

} // namespace localserver::procedures
