#include "Fixtures.h"

#include "support/PinnedClock.h"
#include "support/ScriptedDialogs.h"

#include "platform/report/Error.h"
#include "platform/report/Exports.h"
#include "platform/report/Printing.h"
#include "support/PdfText.h"

#include <QDirIterator>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <zlib.h>

namespace {

using report::Report;

std::shared_ptr<Report> Collections(LayoutFolder& folder, std::shared_ptr<FakeConnection> db)
{
    db->Answer("tbPayments", CollectionRows());
    auto r = Report::Open(folder.Write("collections.rpt", kCollectionsLayout));
    r->Tables()[0].LogOnServer("(local)", "Billing", "ADMIN", db);
    r->HeaderText1 = "ST. JUDE GENERAL HOSPITAL";
    r->HeaderText2 = "12 Rizal Avenue, Quezon City";
    r->ParameterFields()[0].SetCurrentValue("ACME");
    return r;
}

QString Unzip(const QString& archive, const QString& member)
{
    return RunProgram("unzip", {"-p", archive, member});
}

TEST(ReportExport, ExcelWorkbookHoldsHeaderRowsAndTotalsWithNumbersKept)
{
    LayoutFolder folder;
    auto r = Collections(folder, std::make_shared<FakeConnection>());
    r->ExportOptions().DestinationType = report::DestinationDiskFile;
    r->ExportOptions().FormatType = report::FormatExcel;
    r->ExportOptions().DiskFileName = folder.Path("out.xlsx");
    r->Export();

    const QString strings = Unzip(folder.Path("out.xlsx"), "xl/sharedStrings.xml");
    const QString sheet = Unzip(folder.Path("out.xlsx"), "xl/worksheets/sheet1.xml");
    for (const char* text :
         {"ST. JUDE GENERAL HOSPITAL", "Patient", "Account: A", "CRUZ, JUAN", "Subtotal", "Grand Total"})
        EXPECT_TRUE(strings.contains(text)) << text;
    // Amounts stay numbers: the grand total and a running total are numeric cells.
    EXPECT_TRUE(sheet.contains("<v>1400.2</v>")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("<v>1299.9</v>"));
    // Three header lines (the rule takes no row), then nine body lines: the grand total is on row 12.
    EXPECT_TRUE(sheet.contains("<row r=\"12\"")) << sheet.toStdString();
    EXPECT_FALSE(sheet.contains("<row r=\"13\""));
}

// A sheet keeps what each cell's value is, not only its text: a day and time as a date with its time, numbers and
// totals as numbers, a code of digits as the text it is, and an empty value as no cell.
TEST(ReportExport, ExcelKeepsDatesWithTheirTimeNumbersAndTextsAsTheyAre)
{
    LayoutFolder folder;
    auto db = std::make_shared<FakeConnection>();
    db->Answer("tbCharges", Rows({"Code", "Day", "Amount"},
                                 {{QString("00123"), QDateTime(QDate(2026, 3, 2), QTime(14, 30)), 0.1},
                                  {QString("00456"), QVariant(), 0.2},
                                  {QString("00789"), QDateTime(QDate(2026, 3, 3), QTime(0, 0)), QVariant()}}));
    auto r = Report::Open(folder.Write("charges.rpt", R"(<?xml version="1.0" encoding="UTF-8"?>
<Report name="charges" size="9">
  <Tables><Table name="C" location="Billing.dbo.tbCharges"><Command>SELECT * FROM {Location}</Command></Table></Tables>
  <Detail><Row>
    <Field x="0" w="1500" source="C.Code"/>
    <Field x="1500" w="1500" source="C.Day" format="mm/dd/yyyy hh:nn"/>
    <Field x="3000" w="1500" align="right" source="C.Amount" format="#,##0.00"/>
  </Row></Detail>
  <ReportFooter><Row>
    <Total x="0" w="1500" source="C.Code" function="count"/>
    <Total x="3000" w="1500" align="right" source="C.Amount" format="#,##0.00"/>
  </Row></ReportFooter>
</Report>)"));
    r->Tables()[0].LogOnServer("(local)", "Billing", "ADMIN", db);
    r->ExportOptions().DestinationType = report::DestinationDiskFile;
    r->ExportOptions().FormatType = report::FormatExcel;
    r->ExportOptions().DiskFileName = folder.Path("charges.xlsx");
    r->Export();

    const QString strings = Unzip(folder.Path("charges.xlsx"), "xl/sharedStrings.xml");
    const QString sheet = Unzip(folder.Path("charges.xlsx"), "xl/worksheets/sheet1.xml");
    for (const char* code : {"00123", "00456", "00789"})
        EXPECT_TRUE(strings.contains(code)) << code;
    const auto cell = [&](const QString& at) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("<c r=\"%1\"[^>]*>(.*?)</c>").arg(at)).match(sheet);
        return m.hasMatch() ? m.captured(1) : QStringLiteral("(none)");
    };
    struct Case {
        const char* at;
        const char* value;
    };
    for (const Case& c : {Case{"B1", "<v>46083.6041666"}, Case{"B3", "<v>46084</v>"}, Case{"C1", "<v>0.1</v>"},
                          Case{"C2", "<v>0.2</v>"}, Case{"A4", "<v>3</v>"}, Case{"C4", "<v>0.3</v>"}})
        EXPECT_TRUE(cell(c.at).startsWith(c.value)) << c.at << ": " << cell(c.at).toStdString();
    EXPECT_EQ(cell("B2"), "(none)"); // no day
    EXPECT_EQ(cell("C3"), "(none)"); // no amount
}

TEST(ReportExport, RichTextAndPlainTextCarryTheSameLines)
{
    LayoutFolder folder;
    auto r = Collections(folder, std::make_shared<FakeConnection>());
    r->ExportOptions().DestinationType = report::DestinationDiskFile;
    r->ExportOptions().FormatType = report::FormatRichText;
    r->ExportOptions().DiskFileName = folder.Path("out.rtf");
    r->Export();
    QFile rtf(folder.Path("out.rtf"));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    const QByteArray text = rtf.readAll();
    EXPECT_TRUE(text.startsWith("{\\rtf1"));
    EXPECT_TRUE(text.contains("{\\fs18 CRUZ, JUAN}"));
    EXPECT_TRUE(text.contains("\\tqr\\tx8000")); // amounts right-aligned on the column's right edge
    EXPECT_TRUE(text.contains("{\\fs18\\b  Grand Total}") || text.contains("{\\fs18\\b Grand Total}"));

    r->ExportOptions().FormatType = report::FormatPlainText;
    r->ExportOptions().DiskFileName = folder.Path("out.txt");
    r->Export();
    QFile txt(folder.Path("out.txt"));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    const QString all = QString::fromUtf8(txt.readAll());
    const QStringList lines = all.split('\n');
    SCOPED_TRACE(all.toStdString());
    // Twelve characters to the inch: a column at 6000 twips starts at character 50.
    EXPECT_EQ(lines[2].toStdString(), "Patient                                                     Amount");
    EXPECT_TRUE(lines.contains("CRUZ, JUAN               03/02/2026                       1,234.50     1,234.50"));
    EXPECT_TRUE(lines.contains("                         Grand Total                      1,400.20            4"));
}

TEST(ReportExport, UnknownFormatsAndMissingNamesAreRefused)
{
    LayoutFolder folder;
    auto r = Collections(folder, std::make_shared<FakeConnection>());
    r->ExportOptions().DestinationType = report::DestinationDiskFile;
    r->ExportOptions().FormatType = 31;
    r->ExportOptions().DiskFileName = folder.Path("x.pdf");
    EXPECT_THROW(r->Export(), report::Error);
    r->ExportOptions().FormatType = report::FormatExcel;
    r->ExportOptions().DiskFileName = "";
    EXPECT_THROW(r->Export(), report::Error);
    r->ExportOptions().DiskFileName = folder.Path("no/such/folder/x.rtf");
    r->ExportOptions().FormatType = report::FormatRichText;
    EXPECT_THROW(r->Export(), report::Error);
}

TEST(ReportRender, PdfPagesCarryHeadersRowsTotalsAndPageNumbers)
{
    LayoutFolder folder;
    auto r = Collections(folder, std::make_shared<FakeConnection>());
    report::WritePdf(*r, folder.Path("out.pdf"));
    const QString text = support::PdfText(folder.Path("out.pdf"));
    for (const char* expected :
         {"ST. JUDE GENERAL HOSPITAL", "12 Rizal Avenue, Quezon City", "Account: A", "CRUZ, JUAN", "03/02/2026",
          "1,234.50", "Subtotal", "1,299.90", "Grand Total", "1,400.20", "Page 1 of 1"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
}

// A report of several pages is a PDF of as many pages, each the page it numbers, above and below its rows.
TEST(ReportRender, EveryPageOfALongReportIsAPageOfThePdf)
{
    LayoutFolder folder;
    auto db = std::make_shared<FakeConnection>();
    db::ResultSet many = Rows({"Account", "Name", "Dt", "Amount"}, {});
    for (int i = 0; i < 150; ++i)
        many.rows.append({QString("A"), QString("PATIENT %1").arg(i, 3, 10, QChar('0')), QString("2026-03-01"), 1.0});
    db->Answer("tbPayments", many);
    QString layout = kCollectionsLayout;
    layout.replace("<PageHeader>", R"(<PageHeader><Row><Field x="0" w="3000" source="#PageNofM"/></Row>)");
    auto r = Report::Open(folder.Write("numbered.rpt", layout.toUtf8()));
    r->Tables()[0].LogOnServer("(local)", "Billing", "ADMIN", db);
    r->ParameterFields()[0].SetCurrentValue("ACME");
    const qsizetype pages = r->Pages().size();
    ASSERT_GE(pages, 3);
    report::WritePdf(*r, folder.Path("out.pdf"));
    QStringList texts = support::PdfText(folder.Path("out.pdf")).split(QChar('\f'));
    if (!texts.isEmpty() && texts.last().trimmed().isEmpty())
        texts.removeLast(); // after the last page's form feed
    ASSERT_EQ(texts.size(), pages);
    for (qsizetype page = 0; page < pages; ++page) {
        EXPECT_EQ(texts[page].count(QString("Page %1 of %2").arg(page + 1).arg(pages)), 2) << page;
        EXPECT_TRUE(texts[page].contains("PATIENT")) << page;
    }
}

// The words of a PDF with their boxes in points, line by line from the left.
struct PdfWord {
    QString text;
    double xMin, yMin, xMax, yMax;
};
QList<PdfWord> PdfWords(const QString& pdf)
{
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    for (const QRegularExpressionMatch& m : word.globalMatch(RunProgram("pdftotext", {"-bbox", pdf, "-"})))
        words.append({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                      m.captured(4).toDouble()});
    std::stable_sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        return a.yMin + 1 < b.yMin || (std::abs(a.yMin - b.yMin) <= 1 && a.xMin < b.xMin);
    });
    return words;
}

// A text printed again on a later line or page (its glyphs shaped once and reused) stands exactly where the
// same text stands the first time, one line height lower, whether set from the left, centred or from the right,
// plain or bold; texts printed once stay as they were.
TEST(ReportRender, TextsPrintedAgainStandWhereTheFirstOneStands)
{
    LayoutFolder folder;
    auto db = std::make_shared<FakeConnection>();
    QList<QList<QVariant>> rows;
    for (int i = 0; i < 4; ++i)
        rows.append({QString("CENTRAL SUPPLY"), QString("Vía Ñ"), 1234.5, QString("L%1").arg(i)});
    db->Answer("tbLines", Rows({"Dept", "Name", "Amount", "Ref"}, rows));
    auto r = Report::Open(folder.Write("lines.rpt", R"(<?xml version="1.0" encoding="UTF-8"?>
<Report name="lines" size="9">
  <Tables><Table name="L" location="Billing.dbo.tbLines"/></Tables>
  <Detail>
    <Row>
      <Field x="0" w="2500" source="L.Dept"/>
      <Field x="2500" w="2000" align="center" bold="true" source="L.Name"/>
      <Field x="4500" w="2000" align="right" source="L.Amount" format="#,##0.00"/>
      <Field x="8000" w="1000" source="L.Ref"/>
    </Row>
  </Detail>
</Report>
)"));
    r->Tables()[0].LogOnServer("(local)", "Billing", "ADMIN", db);
    report::WritePdf(*r, folder.Path("out.pdf"));
    const QList<PdfWord> words = PdfWords(folder.Path("out.pdf"));
    ASSERT_EQ(words.size(), 4 * 6) << RunProgram("pdftotext", {"-bbox", folder.Path("out.pdf"), "-"}).toStdString();
    const double lineHeight = words[6].yMin - words[0].yMin;
    EXPECT_GT(lineHeight, 5);
    for (int line = 1; line < 4; ++line)
        for (int w = 0; w < 6; ++w) {
            const PdfWord& first = words[w];
            const PdfWord& again = words[line * 6 + w];
            EXPECT_EQ(again.text, w == 5 ? QString("L%1").arg(line) : first.text);
            EXPECT_NEAR(again.xMin, first.xMin, 0.01) << again.text.toStdString();
            EXPECT_NEAR(again.xMax, first.xMax, 0.01) << again.text.toStdString();
            EXPECT_NEAR(again.yMin, first.yMin + line * lineHeight, 0.01) << again.text.toStdString();
            EXPECT_NEAR(again.yMax, first.yMax + line * lineHeight, 0.01) << again.text.toStdString();
        }
}

// The first two bytes zlib writes for a stream asking for its default level, when nothing is being printed.
QByteArray DefaultLevelHeader()
{
    z_stream stream{};
    EXPECT_EQ(deflateInit(&stream, Z_DEFAULT_COMPRESSION), Z_OK);
    QByteArray in(1000, 'x'), out(2000, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(in.data());
    stream.avail_in = uInt(in.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    deflateEnd(&stream);
    return out.left(2);
}

// A PDF's pages are compressed at zlib's fastest level (the header of each stream says so: 78 01); any
// other compression asking for the default level, before and after, gets it (78 9C).
TEST(ReportRender, PdfPagesAreCompressedFastAndNothingElseIs)
{
    EXPECT_EQ(DefaultLevelHeader().toHex(), "789c");
    LayoutFolder folder;
    auto r = Collections(folder, std::make_shared<FakeConnection>());
    report::WritePdf(*r, folder.Path("out.pdf"));
    QFile file(folder.Path("out.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    int compressed = 0;
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
        // Past the word, a compressed stream begins with zlib's header (78, then the level); the writer
        // leaves some small streams as they are.
        if ((at > 0 && pdf[at - 1] == 'd') || pdf[at + 7] != '\x78')
            continue;
        ++compressed;
        EXPECT_EQ(pdf.mid(at + 7, 2).toHex(), "7801") << "stream at " << at;
    }
    EXPECT_GE(compressed, 2); // the page and the embedded font at least
    EXPECT_EQ(DefaultLevelHeader().toHex(), "789c");
}

TEST(ReportPrint, WithoutAPrinterThePagesGoToAPdfAndTheUserIsTold)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this workstation has a printer";
    LayoutFolder folder;
    auto db = std::make_shared<FakeConnection>();
    auto r = Collections(folder, db);
    QTemporaryDir out;
    report::SetPrintFolder(out.path());
    support::PinnedClock clock(QDateTime(QDate(2026, 3, 4), QTime(14, 5, 9)));
    const QString pdf = out.filePath("collections 2026-03-04 14.05.09.pdf");
    support::ScriptedDialogs dialogs;
    dialogs.Expect("No printer is set up on this workstation. The report was saved to " + pdf)
        .WithStyle(ui::vbInformation);
    r->PrintOut(false);
    report::SetPrintFolder(QString());
    EXPECT_TRUE(support::PdfText(pdf, support::PdfLayout::Reading).contains("Grand Total"));
    // The file holds the pages filled for the printer: the data was read once.
    int reads = 0;
    for (const db::LogEntry& entry : db->Log().Entries())
        reads += entry.text.contains("tbPayments", Qt::CaseInsensitive);
    EXPECT_EQ(reads, 1);
}

// A cell's text is cut at its box (with a margin of 20 twips) only when it runs over; one that fits is
// whole, set from the box's left edge, on a line that a text running over does not disturb.
TEST(ReportRender, ATextRunningOverItsBoxIsCutAndOneThatFitsIsWhole)
{
    report::Document doc;
    doc.fontFamily = QStringLiteral("DejaVu Sans");
    doc.page = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    report::Line line;
    line.height = report::LineHeightFor(10);
    const auto cell = [](int x, int width, const QString& text, Qt::Alignment align) {
        report::Cell c;
        c.x = x;
        c.width = width;
        c.text = text;
        c.style = report::CellStyle::Shared({.align = align, .size = 10});
        return c;
    };
    line.cells = {cell(1440, 1440, "WWWWWWWWWWWWWWWWWWWWWWWW", Qt::AlignLeft), cell(4320, 1440, "12.50", Qt::AlignLeft),
                  cell(7200, 1440, "9,999.00", Qt::AlignRight), cell(10080, 1440, "TOTAL", Qt::AlignHCenter)};
    doc.body = {line};
    const QImage page = report::PageImage(doc, report::Paginate(doc), 0, 144); // 10 twips a pixel
    // The columns (in pixels) where a row of the line holds ink.
    const auto inked = [&](int fromTwips, int toTwips) {
        QList<int> columns;
        for (int x = fromTwips / 10; x < toTwips / 10; ++x)
            for (int y = 0; y < line.height / 10 + 2; ++y)
                if (qGray(page.pixel(x, y)) < 128) {
                    columns.append(x);
                    break;
                }
        return columns;
    };
    const QList<int> overflow = inked(1440, 4320);
    ASSERT_FALSE(overflow.isEmpty());
    EXPECT_GE(overflow.last(), 2880 / 10 - 8) << "the long text fills its box";
    EXPECT_LE(overflow.last(), (2880 + 20) / 10) << "and is cut there";
    const QList<int> amount = inked(4320 - 100, 5760);
    ASSERT_FALSE(amount.isEmpty());
    EXPECT_LE(amount.first(), 4320 / 10 + 2) << "set from the box's left edge";
    EXPECT_LT(amount.last(), 5760 / 10);
    const QList<int> right = inked(7200, 8640 + 100);
    ASSERT_FALSE(right.isEmpty());
    EXPECT_GE(right.last(), 8640 / 10 - 3) << "set against the box's right edge";
    EXPECT_LE(right.last(), 8640 / 10);
    const QList<int> centred = inked(10080, 11520);
    ASSERT_FALSE(centred.isEmpty());
    EXPECT_NEAR(centred.first() - 10080 / 10, 11520 / 10 - 1 - centred.last(), 3) << "as far from either edge";
}

} // namespace
