#include "Fixtures.h"

#include "platform/db/Error.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "platform/report/Error.h"
#include "platform/report/Fill.h"

#include <QPageLayout>
#include <QPageSize>

namespace {

using report::Report;

// A layout listing what its one table's command reads.
QByteArray CommandLayout(const QString& command, const QString& location = "Patient_Data.dbo.tbPatient")
{
    QString xml = R"(<Report name="probe"><Tables><Table name="T" location="%1">%2</Table></Tables>
<Detail><Row><Field x="0" w="2000" source="T.IDNum"/></Row></Detail></Report>)";
    const QString escaped = command.toHtmlEscaped();
    return xml.arg(location.toHtmlEscaped(), command.isEmpty() ? QString() : "<Command>" + escaped + "</Command>")
        .toUtf8();
}

} // namespace

// A layout is a file anyone may edit; its command reads the hospital's data and never changes it, whatever it
// holds: one SELECT or one procedure call, whose writes are undone once its rows are read.
TEST(ReportCommands, ALayoutThatTriesToWriteChangesNothing)
{
    auto server = localserver::LocalServer::OpenInMemory();
    std::shared_ptr<localserver::LocalConnection> db = server->Connect();
    for (const char* stay : {"1", "2", "3"})
        db->Execute(QString("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum) VALUES ('%1', 'H%1')").arg(stay));
    auto stays = [&] { return db->Execute("SELECT count(*) FROM Patient_Data..tbPatient").Fields(0).Value().toInt(); };
    LayoutFolder folder;
    auto fill = [&](const QByteArray& layout) {
        std::shared_ptr<Report> r = Report::Open(folder.Write("probe.rpt", layout));
        r->Tables()[0].LogOnServer("(local)", "Billing", "ADMIN", db);
        return BodyTexts(r->Fill());
    };

    struct Refused {
        const char* name;
        QByteArray layout;
    };
    const Refused refused[] = {
        {"a statement before the select", CommandLayout("DELETE FROM Patient_Data..tbPatient; SELECT 1 AS IDNum")},
        {"a statement after the select", CommandLayout("SELECT IDNum FROM Patient_Data..tbPatient; DELETE FROM "
                                                       "Patient_Data..tbPatient")},
        {"a batch without semicolons", CommandLayout("SELECT 1 AS IDNum DELETE FROM Patient_Data..tbPatient")},
        {"an update", CommandLayout("UPDATE Patient_Data..tbPatient SET HospNum = ''")},
        {"a location that adds a statement", CommandLayout("", "Patient_Data.dbo.tbPatient; DELETE FROM "
                                                               "Patient_Data.dbo.tbPatient")},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.name);
        try {
            fill(c.layout);
            ADD_FAILURE() << "the layout's command ran";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.Description().contains("A report may only read")) << e.Description().toStdString();
        }
        EXPECT_EQ(stays(), 3);
        EXPECT_EQ(db->TransactionLevel(), 0);
    }

    // A procedure the command calls runs, and whatever it wrote is undone once its rows are read.
    EXPECT_EQ(fill(CommandLayout("Billing..sp_TOLV_SaveAllocatedCharges 'I','1','H1','CP','500','ADMIN','C',"
                                 "'HM801','H','','AR','C001','OR1',' 0','C001','',0,0,0,''")),
              QStringList());
    EXPECT_EQ(db->Execute("SELECT count(*) FROM Billing..tbBillDailyBill").Fields(0).Value().toInt(), 0);
    // Reading still reads, inside an open save too, which the report leaves as it found it.
    EXPECT_EQ(fill(CommandLayout("SELECT IDNum FROM Patient_Data..tbPatient ORDER BY IDNum;")),
              (QStringList{"1", "2", "3"}));
    db->BeginTrans();
    db->Execute("DELETE FROM Patient_Data..tbPatient WHERE IDNum = '3'");
    EXPECT_EQ(fill(CommandLayout("")), (QStringList{"1", "2"}));
    db->CommitTrans();
    EXPECT_EQ(stays(), 2);
}

// Lengths beyond any paper and font sizes beyond any font (not-a-number and infinity among them) are refused
// as the layout is read, naming the attribute, before anything is filled or printed.
TEST(ReportLayout, OutOfRangeLengthsAndSizesAreRefusedWhenTheLayoutIsRead)
{
    const QString layout = R"(<Report name="r" size="%1" margins="%2"><Tables><Table name="T" location="x"/></Tables>
<Detail><Row height="%3"><Field x="%4" w="%5" size="%6" source="T.A"/></Row></Detail></Report>)";
    struct Case {
        const char* name;
        QStringList values; // report size, margins, row height, x, w, item size
    };
    const QStringList fine{"9", "720,720,720,720", "240", "0", "2000", "0"};
    auto with = [&](int i, const QString& value) {
        QStringList v = fine;
        v[i] = value;
        return v;
    };
    const Case cases[] = {
        {"report size not a number", with(0, "nan")},
        {"report size infinite", with(0, "inf")},
        {"report size zero", with(0, "0")},
        {"report size huge", with(0, "1e308")},
        {"a margin huge", with(1, "720,720,720,99999")},
        {"a margin negative", with(1, "-1,720,720,720")},
        {"row height huge", with(2, "2147483647")},
        {"row height negative", with(2, "-240")},
        {"row height beyond an int", with(2, "99999999999")},
        {"x negative", with(3, "-5")},
        {"x huge", with(3, "2000000000")},
        {"width zero", with(4, "0")},
        {"width huge", with(4, "40000")},
        {"item size not a number", with(5, "nan")},
        {"item size infinite", with(5, "-inf")},
        {"item size negative", with(5, "-3")},
        {"item size huge", with(5, "100000")},
    };
    auto parse = [&](const QStringList& v) {
        return report::ParseLayout(layout.arg(v[0], v[1], v[2], v[3], v[4], v[5]).toUtf8(), "r.rpt");
    };
    EXPECT_EQ(parse(fine).detail.rows.value(0).height, 240);
    EXPECT_EQ(parse({"400", "0,0,0,31680", "31680", "31680", "31680", "400"}).fontSize, 400);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            parse(c.values);
            ADD_FAILURE() << "the layout was read";
        } catch (const report::Error& e) {
            EXPECT_TRUE(e.Description().startsWith("The report file r.rpt is not valid:")) << e.what();
        }
    }
}

// Heights that add up beyond an int's range (a page header of many tall lines) leave no room on a page: each
// page holds one line of the body, never all of them as a sum that wrapped round would have it.
TEST(ReportPages, LinesWhoseHeightsAddUpBeyondAnIntStillBreakIntoPages)
{
    report::Document doc;
    doc.page = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36));
    report::Line tall;
    tall.height = 1 << 24;
    for (int i = 0; i < 200; ++i)
        doc.pageHeader.append(tall);
    report::Line row;
    row.height = 240;
    for (int i = 0; i < 10; ++i)
        doc.body.append(row);
    const QList<report::PageRange> pages = report::Paginate(doc);
    ASSERT_EQ(pages.size(), 10);
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].first, i);
        EXPECT_EQ(pages[i].count, 1);
    }
}
