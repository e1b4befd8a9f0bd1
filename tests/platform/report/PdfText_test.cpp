#include "Fixtures.h"

#include "platform/report/Printing.h"
#include "support/PdfText.h"

// The tests read their prints through support::PdfText in place of starting pdftotext: it gives the text pdftotext
// gives, byte for byte, in both layouts and across pages, and nothing for a file that is no PDF.
TEST(PdfText, ReadsAPrintAsPdftotextDoes)
{
    LayoutFolder folder;
    auto db = std::make_shared<FakeConnection>();
    db::ResultSet many = Rows({"Account", "Name", "Dt", "Amount"}, {});
    for (int i = 0; i < 120; ++i)
        many.rows.append({QString("A"), QString("PATIENT Ñ%1").arg(i), QString("2026-03-01"), 1.25 * i});
    db->Answer("tbPayments", many);
    auto r = report::Report::Open(folder.Write("collections.rpt", kCollectionsLayout));
    r->Tables()[0].LogOnServer("(local)", "Billing", "ADMIN", db);
    r->ParameterFields()[0].SetCurrentValue("ACME");
    ASSERT_GE(r->Pages().size(), 2);
    const QString pdf = folder.Path("out.pdf");
    report::WritePdf(*r, pdf);

    const QString asPrinted = support::PdfText(pdf);
    EXPECT_TRUE(asPrinted.contains("PATIENT Ñ119")) << asPrinted.toStdString();
    EXPECT_EQ(asPrinted, RunProgram("pdftotext", {"-layout", pdf, "-"}));
    EXPECT_EQ(support::PdfText(pdf, support::PdfLayout::Reading), RunProgram("pdftotext", {pdf, "-"}));

    EXPECT_EQ(support::PdfText(folder.Path("missing.pdf")), QString());
    EXPECT_EQ(support::PdfText(folder.Write("no.pdf", "not a PDF")), QString());
}
