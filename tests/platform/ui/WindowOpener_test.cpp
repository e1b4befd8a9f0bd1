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

// A modeless window chosen again comes forward keeping what was typed in it, unless its opener hands it another
// report type (its title and set-up are that type's) or opens it afresh; a window whose set-up stays with its first
// type keeps it under the new one.
TEST_F(WindowOpenerTest, AnOpenWindowComesForwardWithTheNewTypeUnlessOpenedAfresh)
{
    struct Case {
        const char* name;
        const char* second;
        bool afresh;
        bool keepSetUp;
        QStringList loadsSaw;
        QString remarks;
    };
    const Case cases[] = {
        {"the same type", "FIRST", false, false, {"FIRST"}, "typed"},
        {"another type", "SECOND", false, false, {"FIRST", "SECOND"}, ""},
        {"another type, set-up kept", "SECOND", false, true, {"FIRST"}, "typed"},
        {"afresh", "SECOND", true, true, {"FIRST", "SECOND"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int adjusted = 0;
        ui::OpenReportWindow<frmOpenerProbe>(w, "FIRST", ui::Modeless);
        w.txtRemarks->setText("typed");
        ui::OpenReportWindow<frmOpenerProbe>(
            w, c.second, {.mode = ui::Modeless, .afresh = c.afresh, .keepSetUpForAnotherType = c.keepSetUp},
            [&](frmOpenerProbe&) { ++adjusted; });
        EXPECT_TRUE(w.Visible());
        EXPECT_EQ(w.ReportType, c.second);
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
