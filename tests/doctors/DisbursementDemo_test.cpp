/*
 * Takes the demo data through one posting cycle in a single test: post, remit, print, undo, post
 * again, export. Each step's print is flattened to text by shown and gathered in prints, which is
 * compared in one piece at the end, while the posting records are queried directly along the way.
 * The steps build on each other: the remittance date must be set before the remitted report is
 * read, and the cash posting must be undone before it is posted again.
 */
#include "DoctorsFixture.h"
#include "doctors/frmAcctConso.h"

// The demo hospital's December disbursement of the in-patients, from the disbursement window: the cash posting and the
// card posting, a remittance date, the accounting, posted and supporting-copy reports and the bank files, the cash
// posting undone and posted again, and the files exported. Each print is pinned as the program printed it while the
// posting's record was kept in the doctors' module's own header.
namespace {

class DemoDisbursement : public DisbursementTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, then the demo data is opened and the working day set. The
        // billing component and the code search are given the connection last, after Open.
        DisbursementTest::SetUp();
        Open(localserver::Seed::Demo);
        workOn(QDate(2026, 12, 14));
        AdoptUser({"00123", "CLERK, ANA", "", "", "", false});
        ModTOLV::BillingComponent->UseConnection(connection_);
        ModTOLV::CodeSearch->SetConnection(connection_);
    }

    // The accounting report of what was remitted today, by posting, for the postings of December.
    Printed remittedToday()
    {
        // Cleared first, so that a run that prints nothing returns an empty result and not the
        // report printed before it.
        printed_ = {};
        run("mnuConso");
        frmAcctConso& w = frmAcctConso::Default();
        w.dtpReportDate[0]->SetValue(QDate(2026, 12, 1));
        // Queued before the click on cmdSave, which raises the question; No leaves the report
        // printed without an export.
        dialogs.Expect("Do you want to export the file?").Answer(ui::vbNo);
        w.cmdSave->click();
        w.close();
        return printed_;
    }

    // Puts the title, the detail lines and the total into one block. With no details the middle
    // line stays empty, as in the block for the undone cash bank file.
    static QString shown(const char* what, const Printed& printed)
    {
        return QString("%1:\n%2\n= %3").arg(what, printed.details.join(u'\n'), printed.total);
    }
};

TEST_F(DemoDisbursement, AMonthPostedRemittedUnpostedAndPostedAgainPrintsWhatItDid)
{
    QStringList prints;
    postFinal('I');
    postList(false);
    {
        // Only the card posting gets a remittance date. The cash posting is left without one,
        // which is why the remitted report lists card fees alone.
        frmPerDoctorPerOR& w = open("mnuAcct");
        w.optCard->click();
        w.dtpReportDate[6]->SetValue(QDate(2026, 12, 14));
        dialogs.Expect("Remittance Date successfully updated!");
        w.cmdUpdate->click();
        w.cmdCancel->click();
    }
    // The chained calls run from left to right, so the prints are taken in the order in which the
    // expected text lists them.
    prints << shown("accounting, cash", accounting('I'))
           << shown("accounting, card", accounting('I', &frmPerDoctorPerOR::optCard)) << shown("posted", posted())
           << shown("supporting copy, cash", supportingCopy('I')) << shown("supporting copy, card", supportingCopy('D'))
           << shown("bank file, cash", bankFile('I')) << shown("bank file, card", bankFile('D'))
           << shown("remitted today", remittedToday());
    // The window's own records of the two postings, the remittance date on the card posting's; the doctors' module's
    // headers of their documents, with the fees each took.
    const QString records = "SELECT DisbPosting, CopyType, ISNULL(CONVERT(varchar(10), RemittanceDate, 101), '-') "
                            "FROM Billing..tbTolvDisbPosting WHERE EndDate >= '2026-12-01' ORDER BY DisbPosting";
    EXPECT_EQ(rows(records), "I261201261210CC:3:- I261201261210CD:3:12/14/2026");
    // Amount is the gross fees: 4,000 + 7,500 = 11,500 for cash and 5,000 + 3,500 + 12,000 =
    // 20,500 for card. This query has no date filter, so the November document I261130CC shows
    // too.
    EXPECT_EQ(rows("SELECT DocNumber, Amount, ISNULL(CONVERT(varchar(10), RemittanceDate, 101), '-') FROM "
                   "Billing..tbbillPostedDisbHeader ORDER BY DocNumber"),
              "I261130CC:10500:- I261210CC:11500:- I261210CD:20500:12/14/2026");
    // Undoing the cash posting must remove its record alone; the card posting keeps its record and
    // its remittance date.
    unpost('I');
    EXPECT_EQ(rows(records), "I261201261210CD:3:12/14/2026");
    prints << shown("posted after the cash posting was undone", posted())
           << shown("bank file, cash, undone", bankFile('I'));
    // Posting again must give the same cash figures as the first time, and the new posting has no
    // remittance date, so the remitted report still shows only the card fees.
    postFinal('I');
    prints << shown("accounting, cash, posted again", accounting('I')) << shown("exported, cash", exportFile('I'))
           << shown("exported, card", exportFile('D')) << shown("remitted today, posted again", remittedToday());
    // The last figure of a detail line is the net. For Alcantara's card fee, 10% of 5,000.00 is
    // 500.00 and 3% is 150.00, leaving 4,350.00. The posted total is cash plus card, 9,975.00 +
    // 17,295.00 = 27,270.00, and falls to 17,295.00 once cash is undone. Bank lines drop the
    // dashes of the account and give the net in centavos, padded with zeros to fifteen digits:
    // 3,600.00 becomes 000000000360000.
    EXPECT_EQ(prints.join("\n--\n").toStdString(), R"(accounting, cash:
DR. BUENAVENTURA, CARMELA|0012-3456-79|10|4,000.00|400.00|3,600.00
DR. MAGBANUA, FELIPE|0045-1122-01|15|7,500.00|1,125.00|6,375.00
= 9,975.00
--
accounting, card:
DR. ALCANTARA, RAMON|0012-3456-78|10|5,000.00|500.00|4,350.00
DR. BUENAVENTURA, CARMELA|0012-3456-79|10|3,500.00|350.00|3,045.00
DR. DIMAGIBA, ERNESTO|0098-7654-32|15|12,000.00|1,800.00|9,900.00
= 17,295.00
--
posted:
12/03/2026|DR. BUENAVENTURA, CARMELA|26000106|BAUTISTA, ELENA F|4,000.00|10|400.00|0.00|3,600.00
12/05/2026|DR. MAGBANUA, FELIPE|26000107|RAMOS, ROMEO L|7,500.00|15|1,125.00|0.00|6,375.00
12/01/2026|DR. ALCANTARA, RAMON|26000101|DELA CRUZ, JUAN L|5,000.00|10|500.00|3.00|4,350.00
12/02/2026|DR. BUENAVENTURA, CARMELA|26000102|SANTOS, MARIA G|3,500.00|10|350.00|3.00|3,045.00
12/03/2026|DR. DIMAGIBA, ERNESTO|26000103|REYES, JOSE A|12,000.00|15|1,800.00|2.50|9,900.00
= 27,270.00
--
supporting copy, cash:
0012-3456-79|DR. BUENAVENTURA, CARMELA|3,600.00
0045-1122-01|DR. MAGBANUA, FELIPE|6,375.00
= 9,975.00
--
supporting copy, card:
0012-3456-78|DR. ALCANTARA, RAMON|4,350.00
0012-3456-79|DR. BUENAVENTURA, CARMELA|3,045.00
0098-7654-32|DR. DIMAGIBA, ERNESTO|9,900.00
= 17,295.00
--
bank file, cash:
0012345679|000000000360000|DR. BUENAVENTURA, CARMELA
0045112201|000000000637500|DR. MAGBANUA, FELIPE
= 9,975.00
--
bank file, card:
0012345678|000000000435000|DR. ALCANTARA, RAMON
0012345679|000000000304500|DR. BUENAVENTURA, CARMELA
0098765432|000000000990000|DR. DIMAGIBA, ERNESTO
= 17,295.00
--
remitted today:
DR. ALCANTARA, RAMON|0012-3456-78|10|5,000.00|500.00|4,350.00
DR. BUENAVENTURA, CARMELA|0012-3456-79|10|3,500.00|350.00|3,045.00
DR. DIMAGIBA, ERNESTO|0098-7654-32|15|12,000.00|1,800.00|9,900.00
= 17,295.00
--
posted after the cash posting was undone:
12/01/2026|DR. ALCANTARA, RAMON|26000101|DELA CRUZ, JUAN L|5,000.00|10|500.00|3.00|4,350.00
12/02/2026|DR. BUENAVENTURA, CARMELA|26000102|SANTOS, MARIA G|3,500.00|10|350.00|3.00|3,045.00
12/03/2026|DR. DIMAGIBA, ERNESTO|26000103|REYES, JOSE A|12,000.00|15|1,800.00|2.50|9,900.00
= 17,295.00
--
bank file, cash, undone:

= 0.00
--
accounting, cash, posted again:
DR. BUENAVENTURA, CARMELA|0012-3456-79|10|4,000.00|400.00|3,600.00
DR. MAGBANUA, FELIPE|0045-1122-01|15|7,500.00|1,125.00|6,375.00
= 9,975.00
--
exported, cash:
0012345679|000000000360000|DR. BUENAVENTURA, CARMELA
0045112201|000000000637500|DR. MAGBANUA, FELIPE
= 9,975.00
--
exported, card:
0012345678|000000000435000|DR. ALCANTARA, RAMON
0012345679|000000000304500|DR. BUENAVENTURA, CARMELA
0098765432|000000000990000|DR. DIMAGIBA, ERNESTO
= 17,295.00
--
remitted today, posted again:
DR. ALCANTARA, RAMON|0012-3456-78|10|5,000.00|500.00|4,350.00
DR. BUENAVENTURA, CARMELA|0012-3456-79|10|3,500.00|350.00|3,045.00
DR. DIMAGIBA, ERNESTO|0098-7654-32|15|12,000.00|1,800.00|9,900.00
= 17,295.00)");
}

} // namespace
