#include "accounts/frmARRegistration.h"
#include "allocation/frmBatchAllocation.h"
#include "app/StartedProgram.h"
#include "arreports/frmAging.h"
#include "core/Session.h"
#include "core/frmTransferPassword.h"
#include "lookup/frmKelvane.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FlexGrid.h"
#include "reportwindows/frmReportDate.h"
#include "reportwindows/frmReportPeriod.h"
#include "support/PinnedClock.h"
#include "support/db/PrintedReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// A visit taken up with its opening balance of 2,500.00 through the registration window, for a person the hospital
// never had: the window writes his name to the master record, his address to the second record and the stay's
// receivable header, and no visit record. Every reader of the stay names him all the same.
class OpeningBalanceStaysNamed : public app_tests::StartedProgram {
protected:
    void SetUp() override
    {
        StartedProgram::SetUp();
        server_->SetClock(moment_);
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
    }

    // Registers the visit through the window, as a clerk types it, and answers its stay number.
    QString registerVisit()
    {
        frmMain::Default().Item("mnuManualPostingNew")->trigger();
        frmARRegistration& w = frmARRegistration::Default();
        EXPECT_TRUE(w.IsLoaded());
        support::Activate(&w);
        support::Type(w.txtPatientName[1], "ROMEO");
        support::Type(w.txtPatientName[2], "LUNA");
        dialogs
            .Expect("The last name ' DIMAGIBA ' may not be spelled correctly. Select the 'Yes' botton if correct or "
                    "'No' botton if not...")
            .Answer(ui::vbYes);
        modals.On<frmKelvane>([](frmKelvane& f) {
            f.HospNumber.clear();
            f.Hide();
        });
        support::Type(w.txtPatientName[0], "DIMAGIBA");
        support::Press(w.txtPatientName[0], Qt::Key_Return);
        support::Activate(&w);
        support::Type(w.txtAddress[0], "12 MABINI ST.");
        support::Type(w.txtAddress[1], "SAN ISIDRO");
        support::Click(w.cmdPersonal);
        w.dtpAdmDate->SetValue(QDate(2026, 12, 1));
        w.dtpDcrDate->SetValue(QDate(2026, 12, 5));
        support::Type(w.txtAmount, "2500");
        dialogs.Expect("Data successfully saved!");
        support::Click(w.cmdOptions[0]);
        EXPECT_FALSE(w.IsLoaded());
        return scalar("SELECT IDNum FROM Billing..tbTolvMaster WHERE HospNum = (SELECT HospNum FROM "
                      "Patient_Data..tbMaster WHERE LastName = 'DIMAGIBA')")
            .toString();
    }

    static QString lastPrint(const report::ShowRecorder& shows)
    {
        return shows.Records().isEmpty() ? QString() : support::PrintedReportText(shows.Records().last().report);
    }

    // The lines of a print that hold `text`.
    static QStringList linesWith(const QString& print, const QString& text)
    {
        QStringList lines;
        for (const QString& line : print.split('\n'))
            if (line.contains(text))
                lines << line;
        return lines;
    }

    const support::PinnedClock clock_{QDateTime(QDate(2026, 12, 10), QTime(9, 0))};
    const QDateTime moment_{QDate(2026, 12, 10), QTime(9, 0)};
};

TEST_F(OpeningBalanceStaysNamed, EveryReaderOfTheStayNamesItsPatientAndAddress)
{
    const QString stay = registerVisit();
    ASSERT_FALSE(stay.isEmpty());
    // The registration writes the visit's record now; a stay an earlier release registered has none, and every
    // reader names it all the same.
    ASSERT_EQ(scalar("SELECT count(*) FROM Patient_Data..tbOutPatient WHERE IDNum = '" + stay + "'").toInt(), 1);
    session::Connection().Execute("DELETE FROM Patient_Data..tbOutPatient WHERE IDNum = '" + stay + "'");

    // The detailed aging with the doctors' fees, in its new format with the address, of the stays received from
    // December 1 to 10.
    {
        report::ShowRecorder shows;
        modals.On<frmAging>([](frmAging& w) {
            w.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
            w.dtpPeriod[1]->SetValue(QDate(2026, 12, 10));
            support::Click(w.chkWithPF);
            support::Click(w.optOptions[0]);
        });
        openers::FindCommand("mnuAgingDetailed(1)")();
        const QString print = lastPrint(shows);
        const QStringList lines = linesWith(print, stay);
        ASSERT_EQ(lines.size(), 1) << print.toStdString();
        EXPECT_TRUE(lines[0].contains("DIMAGIBA, ROMEO LUNA")) << lines[0].toStdString();
        EXPECT_TRUE(lines[0].contains("2,500.00")) << lines[0].toStdString();
        EXPECT_EQ(linesWith(print, "12 MABINI ST. SAN ISIDRO").size(), 1) << print.toStdString();
    }

    // Batch allocation of a transmittal that billed the stay lists it under its patient.
    data_->Execute("UPDATE Billing..tbTolvLedger SET InvoiceNum = 'T7001' WHERE IDNum = '" + stay + "'");
    data_->Execute("INSERT INTO Billing..tbTolvInvoiceMaster (InvoiceNum, AccountNum, InvoiceDate) SELECT 'T7001', "
                   "AccountNum, '2026-12-06' FROM Billing..tbTolvMaster WHERE IDNum = '" +
                   stay + "'");
    QString listed;
    modals.On<frmBatchAllocation>([&](frmBatchAllocation& w) {
        w.txtInvoiceNumber->setText("T7001");
        w.cmdLoad->click();
        for (int r = 1; r < w.grdPatient->Rows(); ++r)
            if (w.grdPatient->GetText(r, 1) == stay)
                listed = w.grdPatient->GetText(r, 2);
        w.Unload();
    });
    frmMain::Default().Item("mnuBatchPayment")->trigger();
    EXPECT_EQ(listed, "DIMAGIBA, ROMEO LUNA");

    // The recompute of the visits as of December 10 records what the stay owes.
    modals.On<frmReportDate>([&](frmReportDate& w) {
        w.dtpReportDate->SetValue(QDate(2026, 12, 10));
        dialogs.Expect("AR Out Patient was successfully recomputed").WithStyle(ui::vbInformation);
        support::Click(w.cmdOptions[0]);
    });
    modals.On<frmTransferPassword>([](frmTransferPassword& gate) {
        support::Type(gate.txtPassword, "qubrat");
        support::Click(gate.cmdOption[0]);
    });
    frmTransferPassword::Default().FormType = "Recompute AR - Out Patient";
    frmTransferPassword::Default().Show(ui::Modal);
    EXPECT_EQ(scalar("SELECT Balance FROM Billing..tbTolvCloseBalance WHERE IDNum = '" + stay + "'").toDouble(),
              2500.0);

    // The discharges proof list of December 5 lists the stay under its patient.
    ModTOLV::ClientCode = "KRV";
    const QTemporaryDir profile;
    qputenv("USERPROFILE", profile.path().toUtf8());
    {
        report::ShowRecorder shows;
        openers::FindCommand("mnuProoflist")();
        frmReportPeriod& w = frmReportPeriod::Default();
        w.dtpPeriod[0]->SetValue(QDate(2026, 12, 5));
        w.dtpPeriod[1]->SetValue(QDate(2026, 12, 5));
        dialogs.Expect("Do you want to directly print the detailed receivable discharges?").Answer(ui::vbNo);
        dialogs.Expect("Do you want to export the file?").Answer(ui::vbNo);
        support::Click(w.cmdOK);
        w.Unload();
        const QStringList lines = linesWith(lastPrint(shows), stay);
        ASSERT_EQ(lines.size(), 1) << lastPrint(shows).toStdString();
        EXPECT_TRUE(lines[0].contains("DIMAGIBA, ROMEO")) << lines[0].toStdString();
        EXPECT_TRUE(lines[0].contains("2,500.00")) << lines[0].toStdString();
    }
    qunsetenv("USERPROFILE");
}

} // namespace
