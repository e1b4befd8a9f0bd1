/*
 * Drives the quarterly withholding tax report from its menu item, with the clock, the message
 * boxes and the modal windows scripted through the fixture. Handlers and expected messages are set
 * up before run(), since the windows open and close inside it. What the quarter form leaves behind
 * shows in whether the report viewer opens and in the parameters it gets.
 */
#include "DoctorsFixture.h"

#include "core/frmReportViewervbModal.h"
#include "doctors/frmSelectQuarter.h"
#include "platform/report/Report.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

class Form2307 : public DoctorsTest {};

TEST_F(Form2307, WithoutTheLayoutTheMessageNamesThePathAndNoWindowOpens)
{
    QTemporaryDir empty;
    ModTOLV::ReportsFolder = empty.path();
    dialogs
        .Expect("Cannot load Quarterly Withholding Tax Report because the file '" + empty.path() +
                "\\WTaxQuarter.rpt' does not exists. Please contact EDP.")
        .WithStyle(ui::vbCritical);
    run("mnuForm2307");
    EXPECT_EQ(modals.Shown<frmSelectQuarter>(), 0);
}

TEST_F(Form2307, OKPrintsTheChosenQuarterWithTheGroupTree)
{
    // The form presets the last finished quarter: 15 February 2027 lies in a first quarter, so the
    // year steps back to 2026 and index 3, the fourth quarter, is checked.
    clock.Set(QDateTime(QDate(2027, 2, 15), QTime(9, 0)));
    modals.On<frmSelectQuarter>([this](frmSelectQuarter& d) {
        EXPECT_FALSE(d.Valid);
        EXPECT_EQ(d.txtYear->text(), "2026");
        EXPECT_TRUE(d.optQuarter[3]->isChecked());
        EXPECT_TRUE(d.cmdOption[1]->hasFocus());
        d.txtYear->setFocus();
        d.txtYear->setText("20X4");
        // The message is expected before the focus moves, because leaving the year box is what
        // checks it; the refusal puts the focus back.
        dialogs.Expect("20X4 is not a valid year.").WithStyle(ui::vbExclamation);
        d.optQuarter[3]->setFocus();
        EXPECT_TRUE(d.txtYear->hasFocus());
        // Blanks are dropped and two digits completed: this arrives as 2026 in the parameters
        // below, and index 3 as quarter 4.
        d.txtYear->setText(" 26 ");
        d.cmdOption[0]->click();
    });
    QVariantList parameters;
    modals.On<frmReportViewervbModal>([&](frmReportViewervbModal& viewer) {
        EXPECT_EQ(viewer.Caption(), "Quarterly Withholding Tax Report");
        EXPECT_TRUE(viewer.ShowGroupTree);
        for (report::ParameterField& p : viewer.Report->ParameterFields())
            parameters << p.CurrentValue();
        viewer.Report->Fill();
    });
    run("mnuForm2307");
    EXPECT_EQ(parameters, (QVariantList{2026, 4, "DEMO GENERAL HOSPITAL", "1 Main St."}));
}

TEST_F(Form2307, CancelAndTheCloseBoxPrintNothing)
{
    clock.Set(QDateTime(QDate(2025, 5, 15), QTime(9, 0)));
    modals.On<frmSelectQuarter>([](frmSelectQuarter& d) {
        EXPECT_EQ(d.txtYear->text(), "2025");
        EXPECT_TRUE(d.optQuarter[0]->isChecked());
        d.cmdOption[0]->click();
    });
    modals.On<frmReportViewervbModal>([](frmReportViewervbModal&) {});
    run("mnuForm2307");
    // The count runs on over the showings of this test, so its staying at 1 below proves that no
    // further viewer opened.
    EXPECT_EQ(modals.Shown<frmReportViewervbModal>(), 1);
    // The next showing closed by its close box is no OK of the last one.
    modals.On<frmSelectQuarter>([](frmSelectQuarter& d) { d.close(); });
    run("mnuForm2307");
    EXPECT_EQ(modals.Shown<frmReportViewervbModal>(), 1);
    modals.On<frmSelectQuarter>([](frmSelectQuarter& d) { d.cmdOption[1]->click(); });
    run("mnuForm2307");
    EXPECT_EQ(modals.Shown<frmReportViewervbModal>(), 1);
}

} // namespace
