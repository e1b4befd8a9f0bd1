#include "Answers.h"
#include "StartedProgram.h"
#include "core/Openers.h"
#include "core/frmReportViewervbModal.h"
#include "doctors/frmPerDoctorPerOR.h"
#include "platform/db/SqlText.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "posting/frmTransactionEntry.h"
#include "statements/RenderedStatement.h"
#include "statements/frmStatementOfAccountOptions.h"
#include "support/PinnedClock.h"

#include <QCheckBox>
#include <QFile>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Prints that list a stay's or a doctor's lines day by day, across the end of 2026: what the clerk reads is in the
// order of the days, and the names on their headers are whole.
class PrintsListTheirLinesInTheOrderOfTheirDays : public app_tests::StartedProgram {
protected:
    support::PinnedClock clock{QDateTime(QDate(2026, 12, 29), QTime(10, 0))};

    void SetUp() override
    {
        StartedProgram::SetUp();
        at(QDateTime(QDate(2026, 12, 29), QTime(10, 0)));
    }

    void at(const QDateTime& moment)
    {
        clock.Set(moment);
        server_->SetClock(moment);
    }

    // A charge (or a payment) typed on the stay's transaction entry as the clerk types it, saved.
    void post(const QString& stay, const QStringList& keys)
    {
        modals.On<frmTransactionEntry>([=, this](frmTransactionEntry& w) {
            for (const QString& text : keys) {
                if (!text.isEmpty()) {
                    w.txtRevenueEntry->selectAll();
                    QTest::keyClicks(w.txtRevenueEntry, text);
                }
                QTest::keyClick(w.txtRevenueEntry, Qt::Key_Return);
            }
            dialogs.Expect("Data has been successfully saved!");
            w.cmdOptions[0]->click();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[3]->click(); });
    }

    // The stay's statement of the option printed from its ledger, its text as rendered ("Print PDF" ticked first when
    // asked).
    QString statement(const QString& stay, int option, bool pdf = false)
    {
        report::ShowRecorder shows;
        app_tests::AnsweringDialogs told;
        modals.On<frmStatementOfAccountOptions>([option, pdf](frmStatementOfAccountOptions& w) {
            if (pdf) {
                EXPECT_TRUE(w.chkPDF->isVisible());
                if (!w.chkPDF->isChecked())
                    w.chkPDF->click();
            }
            w.optOptions[option]->click();
            if (w.IsLoaded())
                w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[0]->click(); });
        if (shows.Records().isEmpty())
            return {};
        QTemporaryDir out;
        return RenderedStatement(shows.Records().last(), out.filePath("statement.pdf"));
    }

    // The days ("mm/dd/yyyy") printed at the start of the text's lines, in the order they come, each once.
    static QList<QDate> daysListed(const QString& text)
    {
        QList<QDate> days;
        for (const QString& line : text.split('\n')) {
            const QRegularExpressionMatch m = QRegularExpression("^\\s*(\\d\\d/\\d\\d/\\d{4})\\s").match(line);
            if (!m.hasMatch())
                continue;
            const QDate day = QDate::fromString(m.captured(1), "MM/dd/yyyy");
            if (days.isEmpty() || days.last() != day)
                days << day;
        }
        return days;
    }
};

// A stay charged on the 29th of December, again on the 2nd of January and paid on the 3rd: the complete statement
// "by date" lists December's day before January's, and its running balance grows and falls in that order.
TEST_F(PrintsListTheirLinesInTheOrderOfTheirDays, TheCompleteStatementByDateCrossesTheYearInOrder)
{
    const QString stay = "0000501";
    post(stay, {"RB", "", "1", "3000", "", ""});
    at(QDateTime(QDate(2027, 1, 2), QTime(10, 0)));
    post(stay, {"RB", "", "1", "2000", "", ""});
    at(QDateTime(QDate(2027, 1, 3), QTime(10, 0)));
    post(stay, {"PY", "", "1", "1000", "", ""});
    const QString text = statement(stay, 11);
    ASSERT_FALSE(text.isEmpty());
    const QList<QDate> days = daysListed(text);
    QStringList shown;
    for (const QDate& d : days)
        shown << d.toString("MM/dd/yyyy");
    ASSERT_TRUE(days.contains(QDate(2026, 12, 29)) && days.contains(QDate(2027, 1, 2))) << text.toStdString();
    EXPECT_LT(days.indexOf(QDate(2026, 12, 29)), days.indexOf(QDate(2027, 1, 2))) << shown.join(", ").toStdString();
    QList<QDate> sorted = days;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(days, sorted) << shown.join(", ").toStdString() << "\n" << text.toStdString();
}

// A patient's family name of fifty letters and a given name of three words holding Ó and Ñ: the statement's page
// header prints both whole.
TEST_F(PrintsListTheirLinesInTheOrderOfTheirDays, ALongNameWithAccentsIsPrintedWholeOnTheStatementsHeader)
{
    const QString stay = "0000501";
    const QString family = QString::fromUtf8("DE LA CONCEPCIÓN Y MAGDALENO-BRIÑAS SANTIBAÑEZ ROA"); // 50 letters
    ASSERT_EQ(family.size(), 50);
    const QString given = QString::fromUtf8("MARÍA CONCEPCIÓN NIÑA");
    const QString hospNum = scalar("Select HospNum From Patient_Data..tbPatient Where IDNum = '0000501'").toString();
    data_->Execute("Update Patient_Data..tbMaster Set LastName = " + db::Quote(family) +
                   ", FirstName = " + db::Quote(given) + " Where HospNum = " + db::Quote(hospNum));
    ASSERT_EQ(scalar("Select LastName From Patient_Data..tbMaster Where HospNum = " + db::Quote(hospNum)).toString(),
              family)
        << "the patient file does not keep the name";
    for (const int option : {11, 5}) {
        const QString text = statement(stay, option);
        ASSERT_FALSE(text.isEmpty()) << option;
        // The header may wrap the name over two lines beside the stay's numbers: read without them.
        const QString firstPage = text.section('\f', 0, 0);
        QString header = firstPage;
        header.remove(QRegularExpression("Hosp\\. No\\. \\S+ Stay No\\. \\S+|Stay: \\S+"));
        EXPECT_TRUE(header.simplified().contains(family + ", " + given)) << "option " << option << ":\n"
                                                                         << firstPage.toStdString();
    }
}

// The same name on the block summary the hospital that prints its statements to PDF uses ("Print PDF" ticked): the
// summary's header prints it whole.
TEST_F(PrintsListTheirLinesInTheOrderOfTheirDays, ALongNameWithAccentsIsPrintedWholeOnThePdfSummary)
{
    const QTemporaryDir install;
    ASSERT_TRUE(QFile::link(QString(ModTOLV::ReportsFolder).replace('\\', '/'), install.filePath("REPORTS_TRUO")));
    qputenv("AR_APP_PATH", install.path().toUtf8());
    data_->Execute("UPDATE Patient_Data..tbHospitalInfo SET ClientName = 'TRUO'");
    dialogs.Expect("Are you sure you wan tto exit?").Answer(ui::vbYes);
    ASSERT_TRUE(ui::UnloadAllForms());
    modals.On<components::frmLogin>([](components::frmLogin& login) {
        login.txtUserName->clear();
        QTest::keyClicks(login.txtUserName, "ADMIN");
        QTest::keyClicks(login.txtPassword, "admin123");
        login.cmdOK->click();
    });
    ModTOLV::Main();
    qunsetenv("AR_APP_PATH");
    ASSERT_EQ(ModTOLV::ClientCode, "TRUO");
    const QString family = QString::fromUtf8("DE LA CONCEPCIÓN Y MAGDALENO-BRIÑAS SANTIBAÑEZ ROA"); // 50 letters
    const QString given = QString::fromUtf8("MARÍA CONCEPCIÓN NIÑA");
    const QString hospNum = scalar("Select HospNum From Patient_Data..tbPatient Where IDNum = '0000501'").toString();
    data_->Execute("Update Patient_Data..tbMaster Set LastName = " + db::Quote(family) +
                   ", FirstName = " + db::Quote(given) + " Where HospNum = " + db::Quote(hospNum));
    const QString text = statement("0000501", 5, true);
    ASSERT_FALSE(text.isEmpty());
    QString header = text.section('\f', 0, 0);
    header.remove(QRegularExpression("Hosp\\. No\\. \\S+ Stay No\\. \\S+|Stay: \\S+"));
    EXPECT_TRUE(header.simplified().contains(family + ", " + given)) << header.toStdString();
}

// The doctors' summaries "by Day" from the 1st of December to the 15th of January, of in-patients paid in cash, by
// card and by check, a fee of each kind paid on the 3rd of January: each lists December's days before January's.
TEST_F(PrintsListTheirLinesInTheOrderOfTheirDays, TheDoctorsReportsByDayCrossTheYearInOrder)
{
    for (const char* kind : {"CC", "CD", "CH"})
        data_->Execute(QString("Insert Into Billing..tbBillDoctorsFee (TransDate, DoctorID, IDNum, PatientName, "
                               "PatientClass, PaymentType, Amount, Rate, PaidDate, ClearingDays, Remarks) Values "
                               "('01/03/2027 10:00', '1002', '26000109', 'LOPEZ, RITA C', 'I', '%1', 2500, 0, "
                               "'01/04/2027', 0, '')")
                           .arg(kind));
    at(QDateTime(QDate(2027, 1, 16), QTime(9, 0)));
    enum class Tab {
        Cash,
        Card,
        Check
    };
    for (const Tab tab : {Tab::Cash, Tab::Card, Tab::Check}) {
        const char* name = tab == Tab::Cash ? "cash" : tab == Tab::Card ? "card" : "check";
        report::ShowRecorder shows;
        app_tests::Answers answers(app_tests::Answers::Questions::AsEnter);
        modals.On<frmReportViewervbModal>([](frmReportViewervbModal&) {});
        openers::FindCommand("mnuSummary")();
        frmPerDoctorPerOR& w = frmPerDoctorPerOR::Default();
        ASSERT_TRUE(w.IsLoaded());
        for (int i = 0; i <= 5; i += 2) {
            w.dtpReportDate[i]->SetValue(QDate(2026, 12, 1));
            w.dtpReportDate[i + 1]->SetValue(QDate(2027, 1, 15));
        }
        switch (tab) {
        case Tab::Cash:
            w.optInPatient->click();
            w.optGroupDate->click();
            w.cmdView->click();
            break;
        case Tab::Card:
            w.optCardDate->click();
            w.cmdViewCard->click();
            break;
        case Tab::Check:
            w.optCheckDate->click();
            w.cmdCheckView->click();
            break;
        }
        if (w.IsLoaded())
            w.cmdCancel->click();
        ASSERT_FALSE(shows.Records().isEmpty()) << name << ": " << answers.all();
        QTemporaryDir out;
        const QString text = RenderedStatement(shows.Records().last(), out.filePath("byday.pdf"));
        const int december = text.indexOf(QRegularExpression("12/0\\d/2026")), january = text.indexOf("01/03/2027");
        ASSERT_GE(december, 0) << name << "\n" << text.toStdString();
        ASSERT_GE(january, 0) << name << "\n" << text.toStdString();
        EXPECT_LT(december, january) << name << "\n" << text.toStdString();
    }
}

} // namespace
