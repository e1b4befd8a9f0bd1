/*
 * Runs four by-day doctors' reports over a period that crosses the year end and checks the order
 * of their group headers. SetUp adds a December and a January line for each report and installs a
 * handler that copies the headers of every report viewer shown into headers_. The test then drives
 * the window once per report and compares headers_ with the expected days.
 */
#include "DoctorsFixture.h"

#include "doctors/frmPerDoctorPerOR.h"
#include "platform/report/Report.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

using Window = frmPerDoctorPerOR;

// The doctors' reports by day list the days of a period across the year end in the days' order, December before
// January, each day's subtotal under its own date.
class DaysInOrder : public DisbursementTest {
protected:
    QStringList headers_; // the group headers printed, in order

    void SetUp() override
    {
        DisbursementTest::SetUp();
        // Each pair shares a doctor and a kind of payment and differs in its day, so each report
        // has two days to put in order.
        exec({line("2026-12-30", "1001", "26000201", "LOPEZ, ANA", "C", "CC", "1000", "0"),
              line("2027-01-02", "1001", "26000202", "LOPEZ, BEN", "C", "CC", "2000", "0"),
              line("2026-12-30", "1001", "26000203", "LOPEZ, CARL", "I", "CD", "300", "0"),
              line("2027-01-02", "1001", "26000204", "LOPEZ, DINA", "I", "CD", "400", "0"),
              line("2026-12-30", "1001", "26000205", "LOPEZ, EVA", "I", "CH", "500", "0"),
              line("2027-01-02", "1001", "26000206", "LOPEZ, FE", "I", "CH", "600", "0"),
              line("2026-12-30", "1002", "26000207", "LOPEZ, GIL", "A", "CC", "700", "0"),
              line("2027-01-02", "1002", "26000208", "LOPEZ, HUGO", "A", "CC", "800", "0")});
        modals.On<frmReportViewervbModal>([this](frmReportViewervbModal& viewer) {
            headers_.clear();
            for (const report::Line& l : viewer.Report->Fill().body)
                if (l.kind == report::LineKind::GroupHeader) {
                    // Rules and blank cells are skipped and the rest joined by one space, so the
                    // comparison doesn't depend on how a header is split into cells.
                    QStringList parts;
                    for (const report::Cell& c : l.cells)
                        if (!c.style->rule && !c.text.trimmed().isEmpty())
                            parts << c.text.trimmed();
                    headers_ << parts.join(u' ');
                }
        });
    }
};

TEST_F(DaysInOrder, EveryByDayReportListsDecemberBeforeJanuary)
{
    // Sorted as text, "01/02/2027" would come before "12/30/2026"; only an order by the date
    // itself gives this list.
    const QStringList days{"Date: 12/30/2026", "Date: 01/02/2027"};
    const struct {
        const char* name;
        std::function<void(Window&)> choose;
        QPointer<QPushButton> Window::*button;
    } cases[] = {
        {"cash patients",
         [](Window& w) {
             w.optCash->click();
             w.optGroupDate->click();
         },
         &Window::cmdView},
        {"AR patients",
         [](Window& w) {
             w.optAR->click();
             w.optGroupDate->click();
         },
         &Window::cmdView},
        {"card", [](Window& w) { w.optCardDate->click(); }, &Window::cmdViewCard},
        {"check", [](Window& w) { w.optCheckDate->click(); }, &Window::cmdCheckView},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Window& w = open("mnuSummary", QDate(2026, 12, 28), QDate(2027, 1, 5));
        c.choose(w);
        // The check tab words its question differently, and the answer must be queued before the
        // click that raises it.
        if (w.*c.button == w.cmdCheckView)
            dialogs.Expect("Do you want to export the file?").Answer(ui::vbNo);
        else
            dialogs.Expect("Do you wish to export the report?").Answer(ui::vbNo);
        (w.*c.button)->click();
        w.cmdCancel->click();
        EXPECT_EQ(headers_, days);
    }
}

} // namespace
