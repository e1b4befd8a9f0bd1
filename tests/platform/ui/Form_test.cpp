/*
 * Drives real windows through loading, activation, unloading, modal showing and nesting inside a
 * main window, and checks what each step leaves behind. Small window classes create their controls
 * in BuildControls and record the events they receive, so a test can compare the recorded order
 * with the expected one. Tests reach a window through its Default() instance. Its plain members
 * outlive an unload while its controls do not, which is why the controls are held in QPointers.
 * Errors thrown while a window works are expected as message boxes, announced beforehand through
 * dialogs.Expect.
 */
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MdiForm.h"
#include "support/UiTest.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>

namespace {

// A window that records its events and can be told to refuse closing.
class frmProbe : public ui::Form, public ui::DefaultInstance<frmProbe> {
public:
    QString Remarks; // a property: survives Unload
    QStringList events;
    bool refuseQuery = false;
    bool refuseUnload = false;
    bool failLoad = false;
    int lastUnloadMode = -1;

    // A QPointer turns null by itself when Qt deletes the widget, so a test can tell destroyed
    // controls from live ones without touching freed memory.
    QPointer<QLineEdit> txtFirst;
    QPointer<QLineEdit> txtSecond;
    QPointer<QPushButton> cmdFail;
    ui::ControlArray<QPushButton> cmdOptions;
    int optionClicked = -1;

protected:
    void BuildControls() override
    {
        auto* layout = new QVBoxLayout(this);
        txtFirst = new QLineEdit(this);
        txtSecond = new QLineEdit(this);
        cmdFail = new QPushButton(QStringLiteral("Fail"), this);
        layout->addWidget(txtFirst);
        layout->addWidget(txtSecond);
        layout->addWidget(cmdFail);
        // Indexes start at 1, so the array's LBound is 1, its UBound is 3, and element 2 carries
        // the caption "Option 2".
        for (int i = 1; i <= 3; ++i) {
            auto* b = new QPushButton(QStringLiteral("Option %1").arg(i), this);
            layout->addWidget(b);
            cmdOptions.Add(i, b);
        }
        // One handler serves the three buttons and receives the index given to Add, so a click on
        // the last one stores 3 in optionClicked.
        cmdOptions.Connect(&QPushButton::clicked, this, [this](int index) { optionClicked = index; });
        // The click is recorded before the throw, so a test can tell that the handler ran and that
        // its exception was then turned into a message box.
        ui::Connect(cmdFail, &QPushButton::clicked, this, [this] {
            events << QStringLiteral("click");
            throw std::runtime_error("Invalid object name 'tbNothing'.");
        });
        events << QStringLiteral("build");
    }
    void Form_Load() override
    {
        // Recorded before the possible failure, so a failed load still leaves "load" in the list.
        // BuildControls has already run by now.
        events << QStringLiteral("load");
        if (failLoad)
            throw std::runtime_error("load failed");
    }
    void Form_QueryUnload(bool& cancel, ui::UnloadMode mode) override
    {
        events << QStringLiteral("query");
        lastUnloadMode = mode;
        // cancel is the answer to the caller: true keeps the window loaded.
        cancel = refuseQuery;
    }
    void Form_Unload(bool& cancel) override
    {
        events << QStringLiteral("unload");
        cancel = refuseUnload;
    }
};

class FormTest : public support::UiTest {};

// Counts its activations. The counter is a plain member and keeps its total across an unload,
// which is why the test ends at 3 and not at 1.
class frmActive : public ui::Form, public ui::DefaultInstance<frmActive> {
public:
    int activations = 0;
    QPointer<QPushButton> cmdAsk;

protected:
    void BuildControls() override
    {
        cmdAsk = new QPushButton(QStringLiteral("Ask"), this);
        ui::Connect(cmdAsk, &QPushButton::clicked, this, [] { ui::MsgBox(QStringLiteral("Sure?"), ui::vbYesNo); });
    }
    void Form_Activate() override { ++activations; }
};

TEST_F(FormTest, ActivateRunsWhenTheWindowComesBackFromAnotherWindow)
{
    frmActive& f = frmActive::Default();
    f.Show();
    // Show and Activate together count as one activation, whichever of the two brings it about.
    support::Activate(&f);
    EXPECT_EQ(f.activations, 1);

    // A message box over the window does not count as another window.
    QDialog box(&f);
    // The dialog has the window as its parent, which sets it apart from the separate form shown
    // further down: coming back from it leaves the count at 1.
    box.show();
    support::Activate(&box);
    support::Activate(&f);
    EXPECT_EQ(f.activations, 1);

    frmProbe& other = frmProbe::Default();
    other.Show();
    support::Activate(&other);
    support::Activate(&f);
    EXPECT_EQ(f.activations, 2);

    f.Unload();
    f.Show();
    support::Activate(&f);
    EXPECT_EQ(f.activations, 3) << "a new load activates afresh";
}

TEST_F(FormTest, DefaultInstanceKeepsPropertiesAndRebuildsControls)
{
    frmProbe& f = frmProbe::Default();
    EXPECT_EQ(&f, &frmProbe::Default());
    EXPECT_FALSE(f.IsLoaded());
    EXPECT_TRUE(f.txtFirst.isNull());

    f.Remarks = QStringLiteral("kept");
    f.Load();
    ASSERT_TRUE(f.IsLoaded());
    // A second pointer to the same box watches the widget itself. A null txtFirst alone could also
    // mean that the member had merely been reset.
    QPointer<QLineEdit> first = f.txtFirst;
    f.txtFirst->setText(QStringLiteral("typed"));
    EXPECT_TRUE(f.Unload());
    EXPECT_TRUE(first.isNull()) << "controls are destroyed at Unload";
    EXPECT_TRUE(f.txtFirst.isNull());
    // Index 1 is gone together with its button, so BuildControls can add it again at the next
    // load.
    EXPECT_FALSE(f.cmdOptions.Contains(1));

    f.Load();
    EXPECT_EQ(f.Remarks, QStringLiteral("kept"));
    ASSERT_FALSE(f.txtFirst.isNull());
    EXPECT_EQ(f.txtFirst->text(), QString()) << "a new load starts with new controls";
    // The list is a plain member too and so covers both loads. Each one builds before it loads,
    // and the unload between them asks the query event first.
    EXPECT_EQ(f.events, (QStringList{"build", "load", "query", "unload", "build", "load"}));
    // Unload() called from code reports vbFormCode. The tests below get vbFormControlMenu from
    // close() and vbAppWindows from UnloadAllForms.
    EXPECT_EQ(f.lastUnloadMode, ui::vbFormCode);
}

// A lock window that, refused, unloads itself and shows a fresh copy of itself modally.
class frmLock : public ui::Form, public ui::DefaultInstance<frmLock> {
public:
    QPointer<QPushButton> cmdUnlock;
    // Borrowed from the test, which sets it before the first click and must supply one entry for
    // each click.
    QStringList* passwords = nullptr;
    int shownModally = 0;

protected:
    void BuildControls() override
    {
        cmdUnlock = new QPushButton(QStringLiteral("&Unlock"), this);
        // A wrong password shows the window again from inside the click handler, so the modal
        // shows nest: with wrong, wrong, right the third runs within the second and the second
        // within the first. The button must therefore outlive its own click although Unload has
        // already run. The password is a local copy, so the comparison does not depend on the
        // window's state after Unload.
        ui::Connect(cmdUnlock, &QPushButton::clicked, this, [this] {
            const QString password = passwords->takeFirst();
            Unload();
            if (password != QStringLiteral("right"))
                Show(ui::Modal);
        });
    }
    // Counted at load. In this test each modal show comes from an unloaded window and loads it
    // again, so loads and modal shows agree.
    void Form_Load() override { ++shownModally; }
};

TEST_F(FormTest, ModalWindowCanShowAFreshCopyOfItselfFromItsOwnHandler)
{
    // The program's own modal loop, without the test harness's handlers.
    const ui::ModalRunner harness = ui::InstallModalRunner({});
    QStringList passwords{"wrong", "wrong", "right"};
    frmLock& lock = frmLock::Default();
    lock.passwords = &passwords;
    // The function posts itself again, so it and the locals it refers to must live until the last
    // timer has fired. It runs three times: with 3 and then 2 passwords left it schedules another
    // run before clicking, and with 1 left it just clicks.
    std::function<void()> unlockWhenShown = [&] {
        // The next try is due before this click, which may wait in the fresh window's modal show.
        if (passwords.size() > 1)
            QTimer::singleShot(0, unlockWhenShown);
        // The button is read from the window on each run because each load creates a new one.
        if (lock.IsLoaded() && lock.isVisible() && lock.cmdUnlock)
            lock.cmdUnlock->click();
    };
    // Queued before the modal show, which does not return until the window is gone. The timer
    // fires inside that show's event loop.
    QTimer::singleShot(0, unlockWhenShown);
    lock.Show(ui::Modal);
    // Puts the harness's runner back, so that later modal shows go through it again.
    ui::InstallModalRunner(harness);

    EXPECT_TRUE(passwords.isEmpty());
    EXPECT_EQ(lock.shownModally, 3) << "each refusal showed the window again, modally";
    EXPECT_FALSE(lock.IsLoaded());
}

TEST_F(FormTest, EitherUnloadEventCancels)
{
    frmProbe& f = frmProbe::Default();
    f.Show();
    f.refuseQuery = true;
    EXPECT_FALSE(f.Unload());
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_TRUE(f.isVisible());

    // Now the query agrees and the second event refuses, which shows that each of the two can stop
    // the unload on its own.
    f.refuseQuery = false;
    f.refuseUnload = true;
    EXPECT_FALSE(f.close()) << "the close box goes through the same events";
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_EQ(f.lastUnloadMode, ui::vbFormControlMenu);

    f.refuseUnload = false;
    EXPECT_TRUE(f.close());
    // A plain QWidget would merely be hidden by close(); an accepted close unloads a form.
    EXPECT_FALSE(f.IsLoaded());
}

TEST_F(FormTest, FailedLoadLeavesTheWindowUnloaded)
{
    frmProbe& f = frmProbe::Default();
    f.failLoad = true;
    // The box has to be announced before the call that raises it.
    dialogs.Expect("load failed").WithStyle(ui::vbCritical).WithTitle(QString());
    // Guard takes the exception thrown in Form_Load, reports it as the expected box and returns
    // false, so nothing is thrown past this line.
    EXPECT_FALSE(ui::Guard([&] { f.Show(); }));
    EXPECT_FALSE(f.IsLoaded());
    EXPECT_FALSE(f.isVisible());
    // The controls were built before Form_Load failed. Processing events lets pending deletions
    // run, and after that the box must be gone.
    support::ProcessEvents();
    EXPECT_TRUE(f.txtFirst.isNull());
}

TEST_F(FormTest, ErrorInAnActionIsShownAndTheWindowStays)
{
    frmProbe& f = frmProbe::Default();
    f.Show();
    dialogs.Expect("Invalid object name 'tbNothing'.").WithStyle(ui::vbCritical);
    // The exception leaves the handler during a Qt signal. The connection made by ui::Connect has
    // to stop it there, so that the click returns normally and the window stays loaded.
    support::Click(f.cmdFail);
    EXPECT_TRUE(f.events.contains("click"));
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(dialogs.History().at(0).title, QString()) << "the box shows the application's title";
}

TEST_F(FormTest, ControlArrayReachesElementsByIndex)
{
    frmProbe& f = frmProbe::Default();
    f.Show();
    EXPECT_EQ(f.cmdOptions.Count(), 3);
    EXPECT_EQ(f.cmdOptions.LBound(), 1);
    EXPECT_EQ(f.cmdOptions.UBound(), 3);
    EXPECT_EQ(f.cmdOptions[2]->text(), QStringLiteral("Option 2"));
    EXPECT_EQ(f.cmdOptions.IndexOf(f.cmdOptions[3]), 3);
    // The valid indexes are 1 to 3, so 4 is the first one past the end, and it throws instead of
    // giving a null button.
    EXPECT_THROW(f.cmdOptions[4], std::out_of_range);
    support::Click(f.cmdOptions[3]);
    EXPECT_EQ(f.optionClicked, 3);
}

TEST_F(FormTest, UnloadInsideAnActionDefersDeletionSafely)
{
    // Enter in a text box that unloads its own window: the box must outlive its own key event.
    frmProbe& f = frmProbe::Default();
    f.Show();
    // Unload runs here while the box is still sending its own signal. The window counts as
    // unloaded and is hidden by the time the key press returns, and the box must be gone once
    // events have been processed.
    ui::Connect(f.txtFirst, &QLineEdit::returnPressed, &f, [&f] { f.Unload(); });
    support::Press(f.txtFirst, Qt::Key_Return);
    EXPECT_FALSE(f.IsLoaded());
    EXPECT_FALSE(f.isVisible());
    support::ProcessEvents();
    EXPECT_TRUE(f.txtFirst.isNull());
    // Showing the window again builds a new set of controls, which the earlier deletion must not
    // affect.
    f.Show();
    EXPECT_FALSE(f.txtFirst.isNull());
}

TEST_F(FormTest, UnloadAllAsksEveryWindowAndStopsAtARefusal)
{
    frmProbe& f = frmProbe::Default();
    f.Show();
    f.refuseQuery = true;
    // One refusal is enough to make the whole call return false.
    EXPECT_FALSE(ui::UnloadAllForms());
    EXPECT_EQ(f.lastUnloadMode, ui::vbAppWindows);
    f.refuseQuery = false;
    EXPECT_TRUE(ui::UnloadAllForms());
    EXPECT_TRUE(ui::Form::LoadedForms().isEmpty());
}

TEST_F(FormTest, DestroyDefaultInstancesStartsAfresh)
{
    frmProbe::Default().Remarks = QStringLiteral("old");
    frmProbe::Default().Show();
    // Unload keeps plain members such as Remarks, but this ends the instances themselves.
    // References from earlier Default() calls are invalid afterwards, so the checks below call
    // Default() again.
    ui::DestroyDefaultInstances();
    EXPECT_EQ(frmProbe::Default().Remarks, QString());
    EXPECT_FALSE(frmProbe::Default().IsLoaded());
}

TEST_F(FormTest, ClassNameIsTheWindowClass)
{
    // Both ways of asking give the bare class name, without the unnamed namespace around it.
    EXPECT_EQ(frmProbe::Default().ClassName(), QStringLiteral("frmProbe"));
    EXPECT_EQ(support::ModalHooks::ClassNameOf<frmProbe>(), QStringLiteral("frmProbe"));
}

// The main window and a child that opens inside it.
class frmShell : public ui::MdiForm, public ui::DefaultInstance<frmShell> {
public:
    QPointer<QAction> mnuClose;
    // Shared with the child, which writes to it through a pointer, so that one list shows the
    // order in which the two windows unload.
    QStringList order;

protected:
    void BuildControls() override
    {
        QMenu* file = MenuBar()->addMenu(QStringLiteral("&File"));
        mnuClose = file->addAction(QStringLiteral("&Close"));
        ui::Connect(mnuClose, &QAction::triggered, this, [this] { order << QStringLiteral("close"); });
        StatusBar()->AddPanel(QStringLiteral("Ready"));
        StatusBar()->AddPanel(QString(), 1500);
    }
    void Form_Unload(bool&) override { order << QStringLiteral("shell"); }
};

class frmChild : public ui::Form, public ui::DefaultInstance<frmChild> {
public:
    // Set in the constructor so that it is already known at the first Show, when the form has to
    // open inside the main window.
    frmChild() { SetMdiChild(true); }
    QStringList* order = nullptr;
    int activations = 0;

protected:
    // No member needs to hold the box: the form is its parent and deletes it.
    void BuildControls() override { new QLineEdit(this); }
    void Form_Activate() override { ++activations; }
    void Form_Unload(bool&) override
    {
        // The pointer stays null until a test sets it, and the child can unload without a list.
        if (order)
            *order << QStringLiteral("child");
    }
};

TEST_F(FormTest, MdiChildOpensInsideTheMainWindowAndClosesWithIt)
{
    frmShell& shell = frmShell::Default();
    shell.Show();
    ASSERT_EQ(ui::MdiForm::Current(), &shell);
    // Panels are numbered from 1, so the two that BuildControls adds are 1 and 2, and asking for 3
    // throws.
    EXPECT_EQ(shell.StatusBar()->Panels(1).Text(), QStringLiteral("Ready"));
    shell.StatusBar()->Panels(2).SetText(QStringLiteral("USER1"));
    EXPECT_EQ(shell.StatusBar()->Panels(2).Text(), QStringLiteral("USER1"));
    EXPECT_THROW(shell.StatusBar()->Panels(3), std::out_of_range);

    support::Trigger(shell.mnuClose);
    shell.mnuClose->setEnabled(false);
    // Trigger reports a test failure when the command is disabled, and the macro expects that
    // failure. The handler must not run, so the list still holds a single "close".
    EXPECT_NONFATAL_FAILURE(support::Trigger(shell.mnuClose), "choosing the disabled command");
    EXPECT_EQ(shell.order, QStringList{"close"});

    frmChild& child = frmChild::Default();
    // Points to a member of the shell, so it is valid only as long as that instance exists.
    child.order = &shell.order;
    child.SetCaption(QStringLiteral("Patients"));
    child.Show();
    ASSERT_NE(child.MdiSubWindow(), nullptr);
    EXPECT_EQ(child.MdiSubWindow()->mdiArea(), shell.MdiArea());
    EXPECT_EQ(child.MdiSubWindow()->windowTitle(), QStringLiteral("Patients"));
    EXPECT_EQ(shell.Children(), QList<ui::Form*>{&child});
    // The exact number is left open; what matters is that opening the child activates it.
    EXPECT_GE(child.activations, 1);

    // Closing the sub-window unloads the child but keeps its default instance.
    EXPECT_TRUE(child.MdiSubWindow()->close());
    EXPECT_FALSE(child.IsLoaded());
    EXPECT_EQ(&child, &frmChild::Default());
    support::ProcessEvents();

    child.Show();
    ASSERT_TRUE(child.IsLoaded());
    // Drops "close" and the child's first unload, so that the list holds just what the shell's
    // unload adds.
    shell.order.clear();
    EXPECT_TRUE(shell.Unload());
    // The child is unloaded before the shell's own Form_Unload runs.
    EXPECT_EQ(shell.order, (QStringList{"child", "shell"}));
    EXPECT_FALSE(child.IsLoaded());
    EXPECT_EQ(ui::MdiForm::Current(), nullptr);
    EXPECT_EQ(&child, &frmChild::Default()) << "the child outlives the main window's frame";
}

// A check box and two option buttons laid out across a window far wider than their captions.
class frmRows : public ui::Form, public ui::DefaultInstance<frmRows> {
public:
    QPointer<QCheckBox> chkVat;
    QPointer<QRadioButton> optFirst;
    QPointer<QRadioButton> optSecond;

protected:
    void BuildControls() override
    {
        auto* layout = new QVBoxLayout(this);
        chkVat = new QCheckBox(QStringLiteral("With 12% VAT"), this);
        optFirst = new QRadioButton(QStringLiteral("First"), this);
        optSecond = new QRadioButton(QStringLiteral("Second"), this);
        for (QWidget* w : std::initializer_list<QWidget*>{chkVat, optFirst, optSecond})
            layout->addWidget(w);
        // One option starts out chosen, so a click on the other also has to clear this one. Option
        // buttons with the same parent exclude each other.
        optFirst->setChecked(true);
        resize(420, 120);
    }
};

TEST_F(FormTest, ACheckBoxOrOptionButtonTakesAClickAnywhereOnItsRow)
{
    frmRows& w = frmRows::Default();
    w.Show();
    support::Activate(&w);
    // A point 4 pixels inside the right edge at half height: a row 400 wide and 20 high gives
    // (396, 10).
    const auto farEnd = [](QWidget* row) { return QPoint(row->width() - 4, row->height() / 2); };
    // Guards the premise of the test: in a narrow row the far end could fall on the caption and
    // prove nothing.
    ASSERT_GT(w.chkVat->width(), 300);
    QTest::mouseClick(w.chkVat, Qt::LeftButton, {}, farEnd(w.chkVat));
    EXPECT_TRUE(w.chkVat->isChecked());
    QTest::mouseClick(w.optSecond, Qt::LeftButton, {}, farEnd(w.optSecond));
    EXPECT_TRUE(w.optSecond->isChecked());
    EXPECT_FALSE(w.optFirst->isChecked());
    // Clicking the caption works as before.
    support::Click(w.chkVat);
    EXPECT_FALSE(w.chkVat->isChecked());

    // A test clicks where a user aims, so a caption that another control covers is caught.
    auto* cover = new QLabel(QStringLiteral("cover"), &w);
    // The label is not part of the layout, so it copies the place of the check box. As the newest
    // child it lies above its siblings.
    cover->setGeometry(w.chkVat->geometry());
    cover->show();
    EXPECT_NONFATAL_FAILURE(support::Click(frmRows::Default().chkVat), "lands on");
    EXPECT_FALSE(w.chkVat->isChecked());
}

} // namespace
