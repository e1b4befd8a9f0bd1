/*
 * Turns positional call arguments into writes on one table, Build_File.tbCoDoctor, through three
 * registered procedures. The two whole-record procedures share a single column array and pass
 * their arguments through insertOrder, which puts them in array order and has columnValue convert
 * each by its index. The SQL text is built from the same array, so position i, parameter ?i+1 and
 * column i must stay in step. The rental procedure writes a fixed subset of those columns and does
 * its own conversions, which follow the same money, text and rate split.
 */
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

#include <QDate>

// The doctor build file's writes: a new doctor ('sp_Bui_Insert_Doctor') and an edited one
// ('sp_Bui_Update_Doctor_Details'), both with the record's 48 values in one order but for the PMCC and the
// licence, which the two take in swapped places (9 and 16); and the clinic-rental terms alone
// ('Billing..TOLV_Update_Doctor': code, then the nine terms).
namespace localserver::procedures {

namespace {

// The columns of the 48 values in the insert's order.
const char* const kDoctorColumns[48] = {"DoctorID",
                                        "commoncode",
                                        "LastName",
                                        "FirstName",
                                        "MiddleName",
                                        "Sex",
                                        "doctoraddress",
                                        "TelNo",
                                        "PMCC",
                                        "TaxNumber",
                                        "Status",
                                        "Title",
                                        "Visiting",
                                        "isForOpdCheckup",
                                        "HouseCase",
                                        "License",
                                        "BankAccount",
                                        "SpecializationID",
                                        "SpecializationID2",
                                        "SpecializationID3",
                                        "DrClinic",
                                        "CategoryID",
                                        "ClinicInfo",
                                        "Birthday",
                                        "EmailAdd",
                                        "PhilHealthNum",
                                        "PMANum",
                                        "TinNum",
                                        "CellNum",
                                        "schedday1",
                                        "schedday2",
                                        "schedday3",
                                        "schedday4",
                                        "schedday5",
                                        "schedday6",
                                        "schedday7",
                                        "WithholdingTax",
                                        "CardCode",
                                        "DoctorInfo",
                                        "GrossRental",
                                        "LightBill",
                                        "TelBill",
                                        "WaterBill",
                                        "Cable",
                                        "RoomId",
                                        "RentalWTax",
                                        "ElectricRate",
                                        "RentalVAT"};

// Tells by array index which columns hold numbers: 36 is WithholdingTax, and 39 to 47 run from
// GrossRental to RentalVAT, except 44, RoomId, which stays text. The indexes are tied to the order
// of kDoctorColumns, so inserting or moving a name there means changing them here, in
// isMoneyColumn and in the birthday test.
bool isNumberColumn(int index)
{
    return index == 36 || (index >= 39 && index <= 47 && index != 44);
}

// The rental's amounts, GrossRental to Cable.
bool isMoneyColumn(int index)
{
    return index >= 39 && index <= 43;
}

// A value as its column stores it: amounts as money (an empty one as 0), other numbers as numbers (text that
// is no number as 0), the birthday as a date (text that is no date as NULL).
QVariant columnValue(int index, const QVariant& value)
{
    const QString text = value.toString();
    // The money test has to come first: indexes 39 to 43 also satisfy isNumberColumn, and would
    // otherwise be stored as plain numbers.
    if (isMoneyColumn(index))
        return MoneyAmountOrZero(value).ToString();
    if (isNumberColumn(index))
        return NumberArgument(value); // not money: a rate or a count of the doctor's file
    if (index == 23) {
        // Only two-digit month and day with a four-digit year, in that order, is expected:
        // "03/15/1980" is stored as "1980-03-15 00:00:00.000".
        const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy"));
        return date.isValid() ? QVariant(date.toString(QStringLiteral("yyyy-MM-dd 00:00:00.000"))) : QVariant();
    }
    // Everything else, the doctor's code included, is passed on as given, blanks not trimmed.
    return text;
}

// The 48 values in the insert's order.
QList<QVariant> insertOrder(const Arguments& args, bool update)
{
    QList<QVariant> values;
    for (int i = 0; i < 48; ++i) {
        // i is the column's place and from the argument's place. They differ only for an update,
        // where PMCC (i = 8) is read from argument 15 and License (i = 15) from argument 8.
        int from = i;
        if (update && i == 8)
            from = 15;
        else if (update && i == 15)
            from = 8;
        // The conversion goes by the target column i, not by from, so a value is typed for where
        // it lands.
        values << columnValue(i, args.value(from));
    }
    return values;
}

} // namespace

void Register_Build_File_DoctorFile()
{
    Registry::AddProcedure(QStringLiteral("Build_File"), QStringLiteral("sp_Bui_Insert_Doctor"),
                           [](ProcedureContext& context, const Arguments& args) {
                               QStringList columns, places;
                               for (int i = 0; i < 48; ++i) {
                                   columns << QLatin1String(kDoctorColumns[i]);
                                   // SQL parameters count from 1 and the array from 0, so DoctorID
                                   // at index 0 binds to ?1 and RentalVAT at index 47 to ?48.
                                   places << QStringLiteral("?%1").arg(i + 1);
                               }
                               ProcedureResult result;
                               result.rowsAffected =
                                   context.Execute(QStringLiteral("INSERT INTO Build_File.tbCoDoctor (") +
                                                       columns.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                                                       places.join(QLatin1Char(',')) + QStringLiteral(")"),
                                                   insertOrder(args, false));
                               return result;
                           });
    Registry::AddProcedure(QStringLiteral("Build_File"), QStringLiteral("sp_Bui_Update_Doctor_Details"),
                           [](ProcedureContext& context, const Arguments& args) {
                               QStringList sets;
                               // Starts at 1 because DoctorID is the key: it is matched in the
                               // WHERE clause as ?1 and never rewritten. The numbering still
                               // equals the insert's, so commoncode takes ?2 and the full list
                               // from insertOrder can be bound unchanged.
                               for (int i = 1; i < 48; ++i)
                                   sets << QLatin1String(kDoctorColumns[i]) + QStringLiteral(" = ?%1").arg(i + 1);
                               ProcedureResult result;
                               // Every column but the key is overwritten, so a caller has to send
                               // the whole record, not just the changed fields. A code that
                               // matches no doctor updates no row.
                               result.rowsAffected = context.Execute(
                                   QStringLiteral("UPDATE Build_File.tbCoDoctor SET ") + sets.join(QLatin1Char(',')) +
                                       QStringLiteral(" WHERE DoctorID = ?1"),
                                   insertOrder(args, true));
                               return result;
                           });
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("TOLV_Update_Doctor"),
        [](ProcedureContext& context, const Arguments& args) {
            // The code goes in first to become ?1, so argument i lands on parameter ?i+1. Unlike
            // in the whole-record procedures, it is trimmed before the match.
            QList<QVariant> values{args.value(0).toString().trimmed()};
            // Arguments 1 to 5 are the amounts GrossRental to Cable, 6 is RoomId as trimmed text,
            // and 7 to 9 are RentalWTax, ElectricRate and RentalVAT. Each branch is wrapped in
            // QVariant so that the conditional has one type.
            for (int i = 1; i <= 9; ++i)
                values << (i == 6   ? QVariant(args.value(i).toString().trimmed())
                           : i <= 5 ? QVariant(MoneyAmountOrZero(args.value(i)).ToString())
                                    : QVariant(NumberArgument(args.value(i)))); // not money: rates
            ProcedureResult result;
            // The SET list is written out by hand, so its order must match the loop above:
            // argument 6, for instance, becomes ?7, RoomId. Columns outside the rental terms keep
            // their values.
            result.rowsAffected = context.Execute(
                QStringLiteral("UPDATE Build_File.tbCoDoctor SET GrossRental = ?2, LightBill = ?3, TelBill = ?4, "
                               "WaterBill = ?5, Cable = ?6, RoomId = ?7, RentalWTax = ?8, ElectricRate = ?9, "
                               "RentalVAT = ?10 WHERE DoctorID = ?1"),
                values);
            return result;
        });
}

} // namespace localserver::procedures
