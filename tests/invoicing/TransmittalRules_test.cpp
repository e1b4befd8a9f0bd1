/*
 * Checks the text and the choices that generating a transmittal depends on. The plain tests call
 * the rule functions without a database: numbers, SQL statements, the layout chosen from the
 * options and the values passed to it. The InvoicingTest cases run on the embedded server and show
 * that the layouts print from those lists and how the stored procedures treat the values they are
 * sent. Statements are compared as whole strings, so even a changed space fails, and print values
 * are compared by position.
 */
#include "InvoicingFixture.h"

#include "invoicing/TransmittalRules.h"

using namespace invoicing;

TEST(TransmittalNumbers, InvoiceNumberReprintKeyAndMasterTypeByClient)
{
    // The client decides the shape of all three values. DEMO keeps the number as it is, PYO and
    // FENQ put the account code and a dash before it, and JELTO leaves the invoice number plain
    // but adds IPD- or OPD- to the reprint key. JELTO also replaces the master's patient type "A"
    // with IPD or OPD, where the other clients keep the "A".
    const struct {
        const char* client;
        bool inPatient;
        const char* invoice;
        const char* key;
        const char* masterType;
    } cases[] = {
        {"DEMO", true, "00000042", "00000042", "A"},          {"PYO", true, "C001-2600042", "C001-2600042", "A"},
        {"FENQ", false, "C001-2600042", "C001-2600042", "A"}, {"JELTO", true, "2600042", "IPD-2600042", "IPD"},
        {"JELTO", false, "2600042", "OPD-2600042", "OPD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.client).arg(c.inPatient).toStdString());
        const QString number = QString(c.client) == "DEMO" ? "00000042" : "2600042";
        // The blanks around the code must be trimmed before it is joined: " C001 " with 2600042
        // gives C001-2600042.
        const QString invoice = InvoiceNumber(c.client, " C001 ", number);
        EXPECT_EQ(invoice, c.invoice);
        EXPECT_EQ(ReprintKey(c.client, invoice, c.inPatient), c.key);
        EXPECT_EQ(MasterPatientType(c.client, "A", c.inPatient), c.masterType);
    }
}

TEST(TransmittalNumbers, TotalsAndPlainNumbers)
{
    // Amounts arrive as the list shows them, with thousands commas. 12,345.60 + 1,000.00 is
    // written as 13345.6, without commas or a trailing zero, so it can stand as a bare number in a
    // statement.
    EXPECT_EQ(PlainNumber(TotalOfAmounts({"12,345.60", "1,000.00"})), "13345.6");
    // An empty list totals "0", not an empty text.
    EXPECT_EQ(PlainNumber(TotalOfAmounts({})), "0");
    EXPECT_EQ(PlainNumber(1500.0), "1500");
    EXPECT_EQ(PlainNumber(0.0), "0");
    // The year and month come from the date and the day is dropped. The month is not padded, so
    // March gives 3 and November 11, while the number keeps its leading zeros.
    EXPECT_EQ(DatedInvoiceNumber(QDate(2025, 3, 7), "000456"), "2025-3-000456");
    EXPECT_EQ(DatedInvoiceNumber(QDate(2025, 11, 7), "000456"), "2025-11-000456");
}

TEST(TransmittalStatements, TypedValuesAreQuoted)
{
    // The company is trimmed and its quote doubled, so " O'HARA CO " is sent as 'O''HARA CO' and
    // the quote does not end the SQL literal early.
    EXPECT_EQ(UpdateBSNumStatement("DEMO", {.stayNumber = "100", .company = " O'HARA CO "}, "00000042", true),
              "Billing..sp_Tolv_UpdateBSNum '100', '00000042','O''HARA CO'");
    // The hospital's own procedure takes the row's company value, also where the list gave the account's code.
    EXPECT_EQ(UpdateBSNumStatement("DEMO", {.stayNumber = "100", .company = "ACME HEALTH", .accountCode = " C'01 "},
                                   "00000042", true),
              "Billing..sp_Tolv_UpdateBSNum '100', '00000042','ACME HEALTH'");
    EXPECT_EQ(RemarksStatement("1", "DON'T"), "Billing..TOLV_SaveTransmittalRemarks '1', 'DON''T'");
    // The flag is sent as the letter Y, not as a number.
    EXPECT_EQ(Form3Statement("000456", true), "Billing..sp_TOLV_SaveBillingStatement_Form3 '000456', 'Y'");
    // Currency holds ten-thousandths, so the raw 15000000 is 1500. The total goes out as a bare
    // number but the beginning balance as quoted text, and the arguments have no names, so their
    // order is all that tells the procedure which is which.
    EXPECT_EQ(UpdateInvoiceStatement({.invoiceNumber = "C001-2600042",
                                      .userName = "Clerk",
                                      .accountCode = "C001",
                                      .patientType = "O",
                                      .total = lang::Currency::FromRaw(15000000),
                                      .employeeCode = "00123",
                                      .beginningBalance = 1500,
                                      .balanceDate = "12/01/2026"}),
              "Billing..sp_TOLV_UpdateInvoice 'C001-2600042', 'Clerk', '', 'C001','O', 1500 , '00123', '1500', "
              "'12/01/2026'");
    // One query covers the out-patient bill lines and the stock card lines of the stay, so a row
    // from either table means a charge without a cut-off date. The isnull makes NULL count as
    // missing, which a plain comparison with '' would not.
    EXPECT_EQ(UncutChargesStatement("P200"),
              "Select CutOffDate from Billing..tbbillopdailyout where IDNum = 'P200' and isnull(CutOffDate,'')= '' "
              "Union All  Select CutOffDate from Inventory..tbinvstockcard where IDNum = 'P200' and "
              "isnull(CutOffDate,'')= ''");
}

TEST(TransmittalReport, LayoutAndListByClientAndOptions)
{
    // Rows that leave out the last two members expect no detail layout and no kept entries.
    // Several rows differ from a neighbour in one option to show which rule wins: the HMO format
    // goes before both the PCSO layout and the clinic pair, and YUTE's out-patient Form3 goes
    // before the clinic pair.
    const struct {
        const char* name;
        ReportOptions options;
        const char* file;
        ParameterList list;
        bool form3;
        const char* detail = "";
        bool keeps = false;
    } cases[] = {
        {"company",
         {.clientCode = "KRV", .accountCode = "C001"},
         "\\OriginalBillingStatement.rpt",
         ParameterList::Statement,
         false},
        {"pdf",
         {.clientCode = "KRV", .printPdf = true},
         "\\OriginalBillingStatement_PDF.rpt",
         ParameterList::Statement,
         false},
        {"class",
         {.clientCode = "YUTE", .byClass = true, .outPatient = true},
         "\\OriginalBillingStatement_Class.rpt",
         ParameterList::Statement,
         false},
        {"yute out-patient",
         {.clientCode = "YUTE", .outPatient = true},
         "\\OriginalBillingStatement_Form3.rpt",
         ParameterList::Form3,
         true},
        {"yute in-patient", {.clientCode = "YUTE"}, "\\OriginalBillingStatement.rpt", ParameterList::Statement, false},
        {"pcso",
         {.clientCode = "TRUO", .accountCode = "PCSO01"},
         "\\OriginalBillingStatement-PCSO.rpt",
         ParameterList::Statement,
         false},
        {"not pcso",
         {.clientCode = "TRUO", .accountCode = "XPCSO"},
         "\\OriginalBillingStatement.rpt",
         ParameterList::Statement,
         false},
        {"dswd",
         {.clientCode = "TRUO", .accountCode = "DSWD2"},
         "\\OriginalBillingStatement-DSWD.rpt",
         ParameterList::Statement,
         false},
        {"pcso elsewhere",
         {.clientCode = "KRV", .accountCode = "PCSO01"},
         "\\OriginalBillingStatement.rpt",
         ParameterList::Statement,
         false},
        {"hmo pdf",
         {.clientCode = "TRUO", .accountCode = "PCSO01", .printPdf = true, .hmoFormat = true},
         "\\Transmittal_HMO_PDF.rpt",
         ParameterList::OutPatient,
         false},
        {"hmo", {.clientCode = "TRUO", .hmoFormat = true}, "\\Transmittal_HMO.rpt", ParameterList::OutPatient, false},
        // The clinic window's own.
        {"summary and detail",
         {.clientCode = "KRV", .accountCode = "C001", .clinicWindow = true, .clinicSetup = true, .department = "7"},
         "\\Transmittal_Clinic.rpt",
         ParameterList::Clinic,
         false,
         "\\Transmittal_Clinic_Detailed.rpt",
         false},
        {"yorbe",
         {.clientCode = "KRV", .accountCode = "H307", .clinicWindow = true, .clinicSetup = true, .department = "2"},
         "\\Transmittal_Clinic.rpt",
         ParameterList::Clinic,
         false,
         "\\Transmittal_Clinic_Detailed_YORBE.rpt",
         true},
        {"yorbe code untrimmed",
         {.clientCode = "KRV", .accountCode = "H307 ", .clinicWindow = true, .clinicSetup = true, .department = "7"},
         "\\Transmittal_Clinic.rpt",
         ParameterList::Clinic,
         false,
         "\\Transmittal_Clinic_Detailed.rpt",
         false},
        {"hmo before the clinic pair",
         {.clientCode = "TRUO", .hmoFormat = true, .clinicWindow = true, .clinicSetup = true},
         "\\Transmittal_HMO.rpt",
         ParameterList::OutPatient,
         false,
         "",
         false},
        {"yute out-patient in the clinic set-up",
         {.clientCode = "YUTE", .outPatient = true, .clinicWindow = true, .clinicSetup = true},
         "\\OriginalBillingStatement_Form3.rpt",
         ParameterList::Form3,
         true,
         "",
         false},
        {"yute out-patient class",
         {.clientCode = "YUTE", .byClass = true, .outPatient = true, .clinicWindow = true},
         "\\OriginalBillingStatement_Class.rpt",
         ParameterList::Form3,
         false,
         "",
         false},
        {"set-up off",
         {.clientCode = "KRV", .clinicWindow = true},
         "\\OriginalBillingStatement.rpt",
         ParameterList::Statement,
         false,
         "",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReportChoice choice = ChooseTransmittalReport(c.options);
        // The PCSO and DSWD layouts need client TRUO and a code that begins with those letters:
        // PCSO01 matches, XPCSO does not, and PCSO01 under KRV gets the ordinary statement.
        EXPECT_EQ(choice.file, c.file);
        EXPECT_EQ(choice.list, c.list);
        // Checked apart from the layout and the list because they can differ. YUTE's out-patient
        // class print from the clinic window takes the Form3 list with the class layout, yet must
        // not send the Form3 statement.
        EXPECT_EQ(choice.sendsForm3, c.form3);
        EXPECT_EQ(choice.detailFile, c.detail);
        // True in one row, account H307 with department 2, which also gets its own detail layout.
        EXPECT_EQ(choice.keepsEntries, c.keeps);
    }
}

TEST(TransmittalStatements, TheClinicsStampAndLists)
{
    // The SR number goes last and is trimmed and quoted like the company: " SR'1" becomes 'SR''1'.
    // Department and period sit between them, so swapping two arguments would still be valid SQL
    // but stamp by the wrong values.
    EXPECT_EQ(UpdateInvoiceNumStatement({.stayNumber = "P1", .company = "O'HARA ", .srNumber = " SR'1"}, "42",
                                        {.department = "2", .periodStart = "12/01/2026", .periodEnd = "12/14/2026"}),
              "Billing..sp_TOLV_UpdateInvoiceNum 'P1', '42', 'O''HARA', '2', '12/01/2026', '12/14/2026', 'SR''1'");
    EXPECT_EQ(DepartmentListStatement("O'N"), "Billing..sp_Tolv_SearchDepartment 'O''N'");
    EXPECT_EQ(SRChargesStatement("S'1"), "Billing..TOLV_Transmittal_Clinic_ViewCharges 'S''1'");
}

TEST(TransmittalReport, ParameterListsByPosition)
{
    // The values differ from one another, so two swapped positions cannot pass unnoticed. The
    // company is in lower case here and expected as ACME below, which shows that building the list
    // puts it in capitals.
    const PrintValues v{.accountCode = "C001",
                        .header = {"acme", "ADDR", "OFFICER", "POS"},
                        .invoiceNumber = "000456",
                        .datedInvoiceNumber = "2025-3-000456",
                        .userName = "Clerk",
                        .patientType = "O",
                        .hospitalAddress = "HA",
                        .collectionHead = "HEAD",
                        .collectionHeadTitle = "TITLE",
                        .department = "2",
                        .dueDate = "12/31/2026",
                        .periodStart = "12/01/2026",
                        .periodEnd = "12/14/2026"};
    EXPECT_EQ(TransmittalParameters(ParameterList::Clinic, v),
              QVariantList({"C001", "HA", "ACME", "ADDR", "OFFICER", "POS", "000456", "O", "2", "Clerk", "HEAD",
                            "12/31/2026", "12/01/2026", "12/14/2026"}));
    // The clinic list without the user name, the collection head and the due date: 11 values
    // instead of 14.
    EXPECT_EQ(
        TransmittalParameters(ParameterList::ClinicDetail, v),
        QVariantList({"C001", "HA", "ACME", "ADDR", "OFFICER", "POS", "000456", "O", "2", "12/01/2026", "12/14/2026"}));
    // The same as the first eight values of the clinic list.
    EXPECT_EQ(TransmittalParameters(ParameterList::OutPatient, v),
              QVariantList({"C001", "HA", "ACME", "ADDR", "OFFICER", "POS", "000456", "O"}));
    // Form3 takes the dated number, 2025-3-000456, where the other lists take the plain 000456.
    // The hospital address comes first and the account code moves behind the collection head.
    EXPECT_EQ(TransmittalParameters(ParameterList::Form3, v),
              QVariantList({"HA", "ACME", "ADDR", "OFFICER", "POS", "Clerk", "HEAD", "C001", "2025-3-000456", "O"}));
    // Here the patient type stands before the invoice number and the account code after it, the
    // reverse of the Form3 order, and the head's title closes the list.
    EXPECT_EQ(TransmittalParameters(ParameterList::Statement, v),
              QVariantList({"HA", "ACME", "ADDR", "OFFICER", "POS", "Clerk", "HEAD", "O", "000456", "C001", "TITLE"}));
}

// Every transmittal layout, given its list as generation sends it, prints the stays and the total of the
// invoice that generation just wrote.
TEST_F(InvoicingTest, EveryTransmittalLayoutPrintsTheInvoicesStaysAndTotal)
{
    // Must run before printing, since the layouts read the invoice it writes. The statement
    // counter stands at 41, so the new invoice is 00000042, the number used in the values below.
    GenerateC001();
    const struct {
        const char* file;
        ParameterList list;
    } layouts[] = {
        {"OriginalBillingStatement", ParameterList::Statement},
        {"OriginalBillingStatement_PDF", ParameterList::Statement},
        {"OriginalBillingStatement_Class", ParameterList::Statement},
        {"OriginalBillingStatement-PCSO", ParameterList::Statement},
        {"OriginalBillingStatement-DSWD", ParameterList::Statement},
        {"OriginalBillingStatement_Form3", ParameterList::Form3},
        {"Transmittal_HMO", ParameterList::OutPatient},
        {"Transmittal_HMO_PDF", ParameterList::OutPatient},
    };
    // The due date, period and department stay unset because none of the three lists used here
    // carries them.
    const PrintValues values{.accountCode = "C001",
                             .header = {"ACME HEALTH", "", "MARIA SANTOS", "HR HEAD"},
                             .invoiceNumber = "00000042",
                             .datedInvoiceNumber = "2026-12-00000042",
                             .userName = "Clerk",
                             .patientType = "I",
                             .hospitalAddress = "1 Hospital Road"};
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.file);
        const QString text = PrintedText(ModTOLV::ReportsFolder + "\\" + layout.file + ".rpt",
                                         TransmittalParameters(layout.list, values));
        // A layout that cannot be prepared gives an empty text, so it fails here instead of
        // passing unnoticed.
        EXPECT_TRUE(text.contains("CRUZ, JUAN P")) << text.toStdString();
        EXPECT_TRUE(text.contains("DELA PAZ, ANA M"));
        // Stay 100 brings 12,000 + 345.60 and stay 101 brings 1,000.00, together 13,345.60.
        EXPECT_TRUE(text.contains("13,345.60"));
        EXPECT_TRUE(text.contains("ACME HEALTH"));
    }
}

// The patient list answers in the order of the window the clinic setting opens.
TEST_F(InvoicingTest, ThePatientListsColumnsFollowTheClinicSetting)
{
    // Type "A" takes in-patient and out-patient stays together: 100, 101, 102 and P200 make the
    // four rows counted below. Stay 102 is listed although its charge is not cut off.
    const QString sql = LoadPatientsStatement(
        {.accountCode = "C001", .patientType = "A", .startDate = QDate(2026, 12, 1), .endDate = QDate(2026, 12, 14)});
    db::Recordset hospital = connection_->Execute(sql);
    EXPECT_EQ(hospital.FieldNames(),
              QStringList({"PatientName", "IDNum", "DischargeDate", "Amount", "Company", "Class", "AccountNum"}));
    EXPECT_EQ(hospital.RecordCount(), 4);
    exec({"INSERT INTO Patient_Data..tbHospitalInfo (Company, isAllowClinicSystemSetup) VALUES ('DEMO', 1)"});
    // The statement text is unchanged; the row just inserted makes the server answer differently.
    // The fifth column turns from Company into SRNum, and the last from AccountNum into Company,
    // so code that reads by position must know which set-up is on.
    EXPECT_EQ(connection_->Execute(sql).FieldNames(),
              QStringList({"PatientName", "IDNum", "DischargeDate", "Amount", "SRNum", "Class", "Company"}));
}

// The stamp takes the company value the hospital's own procedure takes: a name's account, and of two accounts of one
// name those whose lines of the stay are still to bill, the invoice master then keeping its own account's lines and
// freeing the other's; an account's code names its account, and a value that names no account (JELTO's SR number)
// takes the stay's unbilled lines of any account.
TEST_F(InvoicingTest, TheStampTakesTheNamedAccountsLinesOrAnyForAnSRNumber)
{
    // C009 gets the same name as C001, so the name alone fits two accounts. Stay 100 then has four
    // receivable lines: C1 and C2 of C001, X of PCSO01 and Y of C009.
    exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C009', 'ACME HEALTH')",
          "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, Amount) VALUES ('100', 'PCSO01', 'X', 10)",
          "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, Amount) VALUES ('100', 'C009', 'Y', 20)",
          "Billing..sp_Tolv_UpdateBSNum '100', 'INV1','ACME HEALTH'"});
    // C1, C2 and Y are stamped, as both accounts bear the name. X belongs to PCSO01 and stays
    // unbilled.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvLedger WHERE InvoiceNum = 'INV1'"), 3);
    // Writing the master for C009 keeps Y on INV1 and frees C1 and C2, which the next stamp relies
    // on.
    exec({"Billing..sp_TOLV_UpdateInvoice 'INV1', 'Clerk', '', 'C009','I', 20 , '00123', '0', ''"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvLedger WHERE InvoiceNum = 'INV1'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvLedger WHERE InvoiceNum = 'INV1' AND AccountNum = 'C009'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvTransmittal WHERE InvoiceNum = 'INV1' AND AccountNum <> "
                    "'C009'"),
              0);
    // The other account of the name is then the name's one account with lines still to bill.
    exec({"Billing..sp_Tolv_UpdateBSNum '100', 'INV2','ACME HEALTH'"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvLedger WHERE InvoiceNum = 'INV2' AND AccountNum = 'C001'"), 2);
    // With the count above, this shows that nothing but C001's two lines was taken: Y already
    // carries INV1 and must not be stamped again.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvLedger WHERE InvoiceNum = 'INV2'"), 2);
    exec({"Billing..sp_Tolv_UpdateBSNum '100', 'INV3','PCSO FUND'"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvLedger WHERE InvoiceNum = 'INV3' AND AccountNum = 'PCSO01'"),
              1);
    // By now the stay's other lines are all billed, so the new line Z is the one left to take. SR9
    // names no account, and Z is stamped although its account E0001 is not in the statement.
    exec({"INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, Amount) VALUES ('100', 'E0001', 'Z', 5)",
          "Billing..sp_Tolv_UpdateBSNum '100', 'INV4','SR9', 'OPD'"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvLedger WHERE InvoiceNum = 'INV4' AND AccountNum = 'E0001'"),
              1);
}

TEST(TransmittalRules, TheDatesTheStatementsAndLayoutsCarry)
{
    // Month and day are padded to two digits, unlike the month in a dated invoice number: 5 March
    // 2026 is 03/05/2026. A null date gives an empty text.
    const std::pair<QDate, const char*> cases[] = {
        {QDate(2026, 3, 5), "03/05/2026"},
        {QDate(2025, 12, 31), "12/31/2025"},
        {QDate(), ""},
    };
    for (const auto& [date, text] : cases)
        EXPECT_EQ(invoicing::TransmittalDate(date), text) << text;
}
