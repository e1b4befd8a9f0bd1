#include "ServerFixture.h"
#include "StoredValueText.h"

#include "platform/db/Error.h"

#include <QDateTime>
#include <QMap>
#include <QSet>

// A column keeps what the hospital's server keeps of a value written into it, by its declared type: every
// declared type of the schema is written the odd values a window or a procedure may send, by an insert, an update
// and an insert from a query, and each is kept as that server keeps it or refused with its message.
namespace {

struct WriteCase {
    const char* written; // the value as a statement writes it
    const char* kept;    // what the column reads back; "" when refused
    const char* refusal; // the server's message when refused
};

const char* const kOverflowInt = "Arithmetic overflow error converting expression to data type int.";
const char* const kNumericOverflow = "Arithmetic overflow error converting numeric to data type numeric.";
const char* const kNoNumeric = "Error converting data type varchar to numeric.";
const char* const kNoDate = "Conversion failed when converting date and/or time from character string.";
const char* const kMoneyOverflow = "Arithmetic overflow error converting expression to data type money.";

const QList<WriteCase> kWholeInt = {
    {"'ABC'", "", "Conversion failed when converting the varchar value 'ABC' to data type int."},
    {"3000000000", "", kOverflowInt},
    {"-2147483649", "", kOverflowInt},
    {"'3000000000'", "", "The conversion of the varchar value '3000000000' overflowed an int column."},
    {"-2147483648", "-2147483648", ""},
    {"' 12 '", "12", ""},
    {"12.9", "12", ""},
};
const QList<WriteCase> kNumeric18_2 = {
    {"2.675", "2.6800", ""},
    {"-2.675", "-2.6800", ""},
    {"'2.675'", "2.6800", ""},
    {"'ABC'", "", kNoNumeric},
    {"'1,000'", "", kNoNumeric},
    // rounding carries through every nine into a new first digit
    {"9.995", "10", ""},
    {"'-99.999'", "-100", ""},
};

// The cases of each declared type, written as the schema declares it (lower case, no blanks).
const QMap<QString, QList<WriteCase>> kCases = {
    {"int", kWholeInt},
    {"integer", kWholeInt},
    {"smallint",
     {{"40000", "", "Arithmetic overflow error converting expression to data type smallint."},
      {"'ABC'", "", "Conversion failed when converting the varchar value 'ABC' to data type smallint."},
      {"-7", "-7", ""}}},
    {"bit",
     {{"5", "1", ""},
      {"-1", "1", ""},
      {"0", "0", ""},
      {"'TRUE'", "1", ""},
      {"'0'", "0", ""},
      {"'ABC'", "", "Conversion failed when converting the varchar value 'ABC' to data type bit."}}},
    {"money",
     {{"'ABC'", "", "Cannot convert a char value to money. The char value has incorrect syntax."},
      {"100.00005", "100.0001", ""},
      {"'1,000.50'", "1000.5000", ""},
      // the range's ends are money the hospital's server keeps; this one keeps them as the nearest binary number
      {"922337203685477.5807", "922337203685477.5000", ""},
      {"-922337203685477.5808", "-922337203685477.5000", ""},
      {"'922337203685477.5807'", "922337203685477.5000", ""},
      {"922337203685477.5808", "", kMoneyOverflow},
      {"'-922337203685477.5809'", "", kMoneyOverflow}}},
    {"numeric(5,2)",
     {{"12.345", "12.3500", ""},
      {"999.994", "999.9900", ""},
      {"1000", "", kNumericOverflow},
      {"999.995", "", kNumericOverflow},
      {"'ABC'", "", kNoNumeric}}},
    {"numeric(9,2)",
     {{"2.675", "2.6800", ""}, {"1234567.891", "1234567.8900", ""}, {"12345678", "", kNumericOverflow}}},
    {"numeric(18,2)", kNumeric18_2},
    {"numeric(18,0)", {{"2.5", "3", ""}, {"-2.5", "-3", ""}, {"'ABC'", "", kNoNumeric}}},
    {"numeric(18,4)", {{"1.00005", "1.0001", ""}, {"'ABC'", "", kNoNumeric}}},
    {"float",
     {{"1.5", "1.5000", ""}, {"'2.25'", "2.2500", ""}, {"'ABC'", "", "Error converting data type varchar to float."}}},
    {"datetime",
     {{"'12/31/2026'", "2026-12-31 00:00:00.000", ""}, {"'2026-02-30'", "", kNoDate}, {"'ABC'", "", kNoDate}}},
};

QString Normalized(const QString& declared)
{
    return declared.toLower().remove(QLatin1Char(' '));
}

class TypedWritesTest : public ServerTest {
protected:
    // The declared types of every column of the schema's tables that is not text.
    QStringList SchemaTypes()
    {
        QSet<QString> types;
        for (const QString& database : localserver::DatabaseNames()) {
            const auto result = db->RunNative(
                QStringLiteral("SELECT p.type FROM \"%1\".sqlite_master m, pragma_table_info(m.name, '%1') p "
                               "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite%'")
                    .arg(database));
            for (const QList<QVariant>& row : result.results.value(0).rows) {
                const QString type = Normalized(row.value(0).toString());
                if (!type.isEmpty() && !type.contains(QLatin1String("char")) && !type.contains(QLatin1String("text")))
                    types.insert(type);
            }
        }
        QStringList sorted(types.begin(), types.end());
        sorted.sort();
        return sorted;
    }

    // Every way each type's cases are kept otherwise than the hospital's server keeps them: by an insert of values,
    // an update, and an insert from a query, into a column of that declared type.
    QStringList WriteFaults(const QStringList& types, const QMap<QString, QList<WriteCase>>& cases)
    {
        QStringList faults;
        int table = 0;
        for (const QString& type : types) {
            if (!cases.contains(type)) {
                faults << QStringLiteral("%1: no cases").arg(type);
                continue;
            }
            const QString name = QStringLiteral("tbTypedWrite%1").arg(++table);
            db->RunNative(
                QStringLiteral("CREATE TABLE Billing.%1 (Code varchar(10) COLLATE TSQL_CI, V %2)").arg(name, type));
            const QString target = QStringLiteral("Billing..") + name;
            for (const WriteCase& c : cases[type]) {
                const QStringList ways = {
                    QStringLiteral("INSERT INTO %1 (Code, V) VALUES ('R', %2)").arg(target, c.written),
                    QStringLiteral("UPDATE %1 SET V = %2 WHERE Code = 'R'").arg(target, c.written),
                    QStringLiteral("INSERT INTO %1 (Code, V) SELECT 'R', %2").arg(target, c.written),
                };
                for (const QString& way : ways) {
                    db->RunNative(QStringLiteral("DELETE FROM Billing.%1").arg(name));
                    if (way.startsWith(QLatin1String("UPDATE")))
                        db->RunNative(QStringLiteral("INSERT INTO Billing.%1 (Code) VALUES ('R')").arg(name));
                    QString refusal;
                    try {
                        db->Execute(way);
                    } catch (const db::Error& e) {
                        refusal = e.Description();
                    }
                    const QString kept =
                        server_tests::StoredValueText(scalar(QStringLiteral("SELECT V FROM %1").arg(target)));
                    const QString wanted = *c.kept ? QString::fromLatin1(c.kept) : QStringLiteral("NULL");
                    if (!refusal.contains(QLatin1String(c.refusal)) || (*c.refusal == 0 && !refusal.isEmpty()) ||
                        kept != wanted)
                        faults << QStringLiteral("%1: %2 kept %3%4")
                                      .arg(type, way, kept, refusal.isEmpty() ? QString() : " refused: " + refusal);
                }
            }
        }
        return faults;
    }
};

} // namespace

TEST_F(TypedWritesTest, EveryDeclaredTypeKeepsWhatTheHospitalsServerKeeps)
{
    const QStringList types = SchemaTypes();
    for (const char* expected : {"int", "bit", "money", "datetime", "numeric(5,2)"})
        EXPECT_TRUE(types.contains(QLatin1String(expected))) << expected << " in " << types.join(' ').toStdString();
    const QStringList faults = WriteFaults(types, kCases);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// A scale the schema does not declare yet keeps its decimals as the declared ones do: one decimal is no whole number.
TEST_F(TypedWritesTest, ADecimalOfOneDigitKeepsItsDigit)
{
    const QList<WriteCase> oneDecimal = {
        {"2.25", "2.3000", ""}, {"-2.25", "-2.3000", ""}, {"'9999.95'", "", kNumericOverflow}};
    EXPECT_EQ(WriteFaults({"numeric(5,1)"}, {{"numeric(5,1)", oneDecimal}}), QStringList());
}

// The check's own sample: a declared type the writer leaves untyped (the server's "dec" for numeric) keeps the
// text, the decimals and the digits beyond the column's as they were written, and each is told.
TEST_F(TypedWritesTest, TheCheckTellsATypeTheWriterLeavesUntyped)
{
    const QStringList faults = WriteFaults({"dec(5,2)"}, {{"dec(5,2)", kCases["numeric(5,2)"]}});
    for (const char* fault :
         {"SELECT 'R', 'ABC' kept ABC", "VALUES ('R', 12.345) kept 12.3450", "1000 WHERE Code = 'R' kept 1000"})
        EXPECT_TRUE(faults.join('\n').contains(QLatin1String(fault))) << fault << "\n"
                                                                      << faults.join('\n').toStdString();
    EXPECT_EQ(WriteFaults({"xml"}, kCases), QStringList{"xml: no cases"});
}

namespace {

// A procedure's own statements keep a typed column as the translated ones do: the doctor file's withholding tax, a
// numeric(5,2), keeps two decimals and refuses a fourth whole digit; a charge's quantity, a numeric(18,2), keeps two.
TEST_F(TypedWritesTest, AProceduresOwnWriteKeepsWhatTheColumnKeeps)
{
    auto doctor = [&](const QString& tax) {
        QStringList values(48, QStringLiteral("''"));
        values[0] = QStringLiteral("'D900'");
        values[36] = "'" + tax + "'";
        return QStringLiteral("build_file..sp_Bui_Insert_Doctor ") + values.join(", ");
    };
    db->Execute(doctor("12.345"));
    EXPECT_EQ(server_tests::StoredValueText(
                  scalar("SELECT WithholdingTax FROM Build_File..tbCoDoctor WHERE DoctorID = 'D900'")),
              QStringLiteral("12.3500"));
    QStringList update(48, QStringLiteral("''"));
    update[0] = QStringLiteral("'D900'");
    update[36] = QStringLiteral("'1000'");
    EXPECT_THROW(db->Execute("build_file..sp_Bui_Update_Doctor_Details " + update.join(", ")), db::Error);
    EXPECT_EQ(server_tests::StoredValueText(
                  scalar("SELECT WithholdingTax FROM Build_File..tbCoDoctor WHERE DoctorID = 'D900'")),
              QStringLiteral("12.3500"));

    db->RunNative(QStringLiteral("INSERT INTO Build_File.tbCoRevenueCode (RevenueID, ItemName, DrCr) "
                                 "VALUES ('LB', 'LABORATORY', 'D')"));
    db->Execute("BILLING..sp_TOLV_SaveCharges 'I', '0000501', '00001001', 'C000123AR', 'LB', 'LB100', '2.675', "
                "'250', '00123', 'W101', 'D', 'AR02', 'REQ9', 'C0001', 'PK', 'PKG1', 'AR', '12/01/2026'");
    EXPECT_EQ(
        server_tests::StoredValueText(scalar("SELECT Quantity FROM Billing..tbBillDailyBill WHERE IDNum = '0000501'")),
        QStringLiteral("2.6800"));
}

} // namespace
