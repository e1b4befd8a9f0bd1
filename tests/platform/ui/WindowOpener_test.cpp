#include "platform/ui/WindowOpener.h"
#include "support/UiTest.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// A report window that records the type its load saw.
class frmOpenerProbe : public ui::Form, public ui::DefaultInstance<frmOpenerProbe> {
public:
    QString ReportType;
    QPointer<QLineEdit> txtRemarks;
    QStringList loadsSaw;

protected:
    void BuildControls() override
    {
        auto* layout = new QVBoxLayout(this);
        txtRemarks = new QLineEdit(this);
        layout->addWidget(txtRemarks);
        SetCaption(QStringLiteral("Own Caption"));
    }
    void Form_Load() override { loadsSaw << ReportType; }
};

class WindowOpenerTest : public support::UiTest {
protected:
    frmOpenerProbe& w = frmOpenerProbe::Default();
};

TEST_F(WindowOpenerTest, AnOpenWindowComesForwardWithTheNewTypeUnlessOpenedAfresh)
{
    struct Case {
        const char* name;
        bool afresh;
        QStringList loadsSaw;
        QString remarks;
    };
    const Case cases[] = {
        {"reused", false, {"FIRST"}, "typed"},
        {"afresh", true, {"FIRST", "SECOND"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int adjusted = 0;
        ui::OpenReportWindow<frmOpenerProbe>(w, "FIRST", ui::Modeless);
        w.txtRemarks->setText("typed");
        ui::OpenReportWindow<frmOpenerProbe>(w, "SECOND", {.mode = ui::Modeless, .afresh = c.afresh},
                                             [&](frmOpenerProbe&) { ++adjusted; });
        EXPECT_TRUE(w.Visible());
        EXPECT_EQ(w.ReportType, "SECOND");
        EXPECT_EQ(w.loadsSaw, c.loadsSaw);
        EXPECT_EQ(w.txtRemarks->text(), c.remarks);
        EXPECT_EQ(adjusted, 1);
        w.Unload();
        w.loadsSaw.clear();
    }
}

TEST_F(WindowOpenerTest, AModalWindowIsNotShownOverItselfAndTakesAHandedCaption)
{
    int shown = 0;
    modals.On<frmOpenerProbe>([&](frmOpenerProbe& probe) {
        ++shown;
        EXPECT_EQ(probe.Caption(), "Handed Over");
        // Chosen again while it is open: it comes forward, no second modal show.
        ui::OpenReportWindow<frmOpenerProbe>(probe, "AGAIN", {});
        EXPECT_EQ(probe.ReportType, "AGAIN");
        EXPECT_EQ(probe.Caption(), "Handed Over");
    });
    ui::OpenReportWindow<frmOpenerProbe>(w, "FIRST", {.caption = "Handed Over"});
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(w.loadsSaw, QStringList{"FIRST"});
}

} // namespace
