/*
 * Drives the unpaid-bills window from its menu command through to the report it shows. Scripts for
 * the invoice picker and the code list are registered before the click that opens them, so the
 * click returns with the window already updated. A ShowRecorder holds the layout path, caption and
 * parameters of what was shown, and PrintedText turns those into text that can be searched for
 * patients and amounts.
 */
#include "InvoicingFixture.h"

#include "invoicing/frmInvoiceReprinting.h"
#include "invoicing/frmUnpaidbyInvoice.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

// Statement Of Account > Summary of Unpaid Bills > by Invoice Number, after invoice 00000042 billed C001's
// stays 100 and 101.
class UnpaidByInvoiceTest : public InvoicingTest {
protected:
    // Opens the window through its menu command, then takes the default instance. The visibility
    // check proves that the command showed this same instance.
    frmUnpaidbyInvoice& open()
    {
        openers::FindCommand("mnuUnpaidbyInvoice")();
        frmUnpaidbyInvoice& w = frmUnpaidbyInvoice::Default();
        EXPECT_TRUE(w.isVisible());
        support::Activate(&w);
        return w;
    }
};

TEST_F(UnpaidByInvoiceTest, ThePickedInvoicePrintsWithItsAccount)
{
    GenerateC001();
    ModTOLV::HospitalName = "DEMO GENERAL HOSPITAL";
    report::ShowRecorder shown;
    frmUnpaidbyInvoice& w = open();
    EXPECT_EQ(w.windowTitle(), "Unpaid Bills ");
    EXPECT_TRUE(w.optAll->isChecked());
    EXPECT_FALSE(w.txtInvoice->isEnabled());
    modals.On<frmInvoiceReprinting>([](frmInvoiceReprinting& picker) {
        EXPECT_EQ(picker.ReportType, "UNPAID BILLS");
        SearchInvoicesFor(picker, "C001");
        QTest::keyClick(picker.grdInvoices, Qt::Key_A);
    });
    w.optByInvoice->click();
    EXPECT_TRUE(w.txtInvoice->isEnabled());
    // The account now comes from the picked invoice, so looking up another company is blocked.
    EXPECT_FALSE(w.cmdFind->isEnabled());
    EXPECT_EQ(w.txtAccountNum->text(), "C001");
    EXPECT_EQ(w.txtAccountName->text(), "ACME HEALTH");
    EXPECT_EQ(w.txtInvoice->text(), "00000042");

    w.cmdAccountOK->click();
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(shown.Records().size(), 1);
    const report::ShowRecord& record = shown.Records()[0];
    EXPECT_TRUE(record.layoutPath.endsWith("\\UnpaidBillsInvoice.rpt"));
    EXPECT_EQ(record.caption, "Summary of Unpaid Bills");
    // Order matters here: account code, invoice number, hospital name, address, company name.
    EXPECT_EQ(record.parameters,
              QVariantList({"C001", "00000042", "DEMO GENERAL HOSPITAL", "1 Hospital Road", "ACME HEALTH"}));
    const QString printed = PrintedText(record.layoutPath, record.parameters);
    EXPECT_TRUE(printed.contains("CRUZ, JUAN P")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("DELA PAZ, ANA M"));
    EXPECT_TRUE(printed.contains("13,345.60"));
    // An invoice number that matches nothing must drop the patient, which proves the layout
    // filters on the second parameter.
    EXPECT_FALSE(PrintedText(record.layoutPath, {"C001", "00000099", "", "", ""}).contains("CRUZ"));
}

TEST_F(UnpaidByInvoiceTest, AllAfterAPickedInvoicePrintsEveryInvoiceOfTheAccount)
{
    GenerateC001();
    report::ShowRecorder shown;
    frmUnpaidbyInvoice& w = open();
    modals.On<frmInvoiceReprinting>([](frmInvoiceReprinting& picker) {
        SearchInvoicesFor(picker, "C001");
        QTest::keyClick(picker.grdInvoices, Qt::Key_A);
    });
    w.optByInvoice->click();
    ASSERT_EQ(w.txtInvoice->text(), "00000042");
    w.optAll->click();
    EXPECT_FALSE(w.txtInvoice->isEnabled());
    // The old number has to go: the second parameter is checked empty below, and a leftover
    // 00000042 would limit the report to that invoice.
    EXPECT_EQ(w.txtInvoice->text(), "");
    w.cmdAccountOK->click();
    ASSERT_EQ(shown.Records().size(), 1);
    const report::ShowRecord& record = shown.Records()[0];
    EXPECT_EQ(record.parameters.value(0), "C001");
    EXPECT_EQ(record.parameters.value(1), "");
    EXPECT_TRUE(PrintedText(record.layoutPath, record.parameters).contains("DELA PAZ, ANA M"));
}

TEST_F(UnpaidByInvoiceTest, TheCodeBoxLooksCompaniesUpAndCancelCloses)
{
    report::ShowRecorder shown;
    frmUnpaidbyInvoice& w = open();
    // A marker value: Return in the code box strips the quote, 12'3 becoming 123, but must not
    // touch the name.
    w.txtAccountName->setText("KEPT");
    w.txtAccountNum->setFocus();
    QTest::keyClicks(w.txtAccountNum, "12'3");
    QTest::keyClick(w.txtAccountNum, Qt::Key_Return);
    EXPECT_EQ(w.txtAccountNum->text(), "123");
    EXPECT_EQ(w.txtAccountName->text(), "KEPT");

    // The component's list finds no company for the text and is closed without a choice.
    w.txtAccountNum->setText("nope");
    modals.OnClass("frmCodeList", [](ui::Form& list) { list.Unload(); });
    // Expected after the list closes with no choice; the failed lookup then empties both boxes,
    // KEPT included, and returns focus to the code.
    dialogs.Expect("Account Code does not exist...").WithStyle(ui::vbCritical);
    w.cmdFind->click();
    EXPECT_EQ(w.txtAccountNum->text(), "");
    EXPECT_EQ(w.txtAccountName->text(), "");
    EXPECT_EQ(w.focusWidget(), w.txtAccountNum.data());

    w.cmdAccountCancel->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(shown.Records().isEmpty());
}
