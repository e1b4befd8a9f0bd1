#include "platform/ui/Form.h"
#include "platform/ui/LeaveCheck.h"
#include "support/UiTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A code box with a check, a second box, a button and a Cancel button that skips the check.
class frmLeaveProbe : public ui::Form, public ui::DefaultInstance<frmLeaveProbe> {
public:
    QPointer<QLineEdit> txtCode;
    QPointer<QLineEdit> txtOther;
    QPointer<QPushButton> cmdSave;
    QPointer<QPushButton> cmdCancel;
    QPointer<QPushButton> cmdBrowse;
    bool accept = true;
    bool browseRequested = false;
    QStringList checks;
    int saved = 0;
    int cancelled = 0;

protected:
    void BuildControls() override
    {
        auto* layout = new QVBoxLayout(this);
        txtCode = new QLineEdit(this);
        txtOther = new QLineEdit(this);
        cmdSave = new QPushButton(QStringLiteral("Save"), this);
        cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
        cmdBrowse = new QPushButton(QStringLiteral("..."), this);
        for (QWidget* w : std::initializer_list<QWidget*>{txtCode, txtOther, cmdSave, cmdCancel, cmdBrowse})
            layout->addWidget(w);
        ui::SetLeaveCheck(txtCode, [this] {
            checks << (browseRequested ? QStringLiteral("browse:") : QString()) + txtCode->text();
            browseRequested = false;
            return accept;
        });
        ui::SetSkipsLeaveCheck(cmdCancel);
        ui::Connect(cmdSave, &QPushButton::clicked, this, [this] { ++saved; });
        ui::Connect(cmdCancel, &QPushButton::clicked, this, [this] { ++cancelled; });
        ui::Connect(cmdBrowse, &QPushButton::clicked, this, [this] { ui::BrowseInto(txtCode, browseRequested); });
    }
};

class LeaveCheckTest : public support::UiTest {
protected:
    void SetUp() override
    {
        w.Show(ui::Modeless);
        support::Activate(&w);
        support::Focus(w.txtCode);
    }
    frmLeaveProbe& w = frmLeaveProbe::Default();
};

TEST_F(LeaveCheckTest, ARefusalKeepsTheFocusAndSwallowsTheClickThatMovedIt)
{
    w.accept = false;
    QTest::keyClicks(w.txtCode, "X1");
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    EXPECT_EQ(w.checks, QStringList{"X1"});
    EXPECT_EQ(w.saved, 0);
    EXPECT_EQ(QApplication::focusWidget(), w.txtCode.data());

    // Tab is refused the same way; once the check accepts, the click goes through.
    QTest::keyClick(w.txtCode, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.txtCode.data());
    w.accept = true;
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    EXPECT_EQ(w.saved, 1);
    EXPECT_EQ(w.checks.size(), 3);
    // The swallowed click left nothing behind: the next click on the button presses it.
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    EXPECT_EQ(w.saved, 2);
}

TEST_F(LeaveCheckTest, CancelAndOtherWindowsCheckNothing)
{
    w.accept = false;
    QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    EXPECT_EQ(w.cancelled, 1);
    EXPECT_TRUE(w.checks.isEmpty());
    support::Focus(w.txtCode);
    w.Unload();
    EXPECT_TRUE(w.checks.isEmpty());
}

TEST_F(LeaveCheckTest, TheBrowseButtonChecksTheBoxWithItsRequestAndMovesOn)
{
    w.txtCode->setText("AB");
    support::Focus(w.txtOther);
    w.checks.clear();
    QTest::mouseClick(w.cmdBrowse, Qt::LeftButton);
    EXPECT_EQ(w.checks, QStringList{"browse:AB"});
    EXPECT_FALSE(w.browseRequested);
    EXPECT_EQ(QApplication::focusWidget(), w.txtOther.data());
}

// Three boxes in a row: the first one's check moves the focus on past the second (as a search that
// fills a list and puts the focus there does); the second refuses whatever it holds.
class frmThreeBoxes : public ui::Form, public ui::DefaultInstance<frmThreeBoxes> {
public:
    QPointer<QLineEdit> txtFirst;
    QPointer<QLineEdit> txtSecond;
    QPointer<QLineEdit> txtThird;
    QStringList checks;

protected:
    void BuildControls() override
    {
        auto* layout = new QVBoxLayout(this);
        txtFirst = new QLineEdit(this);
        txtSecond = new QLineEdit(this);
        txtThird = new QLineEdit(this);
        for (QWidget* w : std::initializer_list<QWidget*>{txtFirst, txtSecond, txtThird})
            layout->addWidget(w);
        ui::SetLeaveCheck(txtFirst, [this] {
            checks << QStringLiteral("first");
            txtThird->setFocus(Qt::OtherFocusReason);
            return true;
        });
        ui::SetLeaveCheck(txtSecond, [this] {
            checks << QStringLiteral("second");
            return false;
        });
    }
};

TEST(LeaveCheckPassingThrough, ABoxTheFocusOnlyPassedThroughWhileAnotherWasCheckedIsNotChecked)
{
    frmThreeBoxes& w = frmThreeBoxes::Default();
    w.Show(ui::Modeless);
    support::Focus(w.txtFirst);
    QTest::keyClick(w.txtFirst, Qt::Key_Tab);
    EXPECT_EQ(w.checks, QStringList{"first"});
    EXPECT_EQ(QApplication::focusWidget(), w.txtThird.data());

    // The user leaving the second box is checked as ever.
    support::Focus(w.txtSecond);
    QTest::keyClick(w.txtSecond, Qt::Key_Tab);
    EXPECT_EQ(w.checks, (QStringList{"first", "second"}));
    EXPECT_EQ(QApplication::focusWidget(), w.txtSecond.data());
}

} // namespace
