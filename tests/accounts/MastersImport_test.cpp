/*
 * Checks the import of a hospital's master files from the CSV reader up to the windows that later
 * use the rows. The import is reached three ways: by a direct call to Import, through
 * frmMastersImport and by the command-line switch. SampleCopy builds the folder to be read, and
 * the fixture starts on an empty schema, so the row counts found afterwards come from the import.
 * Steps within a test build on one another: later refusals rest on rows and numbers that an
 * earlier import or draw left behind. Refusals are largely compared word for word, so a new
 * wording in the import must be repeated here.
 */
#include "AccountsFixture.h"
#include "accounts/Commands.h"
#include "accounts/MastersImport.h"
#include "accounts/MastersImportCommand.h"
#include "accounts/frmARRegistration.h"
#include "accounts/frmMastersImport.h"
#include "core/ModAR.h"
#include "core/Openers.h"
#include "core/Session.h"
#include "lookup/clsRevenue.h"
#include "lookup/frmKelvane.h"
#include "platform/components/Connections.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BillingGrid.h"
#include "platform/ui/DatePicker.h"
#include "support/db/ServerConnection.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// AR_SOURCE_DIR has to name the source tree. Unset, it leaves a path starting at the root folder,
// where no samples are found.
QString samples()
{
    return qEnvironmentVariable("AR_SOURCE_DIR") + "/tools/samples/masters";
}

// A copy of the sample files in a folder of the test's own, each file named in `changed` written as given instead.
class SampleCopy {
public:
    // The samples are copied first and the given texts written over them, so a name in `changed`
    // wins over the sample of that name, and a name that is no sample simply adds a file. With
    // `withSamples` false the folder holds the given files alone, which keeps the other masters
    // out of the import.
    explicit SampleCopy(const std::map<QString, QString>& changed = {}, bool withSamples = true)
    {
        for (const QString& file : QDir(samples()).entryList({"*.csv"}, QDir::Files))
            if (withSamples)
                QFile::copy(samples() + "/" + file, folder.filePath(file));
        for (const auto& [file, text] : changed) {
            // QFile::copy carries the permissions of its source along, so a read-only sample would
            // give a copy that cannot be opened for writing. Removing it first avoids that, and
            // does nothing where no such file exists.
            QFile::remove(folder.filePath(file));
            QFile out(folder.filePath(file));
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(text.toUtf8());
        }
    }
    QString Path() const { return folder.path(); }

private:
    // The folder is deleted with this object, so a SampleCopy has to live until the last import
    // that reads its Path().
    QTemporaryDir folder;
};

TEST(MastersImportCsv, RecordsFieldsAndLines)
{
    struct Case {
        const char* name;
        QString text;
        QList<int> lines;
        QList<QStringList> fields;
    } cases[] = {
        {"plain, blanks around a field dropped", "a, b ,c\n1,2,3\n", {1, 2}, {{"a", "b", "c"}, {"1", "2", "3"}}},
        {"a comma and a quote inside quotes",
         "\"ALAGA, INC.\",\"say \"\"hi\"\"\"\n",
         {1},
         {{"ALAGA, INC.", "say \"hi\""}}},
        {"CRLF, a blank line and a last line without its end", "a,b\r\n\r\n , \nc,d", {1, 4}, {{"a", "b"}, {"c", "d"}}},
        {"a line break inside quotes keeps the next record's line",
         "\"x\ny\",1\nz,2\n",
         {1, 3},
         {{"x\ny", "1"}, {"z", "2"}}},
        {"an empty last field", "a,\n", {1}, {{"a", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from a text other than empty shows that ParseCsv clears the error itself when
        // it succeeds.
        QString error = "unset";
        const QList<mastersimport::Record> records = mastersimport::ParseCsv(c.text, &error);
        EXPECT_EQ(error, "");
        // The sizes have to agree before the loop indexes both lists by the same `i`, so a
        // mismatch ends the test here.
        ASSERT_EQ(records.size(), c.lines.size());
        for (int i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].line, c.lines[i]);
            EXPECT_EQ(records[i].fields, c.fields[i]);
        }
    }
    QString error;
    EXPECT_TRUE(mastersimport::ParseCsv("a,b\n\"open,c\nd\n", &error).isEmpty());
    EXPECT_EQ(error, "a quote opened on line 2 is never closed");
}

// A hospital's empty books (the schema alone, no demo) and its clerk, the components connected.
class MastersImportTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open(localserver::Seed::None);
        AdoptUser();
        ModTOLV::CurrentEmployeeCode = "00123";
        ModTOLV::BusinessDate = "12/13/2026 9:00:00 AM";
        ModTOLV::ClientCode = "NEWHOSP";
        ConnectComponents(connection_);
        // Registers the commands among which importThroughTheWindow looks up mnuImportMasters.
        accounts::RegisterCommands();
    }

    // The import window opened from its main-window item, the folder typed and Import clicked; what it listed.
    QStringList importThroughTheWindow(const QString& folder, const QString& expected)
    {
        // Shared, because the handler fills the list while the command runs and the function
        // returns it afterwards.
        const auto listed = std::make_shared<QStringList>();
        support::ScriptedDialogs* const messages = &dialogs;
        // The handler is set before the command is called, since the modal window opens and closes
        // inside that call. In the handler the expected message is set before the Import click
        // that raises it, and the result lines are read before the second button is clicked.
        modals.On<frmMastersImport>([folder, expected, listed, messages](frmMastersImport& w) {
            support::Type(w.txtFolder, folder);
            messages->Expect(expected);
            support::Click(w.cmdOptions[0]);
            for (int i = 0; i < w.lstResult->count(); ++i)
                *listed << w.lstResult->item(i)->text();
            support::Click(w.cmdOptions[1]);
        });
        openers::FindCommand("mnuImportMasters")();
        return *listed;
    }

    int rows(const QString& table) { return scalar("SELECT count(*) FROM " + table).toInt(); }

    // Row counts by kind, so that one comparison covers the masters together. "counters" adds up
    // three counter tables with one row each once started, which makes it 3 after a full import
    // and 0 when nothing was written. The tables of named counters and of statement of account
    // numbers are not in the sum.
    std::map<QString, int> masters()
    {
        return {{"companies", rows("Build_File..tbCoCompany")},
                {"doctors", rows("Build_File..tbCoDoctor")},
                {"revenue codes", rows("Build_File..tbCoRevenueCode")},
                {"discount types", rows("Build_File..tbcoDiscountType")},
                {"rental items", rows("Build_File..tbCoRentalItem")},
                {"counters", rows("Billing..tbTolvBSNum") + rows("Billing..tbBillRefundVoucherNumber") +
                                 rows("Billing..tbBillChargeSlip")}};
    }
};

TEST_F(MastersImportTest, TheSampleFilesLoadEveryMasterAndStartEverySeries)
{
    const QStringList listed =
        importThroughTheWindow(samples(), "The masters were imported: companies.csv (3), doctors.csv (3), "
                                          "revenuecodes.csv (6), discounttypes.csv (3), rentalitems.csv (2), "
                                          "series.csv (17).");
    EXPECT_EQ(listed.first(), "companies.csv: 3 rows");
    EXPECT_EQ(masters(), (std::map<QString, int>{{"companies", 3},
                                                 {"doctors", 3},
                                                 {"revenue codes", 6},
                                                 {"discount types", 3},
                                                 {"rental items", 2},
                                                 {"counters", 3}}));
    // The name contains a comma, so it arrives whole only if the file's quoted field was read as
    // one field.
    EXPECT_EQ(scalar("SELECT Company FROM Build_File..tbCoCompany WHERE AccountNum = 'H0001'"),
              "ALAGA HEALTH CARE, INC.");
    EXPECT_EQ(scalar("SELECT CreditLimit FROM Build_File..tbCoCompany WHERE AccountNum = 'H0001'").toDouble(),
              500000.0);
    EXPECT_EQ(scalar("SELECT isResident FROM Build_File..tbCoDoctor WHERE DoctorID = '2002'").toInt(), 1);
    EXPECT_EQ(scalar("SELECT Price FROM Build_File..tbCoRentalItem WHERE ItemID = 'CLINIC-A'").toDouble(), 15000.0);
    // Every counter stands at the number before the first, so that the first drawn is the file's.
    EXPECT_EQ(scalar("SELECT LastRVNum FROM Billing..tbBillRefundVoucherNumber").toInt(), 500);
    EXPECT_EQ(scalar("SELECT LastChargeSlipNumber FROM Billing..tbBillChargeSlip").toInt(), 100000);
    EXPECT_EQ(scalar("SELECT BSNum FROM Billing..tbTolvBSNum").toInt(), 0);
    // This counter is text padded with zeros to ten digits, so standing at zero reads as ten zeros
    // and not as "0".
    EXPECT_EQ(scalar("SELECT LastCommissionNum FROM Billing..tbTolvLastCommissionNum").toString(), "0000000000");
    EXPECT_EQ(rows("Billing..tbTolvBSNum"), 1) << "the statement counters share one row";
    // The final and the temporary statement numbers are two columns of one row, so starting both
    // series must still leave a single row.
    EXPECT_EQ(scalar("SELECT LastFinalNum FROM Billing..tbBillSOANumberCounter").toInt(), 1000);
    EXPECT_EQ(scalar("SELECT LastTemporaryNum FROM Billing..tbBillSOANumberCounter").toInt(), 0);
    EXPECT_EQ(rows("Billing..tbBillSOANumberCounter"), 1);
    QStringList named;
    // These three series are rows of one table told apart by CounterName. The ORDER BY fixes the
    // order that the comparison below relies on.
    for (db::Recordset rs = connection_->Execute("SELECT CounterName, LastNumber FROM Patient_Data..tbNumberCounter "
                                                 "ORDER BY CounterName");
         !rs.Eof(); rs.MoveNext())
        named << rs.Fields(0).Text() + " " + rs.Fields(1).Text();
    EXPECT_EQ(named, (QStringList{"HospNum 5000", "IDNum 7000", "OPDID 9000"}));

    // A second import of the same files finds every master there already, and says so of each; a series is never
    // set back below a number it issued.
    const QStringList again = importThroughTheWindow(samples(), "Nothing was imported: 17 rows or files to correct, "
                                                                "listed in the window.");
    EXPECT_TRUE(again.contains("companies.csv line 2: the company H0001 is in the hospital's file already"));
    EXPECT_TRUE(
        again.contains("rentalitems.csv line 3: the rental item RN CLINIC-B is in the hospital's file already"));
    // Just the refund voucher row is at fault: 400 is not above the 500 already reached, while
    // 100001 is above the charge slips' 100000. That is why one line is expected and not two.
    const SampleCopy back({{"series.csv", "Series,FirstNumber\nRefundVoucher,400\nChargeSlip,100001\n"}}, false);
    EXPECT_EQ(
        importThroughTheWindow(back.Path(), "Nothing was imported: 1 row or file to correct, listed in the window."),
        QStringList{"series.csv line 2: refund vouchers are issued up to 500 already: the first number must be "
                    "above it"});
    // A series set further on keeps its one counter row.
    const SampleCopy further({{"series.csv", "Series,FirstNumber\nRefundVoucher,601\n"}}, false);
    // The counter is stored as the number before the first, so 601 leaves 600 in the row that the
    // first import made.
    importThroughTheWindow(further.Path(), "The masters were imported: series.csv (1).");
    EXPECT_EQ(scalar("SELECT LastRVNum FROM Billing..tbBillRefundVoucherNumber").toInt(), 600);
    EXPECT_EQ(rows("Billing..tbBillRefundVoucherNumber"), 1);
}

// The series the admitting and billing systems number on the hospital's server are numbered here from the file's
// first numbers: the next hospital number, admission, visit and final statement of account drawn are the file's, and
// a first number at or below one drawn is refused, naming it. On the hospital's server those series are refused by
// name and nothing of the file is written, the program's own series with them.
TEST_F(MastersImportTest, TheOtherSystemsSeriesStartHereAndAreRefusedOnTheHospitalsServer)
{
    const QString file = "Series,FirstNumber\nHospitalNumber,5001\nAdmission,7001\nVisit,9001\n"
                         "StatementOfAccount,1001\nRefundVoucher,901\n";
    const SampleCopy series({{"series.csv", file}}, false);
    // The same folder goes through Import twice, first over this ServerConnection and then over
    // the plain connection. The connection is the one difference between the refused run and the
    // accepted one.
    support::ServerConnection server(connection_);
    EXPECT_EQ(mastersimport::Import(server, series.Path()).refused,
              (QStringList{"series.csv line 2: the series HospitalNumber is numbered on the hospital's server by its "
                           "own procedure Patient_Data..sp_adm_GetNewHospNum, not by this program: set its first "
                           "number there",
                           "series.csv line 3: the series Admission is numbered on the hospital's server by its own "
                           "procedure Patient_Data..sp_adm_GetTempIDNum, not by this program: set its first number "
                           "there",
                           "series.csv line 4: the series Visit is numbered on the hospital's server by its own "
                           "procedure Patient_Data..sp_aopd_GetNewOPDID, not by this program: set its first number "
                           "there",
                           "series.csv line 5: the series StatementOfAccount is numbered on the hospital's server by "
                           "its own procedure Billing..sp_Billing_GenerateSoaNumber, not by this program: set its "
                           "first number there"}));
    EXPECT_EQ(rows("Patient_Data..tbNumberCounter") + rows("Billing..tbBillSOANumberCounter") +
                  rows("Billing..tbBillRefundVoucherNumber"),
              0);

    EXPECT_TRUE(mastersimport::Import(*connection_, series.Path()).Imported());
    // Each draw moves its counter on by one, and the refusals further down rest on these draws.
    // The numbers come out padded: 5001 to eight digits, 7001 to seven, and 9001 to seven behind a
    // P.
    EXPECT_EQ(ModAR::GetNewHospNum(), "00005001");
    EXPECT_EQ(ModAR::GetTempIDNum(), "0007001");
    EXPECT_EQ(ModAR::GetNewOPDID(), "P0009001");
    // The second argument picks the series: 'Y' draws a final number, here the file's 1001, and
    // 'N' a temporary one marked with a T. The file gives no first number for the temporary
    // series, so that one begins at 1.
    EXPECT_EQ(connection_->Execute("BILLING..sp_Billing_GenerateSoaNumber '0007001','Y'").Fields(0).Text(), "00001001");
    EXPECT_EQ(connection_->Execute("BILLING..sp_Billing_GenerateSoaNumber '0007001','N'").Fields(0).Text(),
              "T00000001");

    // Each start at or below the number drawn is refused naming it; above it, the series goes on from there.
    const SampleCopy back({{"series.csv", "Series,FirstNumber\nHospitalNumber,5001\nAdmission,7000\nVisit,9001\n"
                                          "StatementOfAccount,1001\nTemporaryStatementOfAccount,2\n"}},
                          false);
    // The boundary is checked from both sides. 5001 equals the last hospital number drawn and is
    // refused, and so is 7000, below the 7001 drawn for admissions. The temporary statement's 2
    // lies above the 1 drawn earlier and brings no refusal.
    EXPECT_EQ(mastersimport::Import(*connection_, back.Path()).refused,
              (QStringList{"series.csv line 2: hospital numbers are issued up to 5001 already: the first number must "
                           "be above it",
                           "series.csv line 3: admission numbers are issued up to 7001 already: the first number must "
                           "be above it",
                           "series.csv line 4: visit numbers are issued up to 9001 already: the first number must be "
                           "above it",
                           "series.csv line 5: final statements of account are issued up to 1001 already: the first "
                           "number must be above it"}));
    const SampleCopy further({{"series.csv", "Series,FirstNumber\nAdmission,7101\n"}}, false);
    // Moving one named counter must touch its own row alone: admissions jump to 7101, while visits
    // go on from 9001 to 9002 and the table keeps its three rows.
    EXPECT_TRUE(mastersimport::Import(*connection_, further.Path()).Imported());
    EXPECT_EQ(ModAR::GetTempIDNum(), "0007101");
    EXPECT_EQ(ModAR::GetNewOPDID(), "P0009002") << "the other named counters stay where they were";
    EXPECT_EQ(rows("Patient_Data..tbNumberCounter"), 3);
}

// Refused rows anywhere are each named by file and line with the reason, and nothing of any file is loaded: the
// companies' good rows, the series and the other files stay out with them.
TEST_F(MastersImportTest, ARefusedRowNamesItsFileAndLineAndNothingIsLoaded)
{
    const SampleCopy folder({
        {"companies.csv", "AccountNum,Company,Class,Housestreet,Barangay,ZipCode,TIN,Phone,ContactPerson,CreditLimit\n"
                          "H0001,ALAGA HEALTH CARE,H,,,,,,,1000\n"
                          "h0001 ,ALAGA AGAIN,H,,,,,,,\n"
                          "C0009,,C,,,,,,,12abc\n"
                          "C0010,TOO FEW FIELDS\n"
                          "C0011,NO CREDIT,C,,,,,,,0\n"
                          "C0012,OWES US,C,,,,,,,-5\n"},
        {"doctors.csv", "DoctorID,LastName,FirstName,MiddleName,Title,isResident,WithholdingTax,TinNum,BankAccount\n"
                        "2001,SANTOS,ELENA,,,maybe,120,,\n"},
        {"rentalitems.csv", "RevenueID,ItemID,Description,Price\nZZ,ROOM-1,NO SUCH REVENUE,100\n"},
        {"series.csv",
         "Series,FirstNumber\nRefundVoucher,1234567890\nVoucherBook,1\nChargeSlip,0\nEndorsement,9\nendorsement,10\n"},
        {"discounttypes.csv", "Code,Name\nSC,SENIOR\n"},
    });
    const QStringList listed = importThroughTheWindow(folder.Path(), "Nothing was imported: 11 rows or files to "
                                                                     "correct, listed in the window.");
    EXPECT_EQ(listed, (QStringList{
                          "companies.csv line 3: the company h0001 is on line 2 already",
                          "companies.csv line 4: Company is empty; CreditLimit \"12abc\" is no amount",
                          "companies.csv line 5: 2 fields where the layout has 10",
                          "companies.csv line 7: CreditLimit -5 is below zero",
                          "doctors.csv line 2: isResident \"maybe\" is neither Y nor N; WithholdingTax \"120\" is no "
                          "percentage from 0 to 100 with two decimals at most",
                          "discounttypes.csv line 1: the heading is \"Code,Name\", not the layout's "
                          "\"DiscountCode,DiscountName\"",
                          "rentalitems.csv line 2: the revenue code ZZ is neither in the hospital's file nor in "
                          "revenuecodes.csv",
                          "series.csv line 2: the first number \"1234567890\" of refund vouchers is no number from 1 "
                          "to 9 digits",
                          "series.csv line 3: the series \"VoucherBook\" is none of Statement, InPatientStatement, "
                          "OutPatientStatement, RefundVoucher, ChargeSlip, DiscountControl, LedgerReference, "
                          "Endorsement, RentalAssessment, ReferralDocument, CommissionPaid, CommissionRun, "
                          "HospitalNumber, Admission, Visit, StatementOfAccount, TemporaryStatementOfAccount",
                          "series.csv line 4: the first number \"0\" of charge slips is no number from 1 to 9 digits",
                          "series.csv line 6: the series endorsement is on line 5 already",
                      }))
        << listed.join("\n").toStdString();
    EXPECT_EQ(masters(), (std::map<QString, int>{{"companies", 0},
                                                 {"doctors", 0},
                                                 {"revenue codes", 0},
                                                 {"discount types", 0},
                                                 {"rental items", 0},
                                                 {"counters", 0}}));

    // A file without its heading, one that is not UTF-8 text and a folder that is not there are refused by name.
    const SampleCopy unreadable({{"companies.csv", ""}}, false);
    {
        // Written here as raw bytes, because SampleCopy encodes its texts as UTF-8. The inner
        // block closes the file, and so flushes it, before Import reads the folder.
        QFile latin1(QDir(unreadable.Path()).filePath("doctors.csv"));
        ASSERT_TRUE(latin1.open(QIODevice::WriteOnly));
        // The byte D1 opens a two-byte UTF-8 sequence, and the letter A cannot continue it, so the
        // text is invalid. The literal is split before that A because the compiler would otherwise
        // read it as a further digit of the hex escape.
        latin1.write("DoctorID,LastName,FirstName,MiddleName,Title,isResident,WithholdingTax,TinNum,BankAccount\n"
                     "2001,PE\xD1"
                     "A,JOSE,,,N,10,,\n");
    }
    EXPECT_EQ(mastersimport::Import(*connection_, unreadable.Path()).refused,
              (QStringList{"companies.csv line 1: the file has no heading: AccountNum,Company,Class,Housestreet,"
                           "Barangay,ZipCode,TIN,Phone,ContactPerson,CreditLimit",
                           "doctors.csv line 1: the file is not UTF-8 text"}));
    EXPECT_EQ(mastersimport::Import(*connection_, unreadable.Path() + "/none").refused,
              QStringList{"The folder \"" + unreadable.Path() + "/none\" does not exist."});

    // A folder without any of the files, or whose files hold no rows, imports nothing and says so.
    const QTemporaryDir empty;
    const QStringList none = mastersimport::Import(*connection_, empty.path()).refused;
    // `none[0]` is read next, so an empty list has to end the test here.
    ASSERT_EQ(none.size(), 1);
    EXPECT_TRUE(none[0].startsWith("The folder \"" + empty.path() + "\" holds none of the files: companies.csv, "))
        << none[0].toStdString();
    const SampleCopy headings({{"doctors.csv", "DoctorID,LastName,FirstName,MiddleName,Title,isResident,"
                                               "WithholdingTax,TinNum,BankAccount\n"}},
                              false);
    EXPECT_EQ(mastersimport::Import(*connection_, headings.Path()).refused,
              QStringList{"The files of the folder \"" + headings.Path() + "\" hold no rows."});
}

// A write the server refuses (here every rental item, the last file written) takes every earlier write back with it:
// the companies, doctors, revenue codes and discount types written before it.
TEST_F(MastersImportTest, AWriteTheServerRefusesTakesBackEveryRowWrittenBeforeIt)
{
    // SQLite's ABORT undoes the failing statement and leaves earlier ones of the transaction
    // standing. The empty company table below therefore shows that the import itself rolls back
    // what it wrote before.
    server_->Connect()->RunNative("CREATE TRIGGER Build_File.tbCoRentalItemRefused BEFORE INSERT ON tbCoRentalItem "
                                  "BEGIN SELECT RAISE(ABORT, 'The rental items are locked.'); END");
    QString shown;
    // This does not go through importThroughTheWindow because the message's opening and its reason
    // are checked apart from the server's own text between them. Capturing by reference works
    // since the handler runs inside the command call below, while `shown` is still alive.
    modals.On<frmMastersImport>([&](frmMastersImport& w) {
        support::Type(w.txtFolder, samples());
        dialogs.Expect("Nothing was imported: 1 row or file to correct, listed in the window.");
        support::Click(w.cmdOptions[0]);
        shown = w.lstResult->item(0)->text();
        w.Unload();
    });
    openers::FindCommand("mnuImportMasters")();
    EXPECT_TRUE(shown.startsWith("Nothing was imported: the server refused a row (")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("The rental items are locked.")) << shown.toStdString();
    EXPECT_EQ(rows("Build_File..tbCoCompany"), 0);
    EXPECT_EQ(rows("Billing..tbTolvBSNum"), 0);
}

// The imported masters are those the windows pick: the opening-balance registration takes the company by its code
// and the doctor by his, and saves the stay under them.
TEST_F(MastersImportTest, TheRegistrationPicksTheImportedCompanyAndDoctor)
{
    importThroughTheWindow(samples(), "The masters were imported: companies.csv (3), doctors.csv (3), "
                                      "revenuecodes.csv (6), discounttypes.csv (3), rentalitems.csv (2), "
                                      "series.csv (17).");
    frmARRegistration& w = frmARRegistration::Default();
    w.Show(ui::Modeless);
    support::Activate(&w);
    support::Type(w.txtPatientName[1], "ROSA");
    // The look-up comes back with an empty HospNumber, so no patient on file is picked. This
    // handler and the answer to the spelling question are both set before the last name is typed
    // and entered, because nothing could answer them once they are up.
    modals.On<frmKelvane>([](frmKelvane& f) {
        f.HospNumber.clear();
        f.Hide();
    });
    dialogs
        .Expect("The last name ' MAGBANUA ' may not be spelled correctly. Select the 'Yes' botton if correct or 'No' "
                "botton if not...")
        .Answer(ui::vbYes);
    support::Type(w.txtPatientName[0], "MAGBANUA");
    support::Press(w.txtPatientName[0], Qt::Key_Return);
    support::Activate(&w);
    support::Focus(w.txtAccount[0]);
    support::Type(w.txtAccount[0], "H0001");
    support::Press(w.txtAccount[0], Qt::Key_Tab);
    EXPECT_EQ(w.txtAccount[1]->text(), "ALAGA HEALTH CARE, INC.");
    support::Focus(w.txtAmount);
    support::Type(w.txtAmount, "2500");
    support::Press(w.txtAmount, Qt::Key_Return);
    // Return on the doctor's code fills column 3 with his name and moves the entry on, so the 1500
    // goes in without setting a column. The code therefore has to be entered before the amount.
    ui::BillingGrid& g = *w.grdProfFee;
    g.SetCurrentRow(1);
    g.SetCurrentCol(2);
    support::Type(g.Entry(), "2001");
    support::Press(g.Entry(), Qt::Key_Return);
    EXPECT_EQ(g.CellText(1, 3), "DR. SANTOS, ELENA");
    support::Type(g.Entry(), "1500");
    support::Press(g.Entry(), Qt::Key_Return);
    // Both dates lie before the business date of 12/13/2026 that SetUp gives.
    w.dtpAdmDate->SetValue(QDate(2026, 12, 1));
    w.dtpDcrDate->SetValue(QDate(2026, 12, 5));
    dialogs.Expect("Data successfully saved!");
    support::Click(w.cmdOptions[0]);
    // The test never sets a hospital number, so the saved stay is found through the patient's last
    // name.
    EXPECT_EQ(scalar("SELECT AccountNum FROM Billing..tbTolvMaster WHERE HospNum = (SELECT HospNum FROM "
                     "Patient_Data..tbMaster WHERE LastName = 'MAGBANUA')"),
              "H0001");
    // For the revenue code MD the ItemID column holds the doctor's code, which ties the fee line
    // to the imported doctor.
    EXPECT_EQ(scalar("SELECT ItemID FROM Billing..tbBillOPDailyOut WHERE RevenueID = 'MD'"), "2001");
}

// The rental windows' revenue look-up takes an imported revenue code, the rental assessment's item list offers the
// imported items of that revenue, and the discount computation's list of types holds the imported ones.
TEST_F(MastersImportTest, TheRentalAndDiscountPickersOfferTheImportedCodes)
{
    importThroughTheWindow(samples(), "The masters were imported: companies.csv (3), doctors.csv (3), "
                                      "revenuecodes.csv (6), discounttypes.csv (3), rentalitems.csv (2), "
                                      "series.csv (17).");
    clsRevenue revenue;
    EXPECT_TRUE(revenue.SearchRevenue("RN"));
    EXPECT_EQ(revenue.Description(), "CLINIC RENTAL");
    QStringList items;
    // The items are compared in the order the procedure returns them, without sorting, so that
    // order is part of what is checked.
    for (db::Recordset rs = session::OpenClient("Billing..sp_Tolv_SearchRevenueRentals 'RN',''"); !rs.Eof();
         rs.MoveNext())
        items << rs.Fields("Code").Text() + " " + rs.Fields("Price").Text();
    EXPECT_EQ(items, (QStringList{"CLINIC-A 15000", "CLINIC-B 12000"}));
    QStringList types;
    for (db::Recordset rs = session::OpenClient("Billing..sp_Billing_DiscType '3', ''"); !rs.Eof(); rs.MoveNext())
        types << rs.Fields("DiscountType").Text();
    // Sorting makes the comparison independent of the order in which the procedure lists the
    // types. Each entry is the code and the name joined by " - ".
    types.sort();
    EXPECT_EQ(types, (QStringList{"EMP - EMPLOYEE", "PWD - PERSON WITH DISABILITY", "SC - SENIOR CITIZEN"}));
}

// The command-line mode imports into the data folder's embedded database, which the program's first start made,
// and refuses a folder that holds no hospital yet.
TEST(MastersImportCommand, ImportsIntoTheDataFolderOfAStartedHospital)
{
    const QTemporaryDir data;
    // Set before the first call, as this variable tells the command which data folder to use.
    qputenv("AR_DATA_DIR", data.path().toUtf8());
    // The result is an optional exit code: 0 after an import, 1 when it was refused, and no value
    // when the switch is absent and the program should start normally.
    EXPECT_EQ(accounts::RunMastersImport({"receivables", "--import-masters", samples()}), 1) << "no hospital yet";
    EXPECT_FALSE(accounts::RunMastersImport({"receivables"}).has_value()) << "the program starts as usual";
    {
        // Opening the folder creates the empty hospital, as a first start would. The result is
        // dropped at once, so this server is gone before the command opens the same folder.
        localserver::LocalServer::OpenFolder(data.path(), localserver::Seed::None);
    }
    EXPECT_EQ(accounts::RunMastersImport({"receivables", "--import-masters", samples()}), 0);
    EXPECT_EQ(accounts::RunMastersImport({"receivables", "--import-masters", samples()}), 1)
        << "every row there already";
    // The folder is opened again to read what the runs left in it. Three doctors, not six, also
    // shows that the refused repeat added nothing.
    auto server = localserver::LocalServer::OpenFolder(data.path(), localserver::Seed::None);
    auto connection = server->Connect();
    EXPECT_EQ(connection->Execute("SELECT count(*) FROM Build_File..tbCoDoctor").Fields(0).Value().toInt(), 3);
    // The variable belongs to the whole process, and the folder it names is deleted when the test
    // ends, so later tests must not inherit it.
    qunsetenv("AR_DATA_DIR");
}

} // namespace
