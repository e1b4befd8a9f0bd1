/*
 * Drives the consolidated accounting window through its reports and checks what reaches the viewer
 * and the disk. The test seeds one remittance, opens the window from its menu, saves once grouped
 * by tax without an export, then once detailed with an export. A handler on the report viewer
 * copies the file name, parameters and row count out, and the assertions read them after each
 * save.
 */
#include "DoctorsFixture.h"

#include "core/frmReportViewervbModal.h"
#include "doctors/frmAcctConso.h"
#include "platform/components/FileSystemObject.h"
#include "platform/report/Report.h"
#include "platform/ui/DatePicker.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

class ConsolidatedAccounting : public DoctorsTest {};

TEST_F(ConsolidatedAccounting, TheBankCopyOfADaysRemittanceWithItsWorkbookForEveryClient)
{
    ModTOLV::ClientCode = "DEMO";
    // The fee lines and the posting row carry the same document number, I261210CC, which ties the
    // fees to the bank copy remitted on 10 December.
    exec({"UPDATE Billing..tbBillDoctorsFee SET DisbDocNumber = 'I261210CC' WHERE PatientClass = 'I' AND "
          "PaymentType = 'CC'",
          "INSERT INTO Billing..tbTolvDisbPosting (DisbPosting, DocNumber, StartDate, EndDate, CopyType, PatientClass, "
          "Kind, RemittanceDate) VALUES ('I261201261210CC', 'I261210CC', '2026-12-01', '2026-12-10', 3, 'I', 'CC', "
          "'2026-12-10')"});
    QString file;
    QVariantList parameters;
    int rows = 0;
    // The handler runs again for the second save, so it clears its results first; otherwise the
    // second report's values would pile on the first's.
    modals.On<frmReportViewervbModal>([&](frmReportViewervbModal& viewer) {
        EXPECT_EQ(viewer.Caption(), "P. S. Disbursements");
        file = QFileInfo(components::FileSystemObject::LocalPath(viewer.Report->FilePath())).fileName();
        parameters.clear();
        for (report::ParameterField& p : viewer.Report->ParameterFields())
            parameters << p.CurrentValue();
        rows = 0;
        for (const report::Line& line : viewer.Report->Fill().body)
            rows += line.kind == report::LineKind::Detail ? 1 : 0;
    });
    run("mnuConso");
    frmAcctConso& w = frmAcctConso::Default();
    ASSERT_TRUE(w.isVisible());
    // Moving just the first date leaves the period's end as the window proposed it, 12/10/2026 in
    // the parameters below.
    w.dtpReportDate[0]->SetValue(QDate(2026, 12, 1));
    w.chkGroupbyTax->click();
    dialogs.Expect("Do you want to export the file?").Answer(ui::vbNo);
    w.cmdSave->click();
    EXPECT_EQ(file, "rptDoctorsReport_Acctng_Consolidated_WTax.rpt");
    EXPECT_EQ(parameters,
              (QVariantList{"12/10/2026", "DEMO GENERAL HOSPITAL", " - BANK COPY", "12/01/2026", "12/10/2026"}));
    EXPECT_EQ(rows, 2);

    w.optDetailed->click();
    // This second click clears the tax grouping again, so the expected file name loses its tax
    // suffix.
    w.chkGroupbyTax->click();
    const QString path =
        profile_.path() + "\\My Documents\\rptDoctorsReport_Acctng_Consolidated_Details.2026.12.10.09.00.00.xlsx";
    dialogs.Expect("Do you want to export the file?").Answer(ui::vbYes);
    dialogs.Expect("Report was successfully exported to " + path);
    w.cmdSave->click();
    EXPECT_EQ(file, "rptDoctorsReport_Acctng_Consolidated_Details.rpt");
    EXPECT_TRUE(components::FileSystemObject().FileExists(path));
    EXPECT_TRUE(w.isVisible());
}

} // namespace
