/*
 * Checks the report layouts kept in the source tree by loading them and filling them from a local
 * server's tables. A data test inserts a handful of rows through the fixture's connection, opens a
 * layout by file name with its parameter values, then compares the filled lines, or the text of
 * the written PDF, with what those rows must give. Inserts have to come before the fill, which
 * reads over the same connection. The rows are chosen so that some must be left out, which tests
 * the selection in each layout as well as its formatting.
 */
#include "Fixtures.h"

#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "platform/report/Printing.h"
#include "support/PdfText.h"
#include "support/db/FreshServer.h"

#include <QDirIterator>

namespace {

using report::Report;

// The folder comes from AR_SOURCE_DIR in the environment; when that is unset the path is relative
// to the working directory.
QString ShippedLayout(const QString& name)
{
    return QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("reports/REPORTS_DEMO/" + name);
}

// GoogleTest builds a new fixture for every test, so the server is asked for again each time and
// one test's rows don't count on another's.
class ShippedLayouts : public ::testing::Test {
protected:
    std::shared_ptr<localserver::LocalServer> server = support::FreshInMemoryServer();
    // Declared after the server because members are built in order: Connect needs the server to
    // exist. Destruction runs the other way, so this hold on the connection is dropped first.
    std::shared_ptr<db::Connection> db{server->Connect()};

    std::shared_ptr<Report> Open(const QString& name, const QVariantList& parameters)
    {
        auto r = Report::Open(ShippedLayout(name));
        for (report::DatabaseTable& t : r->Tables())
            t.LogOnServer("(local)", "Billing", "ADMIN", db);
        // Values go in by position, in the order of the layout's own parameters. The shorter list
        // ends the loop: surplus values are dropped and parameters without a value are left unset.
        for (int i = 0; i < parameters.size() && i < r->ParameterFields().size(); ++i)
            r->ParameterFields()[i].SetCurrentValue(parameters[i]);
        r->HeaderText1 = "DEMO GENERAL HOSPITAL";
        r->HeaderText2 = "1 Demo Street, Demo City";
        return r;
    }
};

TEST_F(ShippedLayouts, EveryLayoutIsValid)
{
    // The name "x" need not exist; it is there so that path() yields the folder. Subfolders are
    // not searched.
    QDirIterator it(QFileInfo(ShippedLayout("x")).path(), {"*.rpt"});
    int count = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        EXPECT_NO_THROW(report::LoadLayout(path)) << path.toStdString();
        ++count;
    }
    // Without a minimum, a wrong or empty folder would pass, since the loop would check nothing.
    EXPECT_GE(count, 3);
}

TEST_F(ShippedLayouts, UserLogsByDateRangeByUserAndBySequence)
{
    db->Execute(
        "INSERT INTO Password..tbPasswordMaster (EmployeeID, LastName, FirstName) VALUES ('E01', 'SANTOS', 'ANA')");
    db->Execute(
        "INSERT INTO Password..tbPasswordMaster (EmployeeID, LastName, FirstName) VALUES ('E02', 'REYES', 'LITO')");
    db->Execute("INSERT INTO Billing..tbBilling_UserLogin (LogSequence, EmployeeID, LoginDate, LogOutDate, Remarks) "
                "VALUES (1, 'E01', '03/01/2026 08:00:00', '03/01/2026 17:00:00', 'Open User Logs; Print User Logs;')");
    db->Execute("INSERT INTO Billing..tbBilling_UserLogin (LogSequence, EmployeeID, LoginDate, Remarks) "
                "VALUES (2, 'E02', '03/31/2026 22:15:00', 'Exit program;')");
    db->Execute("INSERT INTO Billing..tbBilling_UserLogin (LogSequence, EmployeeID, LoginDate, Remarks) "
                "VALUES (3, 'E01', '04/01/2026 07:00:00', 'Open Patient Ledger;')");

    // The first parameter picks the selection: 3 by dates, 1 by employee, 2 by log sequence. The
    // end carries a time because a bare 03/31/2026 means midnight, which would lose the log-in at
    // 22:15 that day.
    auto all = Open("listuserlogs.rpt", {"3", "", "03/01/2026", "03/31/2026 23:59:59.99", "H", "A"});
    QTemporaryDir out;
    report::WritePdf(*all, out.filePath("logs.pdf"));
    const QString text = support::PdfText(out.filePath("logs.pdf"));
    for (const char* expected :
         {"DEMO GENERAL HOSPITAL", "USER LOGS", "SANTOS, ANA", "REYES, LITO", "03/01/2026 08:00 AM",
          "03/31/2026 10:15 PM", "Open User Logs; Print User Logs;", "Exit program;", "Total log-ins:", "Page 1 of 1"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("Open Patient Ledger;")); // the day after the range

    // Both E01 log-ins are expected, including the one of 04/01/2026, as the dates are empty and
    // must not limit this selection.
    auto user = Open("listuserlogs.rpt", {"1", "E01", "", "", "H", "A"});
    EXPECT_EQ(BodyTexts(user->Fill()).filter("SANTOS, ANA").size(), 2);
    auto one = Open("listuserlogs.rpt", {"2", "2", "", "", "H", "A"});
    const QStringList lines = BodyTexts(one->Fill());
    EXPECT_EQ(lines.filter("REYES, LITO").size(), 1);
    EXPECT_TRUE(lines.filter("SANTOS").isEmpty());
}

TEST_F(ShippedLayouts, CompanyListByStatus)
{
    db->Execute("INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class, Status) VALUES ('C1', 'ACME "
                "TRADING', 'C', 'A')");
    db->Execute("INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class, Status) VALUES ('C2', 'OLD MILL "
                "CORP', 'C', 'I')");
    db->Execute(
        "INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class) VALUES ('C3', 'BLUE CROSS HMO', 'H')");
    // C3 is inserted without a Status and must be listed under 8 with the active C1, not under 9.
    // Names are compared in order: alphabetical, though OLD MILL CORP is inserted before BLUE
    // CROSS HMO.
    const struct {
        const char* type;
        QStringList companies;
    } cases[] = {{"8", {"ACME TRADING", "BLUE CROSS HMO"}},
                 {"9", {"OLD MILL CORP"}},
                 {"1", {"ACME TRADING", "BLUE CROSS HMO", "OLD MILL CORP"}}};
    for (const auto& c : cases) {
        auto r = Open("listcompany.rpt", {"Address", "HOSPITAL", "", c.type});
        QStringList names;
        for (const report::Line& l : r->Fill().body)
            if (l.kind == report::LineKind::Detail)
                names << l.cells[1].text;
        EXPECT_EQ(names, c.companies) << c.type;
    }
}

TEST_F(ShippedLayouts, PatientListsReadTheirRows)
{
    db->Execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, PatientStatus) "
                "VALUES ('00000001', 'DELA CRUZ', 'JUAN', 'P', 'B')");
    db->Execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, PatientStatus) "
                "VALUES ('00000002', 'SANTOS', 'ANA', NULL)");
    db->Execute("INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType) VALUES ('100001', "
                "'00000001', '', 'I')");
    db->Execute("INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType) VALUES ('100002', "
                "'00000002', 'C1', 'I')");
    db->Execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum) VALUES ('100002', '00000002', "
                "'C1')");
    db->Execute("INSERT INTO Patient_Data..tbPatientGuarantor (IDNum, GuarantorName) VALUES ('100002', 'ACME "
                "TRADING')");
    // Each layout must pick one of the two patients: the first by status B, the first again by an
    // empty AccountNum, the second by account C1.
    const struct {
        const char* layout;
        QVariantList parameters;
        QString expected;
    } cases[] = {
        {"BlockListedPatients.rpt", {}, "00000001|DELA CRUZ, JUAN P"},
        {"ReceivableWithNoAccountNumber.rpt", {"Address"}, "100001|00000001|DELA CRUZ, JUAN P|I"},
        {"InquiryByGuarantor.rpt", {"C1", "Address"}, "100002|00000002|SANTOS, ANA"},
    };
    for (const auto& c : cases) {
        auto r = Open(c.layout, c.parameters);
        QStringList details;
        // Trimming removes blanks at the ends of the whole line, such as one left after a name
        // without a middle name.
        for (const report::Line& l : r->Fill().body)
            if (l.kind == report::LineKind::Detail)
                details << LineText(l).trimmed();
        EXPECT_EQ(details, QStringList{c.expected}) << c.layout;
    }
}

TEST_F(ShippedLayouts, ListOfAREntriesRunsTheBalanceOfOneStay)
{
    db->Execute(
        "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName) VALUES ('00000001', 'DELA CRUZ', 'JUAN')");
    db->Execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum) VALUES ('100001', '00000001')");
    db->Execute("INSERT INTO Billing..tbTolvMaster (IDNum, HospNum) VALUES ('100001', '00000001')");
    db->Execute("INSERT INTO Billing..tbTolvLedger (IDNum, RefNum, RevenueID, Amount, TransDate) VALUES ('100001', "
                "'CS1', 'LAB', 1500.25, '03/01/2026')");
    db->Execute("INSERT INTO Billing..tbTolvLedger (IDNum, RefNum, RevenueID, Amount, TransDate) VALUES ('100001', "
                "'OR9', 'PAY', -1000, '03/03/2026')");
    db->Execute("INSERT INTO Billing..tbTolvLedger (IDNum, RefNum, RevenueID, Amount, TransDate) VALUES ('100001', "
                "'CS2', 'RX', 99.75, '03/02/2026')");
    // Belongs to another stay; if it leaked in, the debit total would be 1,605.00 instead of
    // 1,600.00.
    db->Execute("INSERT INTO Billing..tbTolvLedger (IDNum, RefNum, RevenueID, Amount, TransDate) VALUES ('100002', "
                "'CS3', 'RX', 5, '03/02/2026')");
    auto r = Open("ListOfAREntries.rpt", {"100001", "Address"});
    const report::Document& doc = r->Fill();
    // The blank at the end stays because the patient has no middle name and this line is not
    // trimmed.
    EXPECT_EQ(LineText(doc.pageHeader[3]), "Stay No. 100001   DELA CRUZ, JUAN ");
    // Entries come by date, not as inserted, and the balance runs in that order: 1,500.25, then +
    // 99.75 = 1,600.00, then - 1,000.00 = 600.00. A negative amount shows without its sign in the
    // second amount column.
    EXPECT_EQ(BodyTexts(doc),
              QStringList({"03/01/2026|CS1|LAB|1,500.25|0.00|1,500.25", "03/02/2026|CS2|RX|99.75|0.00|1,600.00",
                           "03/03/2026|OR9|PAY|0.00|1,000.00|600.00", "", "Totals|1,600.00|1,000.00|600.00"}));
}

} // namespace
