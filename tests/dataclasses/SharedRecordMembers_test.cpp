/*
 * Checks that the insert and the update of one record put identical values into their two
 * procedures. Each table row holds one call, written once as a generic lambda and run against both
 * classes, plus the two procedure names and the one value text both must send. The loop joins name
 * and values and compares them with what was really sent. A member changed in one class but not in
 * the other therefore fails its row.
 */
#include "DataClassFixture.h"

#include "dataclasses/clsInsertProcedures.h"
#include "dataclasses/clsUpdateProcedures.h"

#include <QDate>

#include <functional>

// The members that the inserts and the updates share send the same values in the same forms, each class to
// its own procedure.
TEST_F(DataClassTest, InsertsAndUpdatesOfTheSameRecordSendTheSameValuesToTheirOwnProcedures)
{
    // The call is stored twice, once per class, because a function object needs a fixed parameter
    // type while the lambda behind it accepts either class.
    struct Row {
        const char* name;
        std::function<void(clsInsertProcedures&)> insert;
        std::function<void(clsUpdateProcedures&)> update;
        const char* insertProcedure;
        const char* updateProcedure;
        // Because empty stands for a refused call, a procedure that takes no values cannot be
        // described by a row.
        QString values; // after the procedure's name and its blank; empty when nothing may be sent
    };
    // The same generic lambda is copied into both function fields, and each copy is compiled for
    // its own class. Both classes must therefore offer the member with parameters that accept the
    // same arguments.
    auto row = [](const char* name, auto call, const char* insertProcedure, const char* updateProcedure,
                  const QString& values) { return Row{name, call, call, insertProcedure, updateProcedure, values}; };
    // Exactly 80 characters, counting the leading blank, and with an apostrophe inside. The length
    // is asserted before the loop, since the footer row depends on it.
    const QString eighty = QStringLiteral(" Received by the patient's representative, with thanks for the trust! ") +
                           QStringLiteral("1234567890");
    // The same text with 20 more characters, so cutting it to 80 must give the shorter text back.
    const QString hundred = eighty + QString(20, QLatin1Char('z'));
    const Row rows[] = {
        row(
            "Third_Notice",
            [](auto& c) {
                // The amounts are quoted here and still take two decimals, 1234.5 as '1234.50',
                // while empty ones stay empty and are not turned into zero. Addresses and the
                // written-out date keep their blanks, and the last name is trimmed and
                // upper-cased. The second blank after 'conf', is part of the expected text.
                c.Third_Notice(" t12 ", " a1", "a2 ", "conf", "dr a", " dr b", "", "", "", "1234.5", "1500", "", "", "",
                               "10000", "1/2/2024", "50", "2/28/2024", "2/1/2024", QDate(2024, 3, 5), " Mar 5 ",
                               " de la cruz ");
            },
            "Billing..sp_Tolv_Insert_ProNote_Third_Notice", "Billing..sp_Tolv_Update_ProNote_Third_Notice",
            "'T12', ' a1', 'a2 ', 'conf',  'dr a', ' dr b', '', '', '', '1234.50', '1500.00', '', '', '', "
            "'10000.00', '01/02/2024', '50.00', '02/28/2024', '02/01/2024', '03/05/2024', ' Mar 5 ', 'DE LA CRUZ'"),
        row(
            "Second_Notice",
            [](auto& c) {
                // The total is written without quotes, trimmed but otherwise as typed: 1500.5 gets
                // no second decimal. The date is trimmed and not rewritten, so it stays 3/5/2024,
                // unlike the dates of the third notice. An empty total would leave a gap in the
                // statement, which is why the next row expects nothing to be sent.
                c.Second_Notice(" 1001 ", " lower addr ", "Addr2", " 1500.5 ", " 3/5/2024 ", "conf", "range", "due",
                                "int", "notice", "oa", "oaa", " juan ", "pedro", "toa", " toaa ");
            },
            "Billing..sp_tolv_insert_pronote_second_notice", "BILLING..sp_tolv_update_pronote_second_notice",
            "'1001', 'lower addr', 'Addr2', 1500.5, '3/5/2024', 'conf', 'range', 'due', 'int', 'notice', 'oa', "
            "'oaa', 'JUAN', 'PEDRO', 'toa',  'toaa'"),
        row(
            "Second_Notice refuses an empty total outstanding",
            [](auto& c) { c.Second_Notice("1", "", "", " ", "", "", "", "", "", "", "", "", "", "", "", ""); }, "", "",
            ""),
        row(
            "Barangay_Captain", [](auto& c) { c.Barangay_Captain(" 00000001", " kap. o'neil "); },
            "Billing..sp_Tolv_Insert_Barangay_Captain", "Billing..sp_Tolv_Update_Barangay_Captain",
            "'00000001', 'KAP. O''NEIL'"),
        row(
            "Promissory_Note",
            [](auto& c) {
                // Three kinds of number appear side by side. The first and last amounts are bare
                // with two decimals, 2500.00 and 2500.50. The hospital bill is bare and as typed,
                // 12345.5. The ' 1,500 ' is sent as quoted text, so its comma is allowed.
                c.Promissory_Note("ar", "adm", "2500", "appr", "bill", "coll", "cm", "cma1", "cma2", "tel", "d1", "d2",
                                  "d3", "d4", "d5", "d6", "d7", "d8", " 1,500 ", "500", "", "", "", "", "", "",
                                  "3/5/2024", "12345.5", " t1 ", "", "rem", "rp", "ra1", "ra2", "rt", "term", "2500.5");
            },
            "Billing..sp_Tolv_Insert_Promissory_Note", "Billing..sp_Tolv_Update_Promissory_Note",
            "'AR', 'ADM', 2500.00, 'APPR', 'BILL', 'COLL', 'CM',  'CMA1', 'CMA2', 'TEL', 'D1', 'D2', 'D3', 'D4', "
            "'D5', 'D6', 'D7', 'D8', '1,500', '500', '', '', '', '', '', '', '03/05/2024', 12345.5, 'T1', '', "
            "'REM', 'RP', 'RA1', 'RA2', 'RT', 'TERM', 2500.50"),
        row(
            "Promissory_Note refuses a hospital bill that is no plain number",
            [](auto& c) {
                // The hospital bill stands outside quotes, where a comma would split it into two
                // arguments. The value is refused before sending, in both classes.
                c.Promissory_Note("", "", "1", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                                  "", "", "", "", "", "", "12,345.50", "t1", "", "", "", "", "", "", "", "1");
            },
            "", "", ""),
        row(
            "Hospital_Officials", [](auto& c) { c.Hospital_Officials("", "", "", "", ""); },
            "Billing..sp_Billing_Insert_Hospital_Officials", "Billing..sp_Billing_Update_Hospital_Officials",
            "'', '', '', '', ''"),
        row(
            "Chattel",
            [](auto& c) {
                // The amount is given as Money and written bare with its sign, -25.50. The other
                // texts are trimmed and upper-cased, and the date gets its leading zeros.
                c.Chattel("1001", "m", "res", "po", "make", "motor", "chassis", "plate", "red", "doc", "pg", "bk", "rc",
                          "in", "3/5/2024", Money(-25.5), "", " wit ");
            },
            "Billing..sp_tolv_Insert_Chattel", "Billing..sp_tolv_Update_Chattel",
            "'1001', 'M', 'RES', 'PO', 'MAKE', 'MOTOR', 'CHASSIS', 'PLATE', 'RED', 'DOC', 'PG', 'BK', 'RC', 'IN', "
            "'03/05/2024', -25.50, '', 'WIT'"),
        row(
            "Mortgage",
            [](auto& c) {
                // The amount takes two decimals and the 12 after it none. The fifteen numbered
                // lines go out untouched, including the leading blanks of the first one, whereas '
                // lot 5 ' is trimmed and upper-cased and ' last ' keeps its blanks.
                c.Mortgage("1001", "m", "a1", "a2", "site", "tax", 100000, 12, "n", "s", "e", "w", "k", "ar",
                           "3/5/2024", "c1", "i1", "", "c2", "i2", "", "wit", "", "t", "cs", "cad", "  first line",
                           "l2", "l3", "l4", "l5", "l6", "l7", "l8", "l9", "l10", "l11", "l12", "l13", "l14", "l15",
                           " lot 5 ", " last ");
            },
            "Billing..sp_Tolv_Insert_Mortgage", "Billing..sp_Tolv_Update_Mortgage",
            "'1001', 'M', 'A1', 'A2', 'SITE', 'TAX', 100000.00, 12, 'N', 'S', 'E', 'W', 'K', 'AR', '03/05/2024', "
            "'C1', 'I1', '', 'C2', 'I2', '', 'WIT', '', 'T', 'CS', 'CAD', '  first line', 'l2', 'l3', 'l4', 'l5', "
            "'l6', 'l7', 'l8', 'l9', 'l10', 'l11', 'l12', 'l13', 'l14', 'l15', 'LOT 5', ' last '"),
        row(
            "First_Notice",
            [](auto& c) {
                // Names are trimmed but keep their case here, Juan and not JUAN, unlike in the
                // second notice. The last value keeps its blanks as well.
                c.First_Notice("addr 1", "addr 2", " t1 ", " 1500.5 ", "conf", " due ", " nd ", " Juan ", " Pedro ",
                               " settle ");
            },
            "Billing..sp_tolv_insert_pronote_first_notice", "Billing..sp_tolv_update_pronote_first_notice",
            "'ADDR 1', 'ADDR 2', 'T1', 1500.5, 'CONF', 'due', 'nd', 'Juan', 'Pedro', ' settle '"),
        row(
            "First_Notice refuses an amount that is no number",
            [](auto& c) {
                // The amount is not quoted, so anything after its digits would be read as part of
                // the statement. It must be a number as a whole, and a number followed by other
                // text sends nothing.
                c.First_Notice("", "", "t1", "1500; delete billing..tbbilldailybill", "", "", "", "", "", "");
            },
            "", "", ""),
        row(
            "Demand_Letter", [](auto& c) { c.Demand_Letter(" t1 ", " O'Brien ", " a1 ", "A2"); },
            "Billing..sp_tolv_insert_demand_letter", "Billing..sp_tolv_update_demand_letter",
            "'T1', ' O''Brien ', ' a1 ', 'A2'"),
        row(
            "Master_File2", [](auto& c) { c.Master_File2(" 9", "filipino", " rc", "kap"); },
            "Billing..sp_tolv_insert_TbMaster2", "Billing..sp_tolv_update_TbMaster2", "'9', 'FILIPINO', 'RC', 'KAP'"),
        row(
            "Contacts",
            [](auto& c) {
                // The blank between 'SP' and its comma belongs to the text that is compared, so
                // the templates of both classes must contain it.
                c.Contacts("emp", "ea", "et", "cn", "ca", "ct", "cr", "kap", " sp ", "sa", "st", "fn", "fa", "ft", "mn",
                           "ma", "mt", " 9 ");
            },
            "Billing..sp_Tolv_Insert_Contacts_At_TbMaster2", "Billing..sp_Tolv_Update_Contacts_At_TbMaster2",
            "'EMP', 'EA', 'ET', 'CN', 'CA', 'CT', 'CR', 'KAP', 'SP' , 'SA', 'ST', 'FN', 'FA', 'FT', 'MN', 'MA', "
            "'MT', '9'"),
        row(
            "Bill_Footer out-patient",
            [&](auto& c) {
                // Both long texts end up as the same 80 characters. The cut comes before the
                // apostrophe is doubled, so the doubled one does not cost a character at the end.
                // Stay number 5678B selects the out-patient procedures. The next row passes 5678b,
                // which goes to the in-patient procedures although it is sent as '5678B': the
                // choice is made on the number as given, before upper-casing.
                c.Bill_Footer("5678B", hundred, eighty, "", "", "", "", " last ", "u1", "", "", "", "", "", " u7");
            },
            "Billing..sp_billing_insert_outpatient_bill_footer_new",
            "Billing..sp_billing_update_outpatient_bill_footer_new",
            "'5678B', ' Received by the patient''s representative, with thanks for the trust! 1234567890', "
            "' Received by the patient''s representative, with thanks for the trust! 1234567890', '', '', '', '', "
            "' last ', 'U1', '', '', '', '', '', 'U7'"),
        row(
            "Bill_Footer tests the stay number as given",
            [](auto& c) { c.Bill_Footer("5678b", "", "", "", "", "", "", "", "", "", "", "", "", "", ""); },
            "Billing..sp_billing_insert_inpatient_bill_footer_new",
            "Billing..sp_billing_update_inpatient_bill_footer_new",
            "'5678B', '', '', '', '', '', '', '', '', '', '', '', '', '', ''"),
        row(
            "Bill_Footer of T and a number in lower case",
            [](auto& c) { c.Bill_Footer("t123", "", "", "", "", "", "", "", "", "", "", "", "", "", ""); },
            "Billing..sp_billing_insert_inpatient_bill_footer_new",
            "Billing..sp_billing_update_inpatient_bill_footer_new",
            "'T123', '', '', '', '', '', '', '', '', '', '', '', '', '', ''"),
    };
    // Asserted, not just expected, because with another length the footer row would fail for a
    // reason that has nothing to do with the members.
    ASSERT_EQ(eighty.size(), 80);
    auto& insert = dataclasses::InsertProcedures();
    auto& update = dataclasses::UpdateProcedures();
    for (const Row& r : rows) {
        // Adds the row's name to failures inside the loop, which would otherwise point at the same
        // few lines for each row.
        SCOPED_TRACE(r.name);
        // Builds the whole expected log: one statement made of name, blank and values, or an empty
        // list for a refused call. Comparing lists also catches a second, unexpected statement.
        auto expected = [&](const char* procedure) {
            return r.values.isEmpty() ? QStringList()
                                      : QStringList{QString::fromLatin1(procedure) + QLatin1Char(' ') + r.values};
        };
        EXPECT_EQ(sentBy([&] { r.insert(insert); }), expected(r.insertProcedure));
        EXPECT_EQ(sentBy([&] { r.update(update); }), expected(r.updateProcedure));
        // Checked after refused calls too, as the next row uses the same shared set.
        EXPECT_FALSE(shared::ActionRecordset().IsOpen());
    }
}
