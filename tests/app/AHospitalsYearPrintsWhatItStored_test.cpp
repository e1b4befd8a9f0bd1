#include "Answers.h"
#include "StartedProgram.h"
#include "breakdown/frmForHMODetailed.h"
#include "breakdown/frmSOABreakDownPartition.h"
#include "core/ReportOutput.h"
#include "core/UserRights.h"
#include "core/frmReportViewervbModal.h"
#include "doctors/frmPerDoctorPerOR.h"
#include "lookup/ctlGrid.h"
#include "platform/components/FileSystemObject.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"
#include "platform/report/ShowRecorder.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TabbedDialog.h"
#include "rentals/frmPayment.h"
#include "rentals/frmRentals.h"
#include "reportwindows/frmRepPeriod.h"
#include "reportwindows/frmReportDate.h"
#include "reportwindows/frmReportMonth.h"
#include "reportwindows/frmReportPeriod.h"
#include "reportwindows/frmSubsidiary.h"
#include "statements/frmStatementOfAccountOptions.h"
#include "support/PinnedClock.h"
#include "support/db/EmbeddedDatabase.h"
#include "support/db/LocalDemoServer.h"
#include "support/db/PrintedReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// The demo hospital's year, worked through the windows by two workstations. Early in January 2027 it closes 2026:
// December's doctors' fees disbursed and sent to the bank in the in-patients', card and check files and their
// supporting copies, the year-end comparative printed and exported from its viewer to a workbook, an HMO's subsidiary
// ledger of the year and the income of all companies printed, and the HMOs' list of charges of its package stay and of
// its stay two HMOs and PhilHealth share.
// Then 2027's clinic rentals: its three renting doctors assessed at each month's end (MAGBANUA leaving after June),
// March's electric bill charged, BUENAVENTURA's revoked and charged again in April, ALCANTARA's May paid in part in
// June and its balance re-assessed in July, October assessed on the other workstation. Every print and every file is
// read back against the lines the database stored.
class AHospitalsYear : public app_tests::StartedProgram {
protected:
    support::PinnedClock clock{QDateTime(QDate(2027, 1, 31), QTime(16, 30))};
    QTemporaryDir driveA_, profile_;

    void exec(const QStringList& statements)
    {
        for (const QString& sql : statements)
            data_->Execute(sql);
    }

    void at(const QDate& day)
    {
        const QDateTime moment(day, QTime(16, 30));
        clock.Set(moment);
        server_->SetClock(moment);
    }

    // The batch rental assessment of the month ending `last`.
    void assess(const QDate& last)
    {
        openers::FindCommand("mnuAssess")();
        frmReportDate& w = frmReportDate::Default();
        ASSERT_TRUE(w.IsLoaded());
        w.dtpReportDate->SetValue(last);
        dialogs.Expect("Are you sure you want to batch assess Doctor Rentals?").Answer(ui::vbYes);
        dialogs.Expect("Assessment successfully executed... ");
        support::Click(w.cmdOptions[0]);
        if (w.IsLoaded())
            w.Unload();
    }

    // A click on a cell of the electric bill, its text replaced by `text` and ended with Enter (the grid's first entry
    // takes Enter twice).
    static void typeInto(ctlGrid& grid, int row, int col, const QString& text)
    {
        QTableWidget* table = grid.grdGrid;
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(row - 1, col - 1)).center());
        ASSERT_TRUE(grid.txtEntry->isVisible()) << "cell " << row << ", " << col << " is locked";
        grid.txtEntry->selectAll();
        QTest::keyClick(grid.txtEntry, Qt::Key_Backspace);
        QTest::keyClicks(grid.txtEntry, text);
        QTest::keyClick(grid.txtEntry, Qt::Key_Return);
        if (row == 1)
            QTest::keyClick(grid.txtEntry, Qt::Key_Return);
    }

    // The electric-bill window of a month: `kilowatts` typed for each occupant listed (by name), then assessed.
    void chargeElectricity(const QDate& first, const QDate& last, const QMap<QString, QString>& kilowatts)
    {
        modals.On<frmRentals>([=, this](frmRentals& w) {
            w.dtpPeriod[0]->SetValue(first);
            w.dtpPeriod[1]->SetValue(last);
            support::Click(w.cmdGenerate);
            ctlGrid& charges = *w.grdCharges;
            QStringList listed;
            for (int row = 1; row < charges.Rows(); ++row) {
                listed << charges.GetText(short(row), 2);
                if (kilowatts.contains(listed.last()))
                    typeInto(charges, row, 9, kilowatts.value(listed.last()));
            }
            listed.sort();
            EXPECT_EQ(listed, kilowatts.keys());
            dialogs.Expect("Data was successfully saved.");
            support::Click(w.fltAssess);
        });
        openers::FindCommand("mnuElectric2")();
    }

    // The payments window on an assessment: the line of `revenue` picked, then `act` (revoke or allocate).
    void onAssessmentLine(const QString& assessment, const QString& revenue,
                          const std::function<void(frmPayment&)>& act)
    {
        modals.On<frmPayment>([=](frmPayment& w) {
            w.txtAssessmentNum->setFocus();
            QTest::keyClicks(w.txtAssessmentNum, assessment);
            QTest::keyClick(w.txtAssessmentNum, Qt::Key_Return);
            QTableWidget& grid = *w.grdCharges->grdGrid;
            for (int r = 1; r < w.grdCharges->Rows(); ++r)
                if (w.grdCharges->GetText(short(r), frmPayment::colRevenueID) == revenue)
                    QTest::mouseClick(
                        grid.viewport(), Qt::LeftButton, {},
                        grid.visualRect(grid.model()->index(r - 1, frmPayment::colRevenueID - 1)).center());
            act(w);
            w.Unload();
        });
    }

    // The rentals' summary of a period through the period window: each occupant's rent and electricity.
    QMap<QString, QString> printedRents(const QDate& first, const QDate& last)
    {
        report::ShowRecorder rentals;
        const auto drive = [first, last](frmReportPeriod& w) {
            w.dtpPeriod[0]->SetValue(first);
            w.dtpPeriod[1]->SetValue(last);
            if (w.optSummary && w.optSummary->isVisible())
                support::Click(w.optSummary);
            support::Click(w.cmdOK);
        };
        modals.On<frmReportPeriod>(drive);
        const int modal = modals.Shown<frmReportPeriod>();
        openers::FindCommand("mnuRentalReport")();
        if (modals.Shown<frmReportPeriod>() == modal && frmReportPeriod::Default().IsLoaded())
            drive(frmReportPeriod::Default());
        if (frmReportPeriod::Default().IsLoaded())
            frmReportPeriod::Default().Unload();
        EXPECT_FALSE(rentals.Records().isEmpty()) << "nothing printed";
        const QString text =
            rentals.Records().isEmpty() ? QString() : support::PrintedReportText(rentals.Records().last().report);
        QMap<QString, std::pair<lang::Currency, lang::Currency>> sums;
        for (const QString& line : text.split('\n'))
            for (const QString& name : occupants())
                if (line.contains(name)) {
                    const QList<QList<lang::Currency>> figures = support::AmountsOnLinesOf(line, name);
                    if (!figures.isEmpty() && figures.first().size() >= 3) {
                        sums[name].first += figures.first()[0];
                        sums[name].second += figures.first()[2];
                    }
                }
        QMap<QString, QString> rents;
        for (auto it = sums.cbegin(); it != sums.cend(); ++it)
            rents[it.key()] = it->first.ToString() + " | " + it->second.ToString();
        return rents;
    }

    // The rent and electricity each occupant's lines of the period store (a re-assessed balance, which owes nothing
    // of its own, apart; a line revoked now apart).
    QMap<QString, QString> storedRents(const QDate& first, const QDate& last)
    {
        QMap<QString, QString> stored;
        db::Recordset rs = data_->Execute(
            QString("Select Name, Sum(Case When RevenueID = '28' Then Amount Else 0 End), Sum(Case When RevenueID = "
                    "'13' Then Amount Else 0 End) From Billing..tbCashAssessment Where TransDate >= '%1' And "
                    "TransDate < '%2' And IsNull(Remarks, '') <> 'RE-ASSESSED' And IsNull(RecordStatus, '') <> 'R' "
                    "Group By Name")
                .arg(first.toString(Qt::ISODate), last.addDays(1).toString(Qt::ISODate)));
        for (; !rs.Eof(); rs.MoveNext())
            stored[rs.Fields(0).Text()] = lang::Currency::FromDouble(rs.Fields(1).Value().toDouble()).ToString() +
                                          " | " +
                                          lang::Currency::FromDouble(rs.Fields(2).Value().toDouble()).ToString();
        return stored;
    }

    static QStringList occupants()
    {
        return {"ALCANTARA, RAMON SISON", "BUENAVENTURA, CARMELA YAP", "MAGBANUA, FELIPE CRUZ"};
    }

    // What the bank file a kind ('I' the in-patients', 'D' card, 'H' check) of December 1 to 10 writes, exported
    // through the disbursement window's bank tab.
    QByteArray bankFile(char kind)
    {
        settings::SaveSetting("OvantaAR", "DISKETTE", "DriveA", driveA_.path());
        QFile::remove(driveA_.filePath("PAYROLL.dat"));
        modals.On<frmReportViewervbModal>([](frmReportViewervbModal&) {});
        openers::FindCommand("mnuATM")();
        frmPerDoctorPerOR& w = frmPerDoctorPerOR::Default();
        EXPECT_TRUE(w.IsLoaded());
        setPeriods(w);
        dialogs.Expect("Do you want to export the file?").Answer(ui::vbYes);
        dialogs.Expect("Report was successfully exported to A:\\PAYROLL.dat");
        if (kind == 'D')
            w.cmdViewCard->click();
        else if (kind == 'H')
            w.cmdCheckView->click();
        else
            w.cmdView->click();
        w.cmdCancel->click();
        QFile file(driveA_.filePath("PAYROLL.dat"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The bank's supporting copy of the card ('D') or check ('H') file, exported as text to the clerk's documents.
    QByteArray supportingCopy(char kind)
    {
        const QString layout = kind == 'D' ? "rptDoctorsReportMBTC_Card.rpt" : "rptDoctorsReportMBTC_Check.rpt";
        const QString path =
            ReportExportPath(ModTOLV::ReportsFolder + "\\" + layout, profile_.path(), lang::Now(), "txt");
        modals.On<frmReportViewervbModal>([](frmReportViewervbModal&) {});
        openers::FindCommand("mnuSupport")();
        frmPerDoctorPerOR& w = frmPerDoctorPerOR::Default();
        EXPECT_TRUE(w.IsLoaded());
        setPeriods(w);
        dialogs.Expect("Do you want to export the file?").Answer(ui::vbYes);
        dialogs.Expect("Report was successfully exported to " + path);
        (kind == 'D' ? w.cmdViewCard : w.cmdCheckView)->click();
        w.cmdCancel->click();
        QFile file(components::FileSystemObject::LocalPath(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The year-end comparative of the year ending `end`, with the cut-off, through its window; then its viewer exports
    // it to the workbook `workbook` typed in the save dialog.
    QString printedComparative(const QDate& end, const QString& workbook)
    {
        std::shared_ptr<report::Report> shown;
        {
            report::ShowRecorder shows;
            modals.On<frmReportMonth>([end](frmReportMonth& w) {
                w.dtpReportDate->SetValue(end);
                if (!w.chkCutoff->isChecked())
                    support::Click(w.chkCutoff);
                support::Click(w.cmdOptions[0]);
                if (w.IsLoaded())
                    w.Unload();
            });
            openers::FindCommand("mnuFiscal(1)")();
            EXPECT_FALSE(shows.Records().isEmpty());
            if (shows.Records().isEmpty())
                return QString();
            shown = shows.Records().last().report;
        }
        modals.On<frmReportViewervbModal>([this, workbook](frmReportViewervbModal& f) {
            f.cmdMore->click();
            dialogs.ExpectSaveFile().Answer(workbook);
            f.imgExcel->click();
            // Typed again as "<name>.xls", the workbook written is replaced only when the clerk says so.
            const auto bytes = [workbook] {
                QFile file(workbook + ".xlsx");
                return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            };
            const QByteArray written = bytes();
            EXPECT_TRUE(written.startsWith("PK"));
            dialogs.ExpectSaveFile().Answer(workbook + ".xls");
            dialogs.Expect(QFileInfo(workbook).fileName() + ".xlsx already exists.\nDo you want to replace it?")
                .Answer(ui::vbNo);
            f.imgExcel->click();
            EXPECT_EQ(bytes(), written);
            f.Unload();
        });
        reportoutput::Show(shown, {.caption = "Year-End Comparative Report", .modalViewer = true});
        return support::PrintedReportText(shown);
    }

    // The in-patients' income of all companies, summary, of a period through its window.
    QString printedIncome(const QDate& first, const QDate& last)
    {
        report::ShowRecorder shows;
        const auto drive = [first, last](frmRepPeriod& w) {
            w.dtpPeriod[0]->SetValue(first);
            w.dtpPeriod[1]->SetValue(last);
            support::Click(w.cmdOK);
        };
        modals.On<frmRepPeriod>(drive);
        openers::FindCommand("mnuIncomeInSummary")();
        if (frmRepPeriod::Default().IsLoaded())
            drive(frmRepPeriod::Default());
        EXPECT_FALSE(shows.Records().isEmpty());
        return shows.Records().isEmpty() ? QString() : support::PrintedReportText(shows.Records().last().report);
    }

    static void setPeriods(frmPerDoctorPerOR& w)
    {
        for (int i = 0; i <= 5; i += 2) {
            w.dtpReportDate[i]->SetValue(QDate(2026, 12, 1));
            w.dtpReportDate[i + 1]->SetValue(QDate(2026, 12, 10));
        }
    }

    // The bank file the stored lines make: for each doctor the file pays (the fee lines it records paid), his account
    // of the doctor file without its dashes in 20 characters, their net in centavos in 15 digits, and his name of the
    // doctor file; each line ended with CR LF, but the in-patients' cleaned file's last.
    QByteArray fileOfStoredLines(const QString& kind)
    {
        QByteArray bytes;
        db::Recordset rs = data_->Execute(
            QString("Select D.BankAccount, Sum(R.NetAmount), D.LastName + ', ' + D.FirstName From "
                    "Billing..tbTolvBankRemittance R Join Build_File..tbCoDoctor D On D.DoctorID = R.DoctorID Where "
                    "R.Kind = '%1' Group By R.DoctorID, D.BankAccount, D.LastName, D.FirstName Order By D.LastName, "
                    "D.FirstName")
                .arg(kind));
        QList<QByteArray> lines;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString account = rs.Fields(0).Text().remove('-').trimmed();
            const qint64 centavos = qRound64(rs.Fields(1).Value().toDouble() * 100);
            lines << (account.leftJustified(20) + QString::number(centavos).rightJustified(15, '0') + "     DR. " +
                      rs.Fields(2).Text().trimmed())
                         .toLatin1();
        }
        return lines.join("\r\n") + (kind == "I" ? "" : "\r\n");
    }
};

TEST_F(AHospitalsYear, EveryPrintAndFileAgreesWithTheStoredLines)
{
    const std::shared_ptr<db::Connection> other(server_->Connect("Billing"));
    exec({"INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount, RevenueID) VALUES ('RR270601', "
          "'2027-06-15', 5000, '28')",
          // The doctors' rates per kilowatt-hour, as the doctor file keeps them.
          "UPDATE Build_File..tbCoDoctor SET ElectricRate = 10.75 WHERE DoctorID = '1001'",
          "UPDATE Build_File..tbCoDoctor SET ElectricRate = 12.75 WHERE DoctorID = '1002'",
          "UPDATE Build_File..tbCoDoctor SET ElectricRate = 11.5 WHERE DoctorID = '1005'"});
    // December's doctors' fees of the 1st to the 10th disbursed (in-patients, card and check), then sent to the bank
    // early in January.
    qputenv("USERPROFILE", profile_.path().toUtf8());
    at(QDate(2027, 1, 4));
    openers::FindCommand("mnuDetails")();
    frmPerDoctorPerOR& w = frmPerDoctorPerOR::Default();
    ASSERT_TRUE(w.IsLoaded());
    setPeriods(w);
    dialogs.Expect("Disbursement successfully posted!");
    w.cmdPost->click();
    for (QPushButton* generate : {w.cmdGenerate.data(), w.cmdGenerateCheck.data()}) {
        generate->click();
        dialogs.Expect("Charges successfully updated!");
        (generate == w.cmdGenerate ? w.cmdCardPost : w.cmdPostCheck)->click();
    }
    w.cmdCancel->click();
    for (const auto& [kind, stored] : {std::pair{'I', "I"}, {'D', "CD"}, {'H', "CH"}}) {
        SCOPED_TRACE(kind);
        const QByteArray written = bankFile(kind);
        EXPECT_FALSE(written.isEmpty());
        EXPECT_EQ(written.toStdString(), fileOfStoredLines(stored).toStdString());
        // The supporting copy names each doctor the file pays with his net, every line ended as the file's.
        if (kind != 'I') {
            const QByteArray copy = supportingCopy(kind);
            EXPECT_EQ(copy.count("\r\n"), copy.count('\n')) << copy.toStdString();
            for (const QByteArray& line : written.split('\n'))
                if (!line.trimmed().isEmpty()) {
                    const QString name = QString::fromLatin1(line.mid(40)).trimmed();
                    const QString net = lang::GroupedAmount(line.mid(20, 15).toLongLong() / 100.0);
                    EXPECT_TRUE(copy.contains(name.toLatin1()) && copy.contains(net.toLatin1()))
                        << name.toStdString() << " " << net.toStdString() << "\n"
                        << copy.toStdString();
                }
        }
    }
    // 2026 closed: its year-end comparative (with the cut-off) prints each company's receivable of the stays
    // discharged in the year and in the year before as the stored lines add up at the year's end.
    const QString comparative = printedComparative(QDate(2026, 12, 31), QDir(profile_.path()).filePath("year"));
    QMap<QString, QStringList> stored;
    db::Recordset rs = data_->Execute(
        "SELECT ISNULL(C.Company, 'PERSONAL ACCOUNTS'), SUM(CASE WHEN S.DcrDate >= '2026-01-01' THEN L.Amount ELSE 0 "
        "END), SUM(CASE WHEN S.DcrDate < '2026-01-01' THEN L.Amount ELSE 0 END) FROM Billing..tbTolvLedger L JOIN "
        "(SELECT IDNum, DcrDate FROM Patient_Data..tbPatient UNION ALL SELECT IDNum, DcrDate FROM "
        "Patient_Data..tbOutPatient) S ON S.IDNum = L.IDNum LEFT JOIN Build_File..tbCoCompany C ON C.AccountNum = "
        "L.AccountNum WHERE S.DcrDate >= '2025-01-01' AND S.DcrDate < '2027-01-01' AND L.TransDate < '2027-01-01' "
        "GROUP BY ISNULL(C.Company, 'PERSONAL ACCOUNTS')");
    for (; !rs.Eof(); rs.MoveNext())
        stored[rs.Fields(0).Text()] = {lang::GroupedAmount(rs.Fields(1).Value().toDouble()),
                                       lang::GroupedAmount(rs.Fields(2).Value().toDouble())};
    ASSERT_FALSE(stored.isEmpty());
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        QStringList printed;
        for (const QString& line : comparative.split('\n'))
            if (line.trimmed().startsWith(it.key()))
                for (const lang::Currency& amount : support::AmountsOnLinesOf(line, it.key()).value(0))
                    printed << lang::GroupedAmount(amount);
        EXPECT_EQ(printed.mid(0, 2), it.value()) << comparative.toStdString();
    }
    // Its workbook, read back, holds each company with its two years' figures as numbers.
    const auto part = [this](const char* name) {
        QProcess unzip;
        unzip.start("unzip", {"-p", QDir(profile_.path()).filePath("year.xlsx"), name});
        return unzip.waitForFinished() ? QString::fromUtf8(unzip.readAllStandardOutput()) : QString();
    };
    const QString strings = part("xl/sharedStrings.xml"), sheet = part("xl/worksheets/sheet1.xml");
    ASSERT_FALSE(sheet.isEmpty());
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        for (const QString& figure : it.value()) {
            const lang::Currency amount = lang::CurrencyOrZero(figure);
            EXPECT_TRUE(strings.contains(it.key()) &&
                        sheet.contains("<v>" + QString::number(amount.ToDouble(), 'g', 15) + "</v>"))
                << it.key().toStdString() << " " << figure.toStdString() << "\n"
                << sheet.toStdString();
        }

    // Its subsidiary ledger of an HMO's unpaid stays (the client's own, which takes the year) prints each stay the HMO
    // still owed at the year's end with the balance its lines added up to then.
    {
        const QString client = ModTOLV::ClientCode, folder = ModTOLV::ReportsFolder;
        ModTOLV::ClientCode = "JELTO";
        ModTOLV::ReportsFolder = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("reports") + "\\REPORTS_JELTO";
        report::ShowRecorder shows;
        openers::FindCommand("mnuUnpaid")();
        frmSubsidiary& w = frmSubsidiary::Default();
        EXPECT_TRUE(w.isVisible());
        w.dtStartDate->SetValue(QDate(2026, 1, 1));
        w.dtEndDate->SetValue(QDate(2026, 12, 31));
        support::Type(w.txtAccount[0], "C0002");
        support::Press(w.txtAccount[0], Qt::Key_Tab);
        support::Click(w.optOptions[0]);
        w.Unload();
        ModTOLV::ClientCode = client;
        ModTOLV::ReportsFolder = folder;
        ASSERT_FALSE(shows.Records().isEmpty());
        const QString ledger = support::PrintedReportText(shows.Records().last().report);
        QMap<QString, QString> owed, printedOwed;
        rs = data_->Execute("SELECT IDNum, SUM(Amount) FROM Billing..tbTolvLedger WHERE AccountNum = 'C0002' AND "
                            "TransDate < '2027-01-01' GROUP BY IDNum HAVING ROUND(SUM(Amount), 2) <> 0");
        for (; !rs.Eof(); rs.MoveNext())
            owed[rs.Fields(0).Text()] = lang::GroupedAmount(rs.Fields(1).Value().toDouble());
        ASSERT_FALSE(owed.isEmpty());
        for (const QString& line : ledger.split('\n'))
            for (auto it = owed.cbegin(); it != owed.cend(); ++it)
                if (line.contains(it.key()))
                    if (const QList<lang::Currency> amounts = support::AmountsOnLinesOf(line, it.key()).value(0);
                        !amounts.isEmpty())
                        printedOwed[it.key()] = lang::GroupedAmount(amounts.last());
        EXPECT_EQ(printedOwed, owed) << ledger.toStdString();
    }

    // Its income of all companies (in-patients) prints each company's charges of the year and the shares of its shared
    // stays, as the receivable lines the charges and partitions wrote add up (a refund paid back no income).
    const QString income = printedIncome(QDate(2026, 1, 1), QDate(2026, 12, 31));
    QMap<QString, QString> earned, printedIncomes;
    rs = data_->Execute(
        "SELECT ISNULL(C.Company, 'PERSONAL'), SUM(L.Amount) FROM Billing..tbTolvLedger L JOIN "
        "Patient_Data..tbPatient S ON S.IDNum = L.IDNum LEFT JOIN Build_File..tbCoCompany C ON "
        "C.AccountNum = L.AccountNum WHERE (L.Kind IN ('CHARGE', 'FEE') AND L.LineTable = 'I' OR "
        "L.LineTable IN ('P', 'A')) AND L.TransDate >= '2026-01-01' AND L.TransDate < '2027-01-01' AND NOT "
        "EXISTS (SELECT 1 FROM "
        "Billing..tbBillRefundVoucher V WHERE V.VoucherNum = L.RefNum) GROUP BY "
        "ISNULL(C.Company, 'PERSONAL')");
    for (; !rs.Eof(); rs.MoveNext())
        earned[rs.Fields(0).Text()] = lang::GroupedAmount(rs.Fields(1).Value().toDouble());
    QString company;
    for (const QString& line : income.split('\n')) {
        if (earned.contains(line.trimmed()))
            company = line.trimmed();
        else if (line.contains("Company Income") && !company.isEmpty())
            printedIncomes[company] =
                lang::GroupedAmount(support::AmountsOnLinesOf(line, "Company Income").value(0).value(0));
    }
    EXPECT_EQ(printedIncomes, earned) << income.toStdString();

    // The HMOs' list of charges of the package stay and of the stay two HMOs and PhilHealth share: every line marked,
    // it totals what the stay's charges add to its bill, its receivable lines of charges.
    for (const QString stay : {"0000499", "0000505"}) {
        SCOPED_TRACE(stay.toStdString());
        const QString hospNum =
            scalar("SELECT HospNum FROM Patient_Data..tbPatient WHERE IDNum = '" + stay + "'").toString();
        const QString charged =
            lang::GroupedAmount(scalar("SELECT SUM(Amount) FROM Billing..tbTolvLedger WHERE IDNum = '" + stay +
                                       "' AND Kind = 'CHARGE' AND LineTable = 'I'")
                                    .toDouble());
        const int shown = modals.Shown<frmForHMODetailed>();
        modals.On<frmForHMODetailed>([charged](frmForHMODetailed& w) {
            support::Activate(&w);
            ui::FlexGrid& grid = *w.grdForHMO;
            EXPECT_GT(grid.Rows(), 2);
            for (int row = 1; row < grid.Rows(); ++row)
                QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                                  grid.viewport()->mapFrom(&grid, grid.CellRect(row, 6).center()));
            EXPECT_EQ(w.txtTotal->text(), charged);
            w.Unload();
        });
        openers::FindCommand("frmForHMODetailed")({.hospNum = hospNum, .admissionNumber = stay});
        EXPECT_EQ(modals.Shown<frmForHMODetailed>(), shown + 1);
    }

    // The stay PhilHealth pays part of, given a second HMO (C0001, 100.00 of the hospital bill) in the partition window
    // beside its own account, its HMO allocation worked through the statement's departmental window: "Apply All" for
    // the second HMO, then for the stay's own account, each saved and read back.
    {
        const QString stay = "0000505";
        const auto money = [this](const QString& sql) { return lang::Currency::FromDouble(scalar(sql).toDouble()); };
        const QString second = "C0001";
        // The second HMO in the first free partition slot.
        const auto share = [this, second](TransferAccountBase& w) {
            int next = 0;
            while (next < w.Spec().partitionSlots.size() &&
                   !w.txtAccount[w.Spec().partitionSlots[next]]->text().trimmed().isEmpty())
                ++next;
            ASSERT_LT(next, w.Spec().partitionSlots.size());
            const int slot = w.Spec().partitionSlots[next];
            for (auto [box, text] : {std::pair{w.txtAccount[slot], second}, {w.txtHospital[slot], QString("100")}}) {
                for (int tab = 0; tab < w.SSTab1->Tabs(); ++tab)
                    if (w.SSTab1->Page(tab)->isAncestorOf(box))
                        w.SSTab1->SetTab(tab);
                support::Focus(w.cmdAccountCancel);
                support::Focus(box);
                box->selectAll();
                QTest::keyClicks(box, text);
                QTest::keyClick(box, Qt::Key_Tab);
            }
            support::Focus(w.cmdAccountCancel);
            dialogs.Expect("Account successfully transferred... ");
            support::Click(w.cmdAccountOK);
        };
        modals.On<frmTransferAccount>(share);
        modals.On<frmTransferAccountV3>(share);
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[11]->click(); });
        ASSERT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbTolvPartition WHERE IDNum = '" + stay +
                         "' AND AccountNum = " + db::Quote(second))
                      .toInt(),
                  1);

        // PhilHealth's credits of the stay, every one of them the hospital bill's (its medicare lines, as the stay's
        // bill and ledger count them): none stands on a charge line, so the window's PHIC column carries them.
        const lang::Currency philHealth = money("SELECT SUM(Amount) FROM Billing..tbBillDailyBill WHERE IDNum = '" +
                                                stay + "' AND RevenueID = 'MC' AND DrCr = 'C'");
        ASSERT_GT(philHealth, lang::Currency());
        const auto column = [](ctlGrid& grid, int col) {
            lang::Currency sum;
            for (int row = 1; row < grid.Rows(); ++row)
                if (!grid.GetText(row, 0).trimmed().isEmpty())
                    sum += lang::CurrencyOrZero(grid.GetText(row, col));
            return sum;
        };
        app_tests::Answers answers(app_tests::Answers::Questions::Yes);
        modals.On<frmReportViewervbModal>([](frmReportViewervbModal&) {});
        // The departmental window of the stay with `account` chosen in its list, worked by `work`.
        const auto departmental = [this, stay](const QString& account,
                                               std::function<void(frmSOABreakDownPartition&)> work) {
            const auto chosen = std::make_shared<bool>(false);
            modals.On<frmStatementOfAccountOptions>([=, this](frmStatementOfAccountOptions& options) {
                modals.On<frmSOABreakDownPartition>([=](frmSOABreakDownPartition& b) {
                    for (int index = 0; index < b.cboAccount->count() && !*chosen; ++index) {
                        b.cboAccount->setFocus();
                        b.cboAccount->setCurrentIndex(index);
                        emit b.cboAccount->activated(index);
                        *chosen = b.txtAccountNum->text().trimmed() == account;
                    }
                    if (*chosen)
                        work(b);
                    if (b.IsLoaded())
                        b.Unload();
                });
                options.mnuDepartmental->trigger();
                options.Unload();
            });
            openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[0]->click(); });
            EXPECT_TRUE(*chosen) << account.toStdString();
        };
        const auto partitionShare = [&, stay](const QString& account) {
            return money("SELECT Amount FROM Billing..tbTolvPartition WHERE IDNum = '" + stay +
                         "' AND AccountNum = " + db::Quote(account));
        };
        const auto stored = [&, stay](const QString& account) {
            return money("SELECT ISNULL(SUM(HMO), 0) FROM Billing..tbBillHMOCharges_Ver1 WHERE IDNum = '" + stay +
                         "' AND Accountnum = " + db::Quote(account));
        };
        // "Apply All" for the second HMO fills its 100.00 and no more, with what PhilHealth leaves of the lines; saved.
        departmental(second, [&](frmSOABreakDownPartition& b) {
            b.chkHMO->click();
            EXPECT_EQ(column(*b.grdHospCharges, 4), philHealth);
            EXPECT_EQ(column(*b.grdProfFee, 5), lang::Currency());
            EXPECT_EQ(column(*b.grdHospCharges, 5) + column(*b.grdProfFee, 6), partitionShare(second));
            support::Click(b.optOptions);
        });
        EXPECT_TRUE(answers.told.contains("Data successfully saved!")) << answers.told.join(" | ").toStdString();
        EXPECT_EQ(stored(second), lang::Currency::FromDouble(100));
        // Opened again, the window reads back the shares stored, and its balance is nothing.
        departmental(second, [&](frmSOABreakDownPartition& b) {
            EXPECT_EQ(column(*b.grdHospCharges, 5) + column(*b.grdProfFee, 6), stored(second));
            EXPECT_EQ(b.HMOBalance->text(), "0.00");
        });
        // The stay's own account, given what the second HMO left of each line up to its share, is saved beside it.
        const QString primary =
            scalar("SELECT AccountNum FROM Billing..tbTolvPartition WHERE IsPrimary = 1 AND IDNum = '" + stay + "'")
                .toString();
        answers.told.clear();
        departmental(primary, [&](frmSOABreakDownPartition& b) {
            b.chkHMO->click();
            support::Click(b.optOptions);
        });
        EXPECT_TRUE(answers.told.contains("Data successfully saved!")) << answers.told.join(" | ").toStdString();
        EXPECT_EQ(stored(primary), partitionShare(primary));
        // No line is given beyond what its discount and PhilHealth leave, whichever HMO holds it.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM (SELECT RevenueID, ItemID FROM Billing..tbBillHMOCharges_Ver1 WHERE "
                         "IDNum = '" +
                         stay +
                         "' GROUP BY RevenueID, ItemID HAVING SUM(HMO) > MAX(Amount - Discount - PHIC - Payment) + "
                         "0.005) X")
                      .toInt(),
                  0);
    }

    QMap<QString, QString> march;
    for (int month = 1; month <= 12; ++month) {
        const QDate first(2027, month, 1), last = first.addMonths(1).addDays(-1);
        SCOPED_TRACE(last.toString(Qt::ISODate).toStdString());
        at(last);
        // MAGBANUA leaves after June: the doctor file has him no longer active.
        if (month == 7)
            exec({"UPDATE Build_File..tbCoDoctor SET Status = 'I' WHERE DoctorID = '1005'"});
        if (month == 10)
            support::AsClerk(other, {"00102", "CLERK, BEN", "", "", "", false}, [&] { assess(last); });
        else
            assess(last);
        if (month == 3)
            chargeElectricity(first, last,
                              {{"ALCANTARA, RAMON SISON", "100"},
                               {"BUENAVENTURA, CARMELA YAP", "100"},
                               {"MAGBANUA, FELIPE CRUZ", "100"}});
        if (month == 4) {
            const QString marchBill = scalar("Select RefNum From Billing..tbCashAssessment Where RevenueID = '13' And "
                                             "Name = 'BUENAVENTURA, CARMELA YAP' And TransDate >= '2027-03-01'")
                                          .toString();
            onAssessmentLine(marchBill, "13", [this](frmPayment& w) {
                dialogs.Expect("Are you sure you want to revoke entry?").Answer(ui::vbYes);
                dialogs.Expect("Entry has been successfully revoked.");
                support::Click(w.cmdRevoke);
            });
            openers::FindCommand("mnuRevoke")();
            chargeElectricity(QDate(2027, 3, 1), QDate(2027, 3, 31), {{"BUENAVENTURA, CARMELA YAP", "80"}});
            // March printed again holds the bill that stood at its end, once.
            EXPECT_EQ(printedRents(QDate(2027, 3, 1), QDate(2027, 3, 31)), march);
        }
        if (month == 6) {
            const QString may = scalar("Select RefNum From Billing..tbCashAssessment Where RevenueID = '28' And Name = "
                                       "'ALCANTARA, RAMON SISON' And TransDate >= '2027-05-01' And TransDate < "
                                       "'2027-06-01'")
                                    .toString();
            onAssessmentLine(may, "28", [this](frmPayment& w) {
                for (auto [box, text] : {std::pair{w.txtORNumber.data(), "RR270601"}, {w.txtORAmount.data(), "5000"}}) {
                    box->setFocus();
                    box->selectAll();
                    QTest::keyClicks(box, text);
                    if (box == w.txtORNumber)
                        QTest::keyClick(box, Qt::Key_Return);
                }
                dialogs.Expect("Are you sure you want to allocate OR Payment?").Answer(ui::vbYes);
                dialogs.Expect("Payment has been successfully allocated.");
                support::Click(w.cmdSave);
            });
            openers::FindCommand("mnuPayment")();
        }
        if (month == 7) {
            modals.On<frmRentals>([this, first, last](frmRentals& w) {
                w.dtpPeriod[0]->SetValue(first);
                w.dtpPeriod[1]->SetValue(last);
                support::Click(w.cmdGenerate);
                dialogs.Expect("Data was successfully saved.");
                support::Click(w.fltReAssess);
            });
            openers::FindCommand("mnuElectric2")();
            EXPECT_GT(scalar("Select Count(*) From Billing..tbCashAssessment Where Remarks = 'RE-ASSESSED' And Name "
                             "= 'ALCANTARA, RAMON SISON'")
                          .toInt(),
                      0);
        }
        const QMap<QString, QString> stored = storedRents(first, last);
        EXPECT_EQ(stored.contains("MAGBANUA, FELIPE CRUZ"), month <= 6);
        EXPECT_EQ(printedRents(first, last), stored);
        if (month == 3)
            march = stored;
    }
    // The year's print holds each month's lines as they stand: BUENAVENTURA's corrected bill, not the revoked one.
    EXPECT_EQ(printedRents(QDate(2027, 1, 1), QDate(2027, 12, 31)),
              storedRents(QDate(2027, 1, 1), QDate(2027, 12, 31)));
}

// Each company's year rolls forward on the year-end reports: its balance at the end of 2025 (the year-end
// comparative's previous year), plus the charges of 2026's twelve months, less their credits, as the month's account
// receivable reports (version 2) print them, is its balance at the end of 2026 (the comparative's current year).
TEST_F(AHospitalsYear, EachCompanysYearRollsForwardOnTheYearEndReports)
{
    QStringList companies;
    for (db::Recordset rs = data_->Execute("SELECT DISTINCT Company FROM Build_File..tbCoCompany WHERE Company IS NOT "
                                           "NULL");
         !rs.Eof(); rs.MoveNext())
        companies << rs.Fields(0).Text().trimmed();
    // Longest first, so that a company is never read as another whose name begins its own.
    std::sort(companies.begin(), companies.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    // The amounts a print's line of each company holds.
    const auto byCompany = [&companies](const QString& text) {
        QMap<QString, QList<lang::Currency>> lines;
        for (const QString& line : text.split('\n'))
            for (const QString& company : companies)
                if (!company.isEmpty() && line.trimmed().startsWith(company)) {
                    const QString rest = line.trimmed().mid(company.size());
                    if (const QList<lang::Currency> amounts = support::AmountsOnLinesOf(rest, "").value(0);
                        !amounts.isEmpty())
                        lines[company] = amounts;
                    break;
                }
        return lines;
    };
    report::ShowRecorder shows;
    modals.On<frmReportMonth>([](frmReportMonth& w) {
        w.dtpReportDate->SetValue(QDate(2026, 12, 31));
        if (!w.chkCutoff->isChecked())
            support::Click(w.chkCutoff);
        support::Click(w.cmdOptions[0]);
        if (w.IsLoaded())
            w.Unload();
    });
    openers::FindCommand("mnuFiscal(1)")();
    ASSERT_FALSE(shows.Records().isEmpty());
    const QString comparative = support::PrintedReportText(shows.Records().last().report);
    QMap<QString, lang::Currency> rolled, closing;
    for (const auto& [company, amounts] : byCompany(comparative).asKeyValueRange()) {
        ASSERT_GE(amounts.size(), 2) << company.toStdString();
        closing[company] = amounts[0];
        rolled[company] = amounts[1];
    }
    ASSERT_FALSE(closing.isEmpty()) << comparative.toStdString();
    for (int month = 1; month <= 12; ++month) {
        const QDate first(2026, month, 1), last = first.addMonths(1).addDays(-1);
        const auto drive = [first, last](frmReportPeriod& w) {
            w.dtpPeriod[0]->SetValue(first);
            w.dtpPeriod[1]->SetValue(last);
            support::Click(w.cmdOK);
        };
        modals.On<frmReportPeriod>(drive);
        const int modal = modals.Shown<frmReportPeriod>();
        const int printed = shows.Records().size();
        openers::FindCommand("mnuARVer2Summary")();
        if (modals.Shown<frmReportPeriod>() == modal && frmReportPeriod::Default().IsLoaded())
            drive(frmReportPeriod::Default());
        if (frmReportPeriod::Default().IsLoaded())
            frmReportPeriod::Default().Unload();
        ASSERT_GT(shows.Records().size(), printed) << "month " << month;
        // Its charges, credits and balance: the line's last three amounts.
        for (const auto& [company, amounts] :
             byCompany(support::PrintedReportText(shows.Records().last().report)).asKeyValueRange())
            if (amounts.size() >= 3)
                rolled[company] += amounts[amounts.size() - 3] - amounts[amounts.size() - 2];
    }
    QMap<QString, QString> expected, found;
    for (auto it = closing.cbegin(); it != closing.cend(); ++it) {
        expected[it.key()] = it->ToString();
        found[it.key()] = rolled.value(it.key()).ToString();
    }
    EXPECT_EQ(found, expected) << comparative.toStdString();
}

// Two workstations assess January's rentals at once: the other clerk runs the month while this one's question is
// open, so this one's Yes assesses nothing and names the run made meanwhile; asked again, it is told of that run and
// assesses nothing twice. Every occupant owes January's rent once.
TEST_F(AHospitalsYear, TwoWorkstationsAssessingAMonthAtOnceAssessItOnce)
{
    const std::shared_ptr<db::Connection> other(server_->Connect("Billing"));
    const QDate last(2027, 1, 31);
    at(last);
    openers::FindCommand("mnuAssess")();
    frmReportDate& w = frmReportDate::Default();
    ASSERT_TRUE(w.IsLoaded());
    w.dtpReportDate->SetValue(last);
    dialogs.Expect("Are you sure you want to batch assess Doctor Rentals?").Answer(ui::vbYes).WhileShown([&] {
        support::AsClerk(other, {"00102", "CLERK, BEN", "", "", "", false}, [&] {
            frmReportDate second;
            second.ReportType = "Assess Rentals";
            rights::RunGuarded("mnuAssess", {}, [&] { second.Show(ui::Modeless); });
            second.dtpReportDate->SetValue(last);
            dialogs.Expect("Are you sure you want to batch assess Doctor Rentals?").Answer(ui::vbYes);
            dialogs.Expect("Assessment successfully executed... ");
            support::Click(second.cmdOptions[0]);
        });
        dialogs
            .Expect("The doctors' rentals of January 2027 were assessed on another workstation (by user 00102 on "
                    "1/31/2027 4:30:00 PM) since this window asked. Nothing was assessed: please run the assessment "
                    "again if it is still due.\nThere was a problem while saving the data... ")
            .WithStyle(ui::vbCritical);
    });
    support::Click(w.cmdOptions[0]);
    ASSERT_TRUE(w.IsLoaded());
    dialogs
        .Expect("An assessment has been posted by user: 00102 last 1/31/2027 4:30:00 PM with report date 1/31/2027. Do "
                "you still want to continue? ")
        .Answer(ui::vbYes);
    dialogs.Expect("Every doctor who rents a clinic was assessed for January 2027 already: nothing was assessed.");
    support::Click(w.cmdOptions[0]);
    if (w.IsLoaded())
        w.Unload();
    const QStringList twice = [this] {
        QStringList found;
        for (db::Recordset rs = data_->Execute(
                 "SELECT Name FROM Billing..tbCashAssessment WHERE RevenueID = '28' AND TransDate >= '2027-01-01' "
                 "AND TransDate < '2027-02-01' GROUP BY Name HAVING COUNT(DISTINCT RefNum) > 1");
             !rs.Eof(); rs.MoveNext())
            found << rs.Fields(0).Text();
        return found;
    }();
    EXPECT_EQ(twice, QStringList());
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT Name) FROM Billing..tbCashAssessment WHERE RevenueID = '28' AND "
                     "TransDate >= '2027-01-01' AND TransDate < '2027-02-01'")
                  .toInt(),
              occupants().size());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbBillRentalAssessLog WHERE ReportDate >= '2027-01-31' AND "
                     "ReportDate < '2027-02-01'")
                  .toInt(),
              1);
}

} // namespace
