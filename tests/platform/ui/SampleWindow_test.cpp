// A small payment window driven end to end the way window tests drive the program's windows:
// keys typed through filters, scripted messages, and nested modal windows answered by handlers.
#include "platform/ui/Form.h"
#include "support/UiTest.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>

namespace {

// Asks a supervisor's approval; the caller reads Approved.
class frmSupervisor : public ui::Form, public ui::DefaultInstance<frmSupervisor> {
public:
    // Set before Unload and read by frmReason after the modal Show returns, so it has to outlive
    // the unloading.
    bool Approved = false;
    // A QPointer turns null once its widget is destroyed, so these members do not dangle if the
    // controls go first.
    QPointer<QLineEdit> txtPassword;
    QPointer<QPushButton> cmdOK;

protected:
    void BuildControls() override
    {
        auto* layout = new QVBoxLayout(this);
        txtPassword = new QLineEdit(this);
        txtPassword->setEchoMode(QLineEdit::Password);
        cmdOK = new QPushButton(QStringLiteral("OK"), this);
        layout->addWidget(txtPassword);
        layout->addWidget(cmdOK);
        // The password is compared before Unload, while the text box is still there. A wrong or
        // empty one closes the window too, leaving Approved false.
        ui::Connect(cmdOK, &QPushButton::clicked, this, [this] {
            Approved = txtPassword->text() == QStringLiteral("BOSS");
            Unload();
        });
    }
    // Clears the answer of an earlier showing, so that closing the window without OK counts as not
    // approved.
    void Form_Load() override { Approved = false; }
};

// Asks the reason of a back-dated payment; hides itself so that the caller can read it.
class frmReason : public ui::Form, public ui::DefaultInstance<frmReason> {
public:
    // Tells an accepted reason from a window closed in some other way; Reason counts only while
    // this is true.
    bool Valid = false;
    QString Reason;
    QPointer<QLineEdit> txtReason;
    QPointer<QPushButton> cmdOK;

protected:
    void BuildControls() override
    {
        auto* layout = new QVBoxLayout(this);
        txtReason = new QLineEdit(this);
        cmdOK = new QPushButton(QStringLiteral("OK"), this);
        layout->addWidget(txtReason);
        layout->addWidget(cmdOK);
        // Typed lower-case ASCII letters become capitals: 'a' is 97, and 97 - 32 is 65, 'A'. Other
        // codes pass unchanged.
        ui::SetKeyFilter(txtReason, [](int code) { return code >= 'a' && code <= 'z' ? code - 32 : code; });
        ui::Connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
        SetEscCloses(true);
    }
    void Form_Load() override { Valid = false; }

private:
    // Two gates stand before a reason is accepted: text that is not blank, then a supervisor's
    // approval. Either refusal returns with Valid still false and this window open, so the user
    // can try again.
    void cmdOK_Click()
    {
        if (txtReason->text().trimmed().isEmpty()) {
            ui::MsgBox(QStringLiteral("Please enter a reason."), ui::vbExclamation);
            txtReason->setFocus();
            return;
        }
        // The modal Show returns only when the supervisor window has closed, so Approved is
        // settled by the next line.
        frmSupervisor::Default().Show(ui::Modal);
        if (!frmSupervisor::Default().Approved) {
            ui::MsgBox(QStringLiteral("Not approved."), ui::vbCritical);
            return;
        }
        Reason = txtReason->text();
        Valid = true;
        // Reason and Valid are set first, because hiding lets the modal Show in frmPayment return.
        // The window stays loaded until frmPayment unloads it.
        Hide();
    }
};

// The window under test: it checks the date, asks for confirmation, then gets a reason from
// frmReason, which in turn asks frmSupervisor. The status label changes only when the whole chain
// succeeds.
class frmPayment : public ui::Form, public ui::DefaultInstance<frmPayment> {
public:
    QPointer<QLineEdit> txtDate;
    QPointer<QPushButton> cmdPost;
    QPointer<QLabel> lblStatus;

protected:
    void BuildControls() override
    {
        auto* layout = new QVBoxLayout(this);
        txtDate = new QLineEdit(this);
        cmdPost = new QPushButton(QStringLiteral("&Post"), this);
        lblStatus = new QLabel(this);
        layout->addWidget(txtDate);
        layout->addWidget(cmdPost);
        layout->addWidget(lblStatus);
        // Returning 0 swallows the key; 8 is Backspace, let through so that typing can be
        // corrected. The filter judges single characters, so 13/45/2026 still gets in and is left
        // for cmdPost_Click to refuse.
        ui::SetKeyFilter(txtDate,
                         [](int code) { return (code >= '0' && code <= '9') || code == '/' || code == 8 ? code : 0; });
        ui::Connect(cmdPost, &QPushButton::clicked, this, [this] { cmdPost_Click(); });
        SetEnterMovesNext(true);
        SetCaption(QStringLiteral("Payment"));
    }

private:
    void cmdPost_Click()
    {
        // Empty text, a text of another pattern and an impossible date such as 13/45/2026 all give
        // an invalid QDate.
        const QDate date = QDate::fromString(txtDate->text(), QStringLiteral("MM/dd/yyyy"));
        if (!date.isValid()) {
            ui::MsgBox(QStringLiteral("Invalid date!"), ui::vbExclamation);
            // With the whole text selected, the next key typed replaces the refused date.
            txtDate->selectAll();
            return;
        }
        if (ui::MsgBox(QStringLiteral("Post the payment dated %1?").arg(txtDate->text()),
                       ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
            return;
        frmReason& reason = frmReason::Default();
        reason.Show(ui::Modal);
        if (reason.Valid)
            lblStatus->setText(QStringLiteral("Posted: ") + reason.Reason);
        // After an accepted reason the window is merely hidden, so it has to be unloaded here, and
        // only after Reason has been read.
        reason.Unload();
    }
};

class SampleWindowTest : public support::UiTest {
protected:
    frmPayment& f = frmPayment::Default();
    void SetUp() override { f.Show(); }
};

TEST_F(SampleWindowTest, PostsAfterNestedApprovals)
{
    support::Type(f.txtDate, QStringLiteral("13/4x5/2026"));
    EXPECT_EQ(f.txtDate->text(), QStringLiteral("13/45/2026"));
    dialogs.Expect("Invalid date!").WithStyle(ui::vbExclamation);
    support::Click(f.cmdPost);

    f.txtDate->clear();
    support::Type(f.txtDate, QStringLiteral("12/31/2026"));
    support::Press(f.txtDate, Qt::Key_Return);
    EXPECT_TRUE(f.cmdPost->hasFocus()) << "Enter moved on to the button";

    // The whole script is registered before the key press, because the press does not return until
    // the nested modal windows have closed.
    dialogs.Expect("Post the payment dated 12/31/2026?").WithStyle(ui::vbYesNo | ui::vbQuestion).Answer(ui::vbYes);
    dialogs.Expect("Please enter a reason.");
    modals.On<frmReason>([&](frmReason& r) {
        // This click uses up the expected "Please enter a reason."; the one after the typing opens
        // frmSupervisor from inside this handler.
        support::Click(r.cmdOK); // nothing typed yet: refused
        support::Type(r.txtReason, QStringLiteral("late deposit"));
        support::Click(r.cmdOK);
    });
    modals.On<frmSupervisor>([](frmSupervisor& s) {
        support::Type(s.txtPassword, QStringLiteral("BOSS"));
        support::Click(s.cmdOK);
    });
    support::Press(f.cmdPost, Qt::Key_Return);

    EXPECT_EQ(f.lblStatus->text(), QStringLiteral("Posted: LATE DEPOSIT"));
    // One showing each: the refused click left frmReason open and returned before reaching the
    // supervisor.
    EXPECT_EQ(modals.Shown<frmReason>(), 1);
    EXPECT_EQ(modals.Shown<frmSupervisor>(), 1);
    EXPECT_FALSE(frmReason::Default().IsLoaded());
    EXPECT_FALSE(frmSupervisor::Default().IsLoaded());
}

// The handler types a reason but never clicks OK, so the window is closed for it once it returns;
// Valid stays false and nothing is posted.
TEST_F(SampleWindowTest, ModalWindowLeftOpenIsClosedAsByTheUser)
{
    support::Type(f.txtDate, QStringLiteral("01/02/2026"));
    dialogs.Expect("Post the payment dated 01/02/2026?").Answer(ui::vbYes);
    modals.On<frmReason>([](frmReason& r) { support::Type(r.txtReason, QStringLiteral("x")); });
    support::Click(f.cmdPost);
    EXPECT_EQ(f.lblStatus->text(), QString());
    EXPECT_FALSE(frmReason::Default().IsLoaded());
    EXPECT_FALSE(frmReason::Default().Valid);
}

TEST_F(SampleWindowTest, EscInTheModalWindowCancelsIt)
{
    support::Type(f.txtDate, QStringLiteral("01/02/2026"));
    dialogs.Expect("Post the payment dated 01/02/2026?").Answer(ui::vbYes);
    // Esc bypasses cmdOK_Click, so no message about the reason and no supervisor window is
    // scripted.
    modals.On<frmReason>([](frmReason& r) { support::Press(r.txtReason, Qt::Key_Escape); });
    support::Click(f.cmdPost);
    EXPECT_FALSE(frmReason::Default().IsLoaded());
    EXPECT_EQ(f.lblStatus->text(), QString());
}

TEST_F(SampleWindowTest, ModalWindowWithoutHandlerFailsTheTest)
{
    support::Type(f.txtDate, QStringLiteral("01/02/2026"));
    dialogs.Expect("Post the payment dated 01/02/2026?").Answer(ui::vbYes);
    // The macro wants exactly one non-fatal failure containing this text, so the unhandled window
    // must be reported once and closed, not left blocking the click.
    EXPECT_NONFATAL_FAILURE(support::Click(f.cmdPost),
                            "frmReason was shown modally and the test registered no handler for it");
    EXPECT_FALSE(frmReason::Default().IsLoaded());
}

} // namespace
