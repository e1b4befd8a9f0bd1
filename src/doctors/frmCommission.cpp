/*
 * Runs the doctors' commission for a revenue centre and period, reprints earlier runs and reports
 * unpaid commission, each in its own view of one window. A run is a chain of steps driven by a
 * one-shot use of tmr1: select the transactions, list the fully paid stays, tag and record them
 * under a new number, show the report. The step check boxes are the run's state, since tmr1_Timer
 * reads them to choose the next step. Steps that end early or fail go through backToIdle, which
 * clears them.
 */
#include "doctors/frmCommission.h"

#include "core/ModAR.h"
#include "core/ModCompany.h"
#include "core/ModFunctionsBasic.h"
#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "core/SharedRecordsets.h"
#include "dataclasses/Instances.h"
#include "dataclasses/clsAccountStatus.h"
#include "dataclasses/clsDeleteProcedures.h"
#include "dataclasses/clsInsertProcedures.h"
#include "dataclasses/clsSearchProcedures.h"
#include "dataclasses/clsUpdateProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/lang/Error.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/ProgressBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

namespace commission {

namespace {

// The order is part of the contract: the position is the combo box index, and that index plus 1 is
// the search type sent to the procedures. The second member is the code stored with a run, the
// third the name used in titles.
const RevenueCentre kCentres[] = {{"X-Ray (XR)", "XR", "X-RAY"}, {"Ultrasound (US)", "US", "ULTRASOUND"}};

} // namespace

// Any index other than 1 gives the first centre, so a combo box with no selection, index -1, does
// not read outside the table.
const RevenueCentre& CentreAt(int index)
{
    return kCentres[index == 1 ? 1 : 0];
}

reportoutput::LayoutRun UnpaidRun(int centre, const QDate& start, const QDate& end)
{
    const RevenueCentre& chosen = CentreAt(centre);
    const QString from = DateText(start), to = DateText(end);
    // The values go by position, the first being left null. Centre 1 gives the title ULTRASOUND
    // COMMISSION (UNPAID) REPORT and the code US; the dates are sent both joined for display and
    // one by one.
    return {QStringLiteral("commissionunpaid.rpt"),
            {QVariant(), from + " - " + to, QString::fromLatin1(chosen.department) + " COMMISSION (UNPAID) REPORT",
             QString::fromLatin1(chosen.code), from, to}};
}

// The reverse of CentreAt, from a stored code to its department. Case and outer spaces do not
// matter, so " xr " gives X-RAY; an unknown code gives an empty text.
QString DepartmentOf(const QString& revenueCode)
{
    const QString code = ModCompany::UpperTrim(revenueCode);
    for (const RevenueCentre& centre : kCentres)
        if (code == QLatin1String(centre.code))
            return QString::fromLatin1(centre.department);
    return QString();
}

// Pads to ten digits, 42 becoming 0000000042. The tagged lines, the run's header and the counter
// all receive this same text, and TaggedLinesStatement compares against it, so the width must not
// change in one place alone.
QString NumberText(qint32 number)
{
    return QStringLiteral("%1").arg(number, 10, 10, QLatin1Char('0'));
}

qint32 NextNumber(const QString& storedLastNumber)
{
    // The sum is made as a double so that it cannot wrap around: 0000000041 gives 42, while
    // 2147483647 gives 2147483648, which fails the check below and throws. In tagAndRecord this
    // happens before any line is tagged.
    const double nextNumber = lang::Val(storedLastNumber) + 1;
    if (nextNumber > std::numeric_limits<qint32>::max() || nextNumber < std::numeric_limits<qint32>::min())
        throw lang::Error(lang::Error::Overflow);
    return static_cast<qint32>(nextNumber);
}

QString DateText(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

QString TimeText(const QTime& time)
{
    // Hours 0 and 12 both show as 12: 00:05 gives 12:05 am, 12:00 gives 12:00 pm and 13:07 gives
    // 01:07 pm.
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QLatin1String("am") : QLatin1String("pm"));
}

// Returns one row whose Lines is the sum over both billing tables. A single arg call fills both %1
// markers, so the number is quoted once and used twice.
QString TaggedLinesStatement(const QString& numberText)
{
    return QStringLiteral("Select (Select Count(*) From Billing..tbBillDailyBill Where CommissionNum = %1) + (Select "
                          "Count(*) From Billing..tbBillOPDailyOut Where CommissionNum = %1) as Lines")
        .arg(db::Quote(numberText));
}

QString TaggedElsewhereMessage(const QDate& from, const QDate& to, const QString& department)
{
    return "The " + department.toLower() + " transactions of " + DateText(from) + " to " + DateText(to) +
           " that this run selected were given commission on another workstation since they were selected: none is "
           "left to tag. Nothing was saved: please process the run again if commission is still due.";
}

// With computed false the answer is true and the balance is not consulted. A credit balance counts
// as paid too.
bool FullyPaid(bool computed, lang::Currency balanceWithMedicalFees)
{
    if (!computed)
        return true;
    // Cents, halves away from zero, as the balance is shown.
    const qint64 raw = balanceWithMedicalFees.Raw();
    // Raw counts ten-thousandths, so dividing by 100 leaves cents. A raw 49 becomes 99 / 100 = 0
    // and is paid; a raw 50 becomes 100 / 100 = 1 and is not.
    const qint64 cents = (raw >= 0 ? raw + 50 : raw - 50) / 100;
    return cents <= 0;
}

bool PasswordMatches(const QString& typed)
{
    // Both sides trimmed and upper-cased: the box upper-cases what is typed, and a password stored in lower
    // case must still open the gate.
    const QString stored =
        ModCompany::UpperTrim(settings::GetSetting("OvantaAR", "MAINTENANCE", "COMMISSIONPASSWORD", "PELUKI.NET"));
    // A blank setting keeps the gate shut; without this test an empty box would equal it.
    return !stored.isEmpty() && ModCompany::UpperTrim(typed) == stored;
}

} // namespace commission

namespace {

const QString kNotification = QStringLiteral("Notification");

// The values index the label and page arrays in showView and bound the loops there and in
// eventFilter, so they must run from 0 without gaps and in the order of those arrays.
enum View {
    NewView,
    ReprintView,
    UnpaidView
};

QString rowText(const QDate& from, const QDate& to)
{
    return commission::DateText(from) + " - " + commission::DateText(to);
}

} // namespace

// The constructor and destructor are defined here, where clsAccountStatus is a complete type, as
// destroying accountStatus_ requires.
frmCommission::frmCommission() = default;
frmCommission::~frmCommission() = default;

void frmCommission::BuildControls()
{
    SetCaption(QStringLiteral(" Doctors' Commission"));
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(0);
    auto tabLabel = [&](const char* name, const char* caption) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        label->setObjectName(QString::fromLatin1(name));
        // Without this Qt would not paint the label's background, and the colours showView sets to
        // mark the current tab would not appear.
        label->setAutoFillBackground(true);
        label->setMinimumWidth(100);
        // A QLabel has no clicked signal, so the tabs are worked through eventFilter.
        label->installEventFilter(this);
        tabs->addWidget(label);
        return label;
    };
    lbl1000 = tabLabel("lbl1000", "   New");
    lbl1001 = tabLabel("lbl1001", "   Reprint");
    lbl1002 = tabLabel("lbl1002", "   Unpaid");
    tabs->addStretch();
    layout->addLayout(tabs);

    auto push = [](QWidget* parent, const char* name, const char* caption) {
        auto* button = new QPushButton(QString::fromLatin1(caption), parent);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        return button;
    };
    // A view's revenue centre and date range: the centre on one row, From and to on the next.
    auto criteria = [&](QFrame* parent, QGridLayout* grid, int row, QPointer<QComboBox>& centre,
                        QPointer<ui::DatePicker>& start, QPointer<ui::DatePicker>& end) {
        grid->addWidget(new QLabel(QStringLiteral("Revn. Ctr."), parent), row, 0);
        centre = new QComboBox(parent);
        grid->addWidget(centre, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("From"), parent), row + 1, 0);
        grid->addWidget(new QLabel(QStringLiteral("to"), parent), row + 1, 2);
        // The two members are reached by address, because they are still null until the loop
        // assigns the new pickers to them.
        QPointer<ui::DatePicker>* pickers[] = {&start, &end};
        for (int i = 0; i < 2; ++i) {
            auto* p = new ui::DatePicker(parent);
            p->SetCustomFormat(QStringLiteral("MM/dd/yyyy"));
            *pickers[i] = p;
            // Gives column 1 for the start and column 3 for the end, leaving column 2 to the "to"
            // label.
            grid->addWidget(p, row + 1, 1 + 2 * i);
        }
    };
    // The three pages share one layout and are all created visible; showView later hides all but
    // one.
    auto page = [&](const char* name) {
        auto* frame = new QFrame(this);
        frame->setObjectName(QString::fromLatin1(name));
        frame->setFrameShape(QFrame::StyledPanel);
        layout->addWidget(frame);
        return frame;
    };

    // New
    pic1 = page("pic1");
    auto* run = new QGridLayout(pic1);
    lbl69 = new QLabel(QStringLiteral("Password"), pic1);
    txtPassword = new QLineEdit(pic1);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    ui::NoColumn(txtPassword);
    txtPassword->setEchoMode(QLineEdit::Password);
    run->addWidget(lbl69, 0, 0);
    run->addWidget(txtPassword, 0, 1);
    criteria(pic1, run, 1, Combo1, DTPicker1, DTPicker2);
    run->addWidget(new QLabel(QStringLiteral("Steps:"), pic1), 3, 0);
    const char* const steps[] = {"1. Specify commission revenue center and date range.",
                                 "2. Selecting transactions with commission.",
                                 "3. Loading patients' balances.",
                                 "4. Tagging transactions with commission.",
                                 "5. Updating Commission Database.",
                                 "6. View Commission Report."};
    QPointer<QCheckBox>* checks[] = {&chk1, &chk2, &chk3, &chk4, &chk5, &chk6};
    QPointer<QLabel>* labels[] = {&lbl1, &lbl2, &lbl3, &lbl4, &lbl5, &lbl6};
    for (int i = 0; i < 6; ++i) {
        auto* check = new QCheckBox(pic1);
        check->setObjectName(QStringLiteral("chk%1").arg(i + 1));
        // The ticks are the run's state: only the run sets them.
        check->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Ignoring the mouse is not enough: with focus, the space bar could still toggle a box and
        // send the run to a wrong step.
        check->setFocusPolicy(Qt::NoFocus);
        auto* label = new QLabel(QString::fromLatin1(steps[i]), pic1);
        label->setObjectName(QStringLiteral("lbl%1").arg(i + 1));
        *checks[i] = check;
        *labels[i] = label;
        run->addWidget(check, 4 + i, 0);
        run->addWidget(label, 4 + i, 1, 1, 3);
    }
    pb1 = new ui::ProgressBar(pic1);
    pb1->setObjectName(QStringLiteral("pb1"));
    pb1->hide();
    run->addWidget(pb1, 10, 0, 1, 4);
    ani1 = new QProgressBar(pic1);
    ani1->setObjectName(QStringLiteral("ani1"));
    // A range of 0 to 0 makes Qt show a moving bar without a percentage, fit for a wait whose
    // length is not known.
    ani1->setRange(0, 0);
    ani1->setTextVisible(false);
    ani1->hide();
    run->addWidget(ani1, 11, 0, 1, 4);
    grid1 = new ui::FlexGrid(pic1);
    grid1->setObjectName(QStringLiteral("grid1"));
    // With no fixed columns, column 0 holds data; loadBalances reads the stay from it.
    grid1->SetFixedCols(0);
    run->addWidget(grid1, 12, 0, 1, 4);
    auto* runButtons = new QHBoxLayout;
    cmdExams = push(pic1, "cmdExams", "Exams W/O Commission");
    cmdNext = push(pic1, "cmdNext", "&Process");
    cmdExit = push(pic1, "cmdExit", "&Exit");
    runButtons->addWidget(cmdExams);
    runButtons->addStretch();
    runButtons->addWidget(cmdNext);
    runButtons->addWidget(cmdExit);
    run->addLayout(runButtons, 13, 0, 1, 4);
    tmr1 = new QTimer(this);
    // The short pause between steps returns control to the event loop, so the new tick is painted
    // before the next step blocks the window. The timer is not started here.
    tmr1->setInterval(100);

    // A view's two buttons at the right of its last row, the free space below them.
    auto buttonBar = [](QGridLayout* grid, int row, int span, QPushButton* first, QPushButton* second) {
        grid->addLayout(ui::ButtonRow({first, second}), row, 0, 1, span);
        grid->setRowStretch(row + 1, 1);
    };

    // Reprint
    pic2 = page("pic2");
    auto* reprint = new QGridLayout(pic2);
    reprint->addWidget(new QLabel(QStringLiteral("Control No."), pic2), 0, 0);
    txtControlNum = new QLineEdit(pic2);
    txtControlNum->setObjectName(QStringLiteral("txtControlNum"));
    ui::NoColumn(txtControlNum); // the run reprinted
    reprint->addWidget(txtControlNum, 0, 1);
    QPointer<QLabel>* values[] = {&lblIssueDate, &lblIssueTime, &lblDepartment, &lblDateRange};
    const char* const valueNames[][2] = {{"lblIssueDate", "Issue Date"},
                                         {"lblIssueTime", "Issue Time"},
                                         {"lblDepartment", "Department"},
                                         {"lblDateRange", "Date Range"}};
    for (int i = 0; i < 4; ++i) {
        reprint->addWidget(new QLabel(QString::fromLatin1(valueNames[i][1]), pic2), 1 + i, 0);
        auto* value = new QLabel(pic2);
        value->setObjectName(QString::fromLatin1(valueNames[i][0]));
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        *values[i] = value;
        reprint->addWidget(value, 1 + i, 1, 1, 2);
    }
    cmdPrint = push(pic2, "cmdPrint", "&Find");
    cmdCancel = push(pic2, "cmdCancel", "&Cancel");
    buttonBar(reprint, 5, 3, cmdPrint, cmdCancel);

    // Unpaid
    pic3 = page("pic3");
    auto* unpaid = new QGridLayout(pic3);
    criteria(pic3, unpaid, 0, Combo2, DTPicker3, DTPicker4);
    cmdLook = push(pic3, "cmdLook", "&Find");
    cmdExit2 = push(pic3, "cmdExit2", "&Exit");
    buttonBar(unpaid, 2, 4, cmdLook, cmdExit2);

    ui::SetKeyFilter(txtPassword, [](int key) { return ModAR::UpperCaseKey(key); });
    ui::SetKeyFilter(txtControlNum, [this](int key) {
        // Key 13 is Enter, which does what the Find button does at that moment and is then
        // replaced by 0; other keys pass through the digit filter.
        if (key == 13) {
            ui::Guard([this] { cmdPrint_Click(); });
            return 0;
        }
        return ModCompany::FilterKey(ModCompany::Digits(), key);
    });
    txtPassword->installEventFilter(this);
    txtControlNum->installEventFilter(this);
    ui::Connect(txtPassword, &QLineEdit::textChanged, this, [this] {
        // Checked at each change, so no button is needed to submit the password. After a match the
        // box is hidden, which keeps later typing from disabling Process again.
        const bool open = commission::PasswordMatches(txtPassword->text());
        cmdNext->setEnabled(open);
        if (open) {
            txtPassword->hide();
            lbl69->hide();
        }
    });
    ui::Connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    ui::Connect(cmdExit, &QPushButton::clicked, this, [this] { Unload(); });
    ui::Connect(cmdExit2, &QPushButton::clicked, this, [this] { Unload(); });
    ui::Connect(cmdExams, &QPushButton::clicked, this, [this] { cmdExams_Click(); });
    ui::Connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    ui::Connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    ui::Connect(cmdLook, &QPushButton::clicked, this, [this] { cmdLook_Click(); });
    ui::Connect(tmr1, &QTimer::timeout, this, [this] { tmr1_Timer(); });
    SetSizeTwips(8400, 7200);
}

// Fills both revenue centre lists in table order and sets both date ranges to the month before the
// current one, in full.
void frmCommission::Form_Load()
{
    for (QComboBox* box : {Combo1.data(), Combo2.data()}) {
        for (int i = 0; i < 2; ++i)
            box->addItem(QString::fromLatin1(commission::CentreAt(i).item));
        box->setCurrentIndex(0);
    }
    const QDate today = lang::Date();
    const int month = static_cast<int>(today.month());
    const QString previous = ModFunctionsBasic::PreviousMonthText(month);
    const QString year = ModFunctionsBasic::PreviousMonthYear(month);
    // The MM in the format expects two digits, so the month text has to come zero-padded, as 02
    // and not 2; otherwise the date does not parse and is invalid.
    const QDate first = QDate::fromString(previous + "/01/" + year, QStringLiteral("MM/dd/yyyy"));
    const QString lastDay = ModAR::DaysInMonth(previous.toShort(), static_cast<int>(today.year()));
    const QDate last = QDate::fromString(previous + "/" + lastDay + "/" + year, QStringLiteral("MM/dd/yyyy"));
    for (ui::DatePicker* from : {DTPicker1.data(), DTPicker3.data()})
        from->SetValue(first);
    for (ui::DatePicker* to : {DTPicker2.data(), DTPicker4.data()})
        to->SetValue(last);
    // Process stays disabled until the password matches.
    cmdNext->setEnabled(false);
    showView(NewView);
}

void frmCommission::Form_Activate()
{
    shared::SharedRecordset& search = shared::SearchRecordset();
    // The cursor location is set just while the shared recordset is closed, so one that is open is
    // left as it is.
    if (!search.IsOpen())
        search.SetCursorLocation(db::CursorLocation::Client);
}

void frmCommission::Form_Unload(bool&)
{
    // Stopping the timer keeps a pending step from running against a window that is being
    // unloaded. loadBalances makes a new account object if it is needed again.
    tmr1->stop();
    accountStatus_.reset();
}

bool frmCommission::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const QObject* labels[] = {lbl1000, lbl1001, lbl1002};
        // A left click released on a tab label opens its view. Returning true ends the event here;
        // everything else goes on to the base form.
        for (int view = NewView; view <= UnpaidView; ++view)
            if (watched == labels[view]) {
                ui::Guard([this, view] { showView(view); });
                return true;
            }
    }
    // The selection waits for the next turn of the event loop, because the line edit may still
    // move its cursor while handling the focus or the click that caused it.
    if (event->type() == QEvent::FocusIn && (watched == txtPassword || watched == txtControlNum))
        QTimer::singleShot(0, this, [box = QPointer<QLineEdit>(static_cast<QLineEdit*>(watched))] {
            // The box may have been destroyed before the delayed call runs; the QPointer is then
            // null.
            if (box)
                ModCompany::HighlightText(*box);
        });
    return ui::Form::eventFilter(watched, event);
}

// Shows one page, hides the others and colours the tabs to match. It leaves a running commission
// alone, so the steps go on whichever view is in front.
void frmCommission::showView(int view)
{
    QLabel* labels[] = {lbl1000, lbl1001, lbl1002};
    QFrame* pages[] = {pic1, pic2, pic3};
    for (int i = NewView; i <= UnpaidView; ++i) {
        pages[i]->setVisible(i == view);
        QPalette palette = labels[i]->palette();
        palette.setColor(QPalette::Window, i == view ? QColor(192, 192, 192) : QColor(128, 128, 128));
        palette.setColor(QPalette::WindowText,
                         i == view ? this->palette().color(QPalette::WindowText) : QColor(192, 192, 192));
        labels[i]->setPalette(palette);
    }
    if (view == NewView) {
        // Combo1 is disabled while a run is in progress, and a disabled control cannot take the
        // focus.
        if (Combo1->isEnabled())
            Combo1->setFocus();
    } else if (view == ReprintView) {
        // Entering this view always starts from an empty search, whatever was looked up before.
        resetReprint();
        txtControlNum->setFocus();
    } else if (Combo2->isEnabled()) {
        Combo2->setFocus();
    }
}

void frmCommission::resetReprint()
{
    txtControlNum->setEnabled(true);
    txtControlNum->clear();
    // The caption is also the view's state: cmdPrint_Click and cmdCancel_Click compare it to tell
    // searching from reprinting, so a changed wording must be changed there too.
    cmdPrint->setText(QStringLiteral("&Find"));
    for (QLabel* value : {lblIssueDate.data(), lblIssueTime.data(), lblDepartment.data(), lblDateRange.data()})
        value->clear();
}

// More than decoration: tmr1_Timer reads the check box to decide which step comes next. The
// underline and the blue text just follow it.
void frmCommission::tick(QCheckBox* check, QLabel* label, bool done)
{
    check->setChecked(done);
    QFont font = label->font();
    font.setUnderline(done);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, done ? QColor(0, 0, 128) : this->palette().color(QPalette::WindowText));
    label->setPalette(palette);
}

// Ends a run, whether finished, empty or failed, by clearing the six ticks and unlocking the
// inputs. Process may be enabled without asking for the password, since the run could not have
// started without it.
void frmCommission::backToIdle()
{
    QCheckBox* checks[] = {chk1, chk2, chk3, chk4, chk5, chk6};
    QLabel* labels[] = {lbl1, lbl2, lbl3, lbl4, lbl5, lbl6};
    for (int i = 0; i < 6; ++i)
        tick(checks[i], labels[i], false);
    for (QWidget* input : {static_cast<QWidget*>(DTPicker1.data()), static_cast<QWidget*>(DTPicker2.data()),
                           static_cast<QWidget*>(Combo1.data()), static_cast<QWidget*>(cmdNext.data())})
        input->setEnabled(true);
    // Comes after the enabling above, because a disabled control would not take the focus.
    Combo1->setFocus();
}

void frmCommission::busy(bool on)
{
    ani1->setVisible(on);
    // The step that follows holds the window until the server answers: the bar is laid out and painted
    // now, or nobody would see it.
    if (on) {
        // Showing the bar merely posts a layout request. Sending those requests and repainting at
        // once puts the bar on screen without handling clicks or keys in between, as a full turn
        // of the event loop would.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        ani1->repaint();
    }
}

QDate frmCommission::from() const
{
    return DTPicker1->Value();
}

QDate frmCommission::to() const
{
    return DTPicker2->Value();
}

void frmCommission::cmdNext_Click()
{
    // Equal dates are accepted as a period of one day.
    if (to() < from()) {
        ui::MsgBox(QStringLiteral("Ending date should be later than or equal to starting date."), ui::vbOKOnly,
                   kNotification);
        return;
    }
    tick(chk1, lbl1, true);
    // The later steps read the dates and the centre from these controls again, so they stay locked
    // until backToIdle; a change in mid-run would tag one period and record another.
    for (QWidget* input : {static_cast<QWidget*>(DTPicker1.data()), static_cast<QWidget*>(DTPicker2.data()),
                           static_cast<QWidget*>(Combo1.data()), static_cast<QWidget*>(cmdNext.data())})
        input->setEnabled(false);
    // The first step is started through the timer too, so the tick and the locked inputs are
    // painted before it.
    tmr1->start();
}

void frmCommission::tmr1_Timer()
{
    // Stopped first, since the timer repeats: a step that lasts longer than the interval or opens
    // a message box would otherwise be entered again. Each step that wants a successor starts it
    // anew.
    tmr1->stop();
    // A step that fails on the server leaves the run where the user can start it again.
    ui::Guard([this] {
        try {
            // The ticks are tested from the last step back, so the latest one reached decides. Box
            // 4 is not tested because tagAndRecord ticks 4 and 5 within one step.
            if (chk6->isChecked())
                return;
            if (chk5->isChecked())
                viewReport();
            else if (chk3->isChecked())
                tagAndRecord();
            else if (chk2->isChecked())
                loadBalances();
            else if (chk1->isChecked())
                selectTransactions();
        } catch (...) {
            // A failed step may have left the bars showing and the shared recordset open. Both are
            // put right before the error is passed on to the guard, so that the next attempt
            // starts clean.
            busy(false);
            pb1->hide();
            if (shared::SearchRecordset().IsOpen())
                shared::SearchRecordset().Close();
            backToIdle();
            throw;
        }
    });
}

void frmCommission::selectTransactions()
{
    busy(true);
    // The third argument is the search type, 1 for X-Ray and 2 for Ultrasound; tagAndRecord builds
    // it the same way and must agree.
    shared::SharedRecordset& rows = dataclasses::SearchProcedures().Commission_Covered_By_Date_Range(
        commission::DateText(from()), commission::DateText(to()), static_cast<int>(Combo1->currentIndex() + 1));
    if (!rows.IsOpen() || rows.Eof()) {
        if (rows.IsOpen())
            rows.Close();
        busy(false);
        ui::MsgBox(QStringLiteral("No more transaction to be given commission within the specified date range."),
                   ui::vbOKOnly, kNotification);
        backToIdle();
        return;
    }
    // The rows are handed to the grid before the recordset is closed; loadBalances then works from
    // the grid and not from the recordset.
    grid1->SetDataSource(rows.Rows());
    tick(chk2, lbl2, true);
    rows.Close();
    busy(false);
    tmr1->start();
}

// Works out the balance of each listed stay and stores the paid ones in a table through
// InsertProcedures. The run goes on if at least one was stored.
void frmCommission::loadBalances()
{
    // Row 0 holds the headings, so the data runs from 1 to Rows() - 1: a grid of 6 rows has 5 to
    // process, and the progress bar takes the same range.
    const int last = grid1->Rows() - 1;
    ModAR::InitProgressBar(*pb1, 1, last);
    // The delete comes before the loop, so its inserts do not join those of an earlier run.
    dataclasses::DeleteProcedures().TbTolvReceivableMorvik();
    // Made on first use and kept for later runs, until the form unloads.
    if (!accountStatus_)
        accountStatus_ = std::make_unique<clsAccountStatus>();
    bool added = false;
    for (int row = 1; row <= last; ++row) {
        const QString stay = grid1->TextMatrix(row, 0);
        // The balance tested below is a member that this call fills, so the call has to come first
        // for each stay.
        const bool computed = accountStatus_->ComputeDebitCreditAndBalance(stay);
        if (commission::FullyPaid(computed, accountStatus_->BalanceWithMedicalFees)) {
            dataclasses::InsertProcedures().TbTolvReceivableMorvik(stay);
            added = true;
        }
        pb1->SetValue(row);
    }
    pb1->hide();
    // With no stay paid the run stops here, before a number is drawn.
    if (!added) {
        ui::MsgBox(QStringLiteral("No transaction with commission is fully paid."), ui::vbOKOnly, kNotification);
        backToIdle();
        return;
    }
    tick(chk3, lbl3, true);
    tmr1->start();
}

// The tagging, the run's header and the counter land together or not at all: a run that fails between
// them would leave transactions tagged under a number that no header records and the counter has not
// passed, so the next run would give the same number again.
void frmCommission::tagAndRecord()
{
    busy(true);
    // SaveInTransaction returns just true or false, so these two flags carry the reason out of the
    // lambda for the message shown afterwards.
    bool noCounter = false;
    bool taggedNothing = false;
    qint32 number = CommissionNumber;
    const QString revenue = QString::fromLatin1(commission::CentreAt(Combo1->currentIndex()).code);
    const bool saved = session::SaveInTransaction([&](db::Connection& connection) {
        shared::SharedRecordset& last = dataclasses::SearchProcedures().Commission_Last_Number();
        if (!last.IsOpen() || last.Eof()) {
            if (last.IsOpen())
                last.Close();
            noCounter = true;
            // Leaves the lambda so that the save is given up and saved is false; the message waits
            // until the transaction is over.
            throw session::SaveAbandoned();
        }
        // The text is taken before the shared recordset is closed.
        const QString stored = last.Fields(QStringLiteral("LastCommissionNum")).Text();
        last.Close();
        number = commission::NextNumber(stored);
        const QString numberText = commission::NumberText(number);
        const int searchType = static_cast<int>(Combo1->currentIndex() + 1);
        // Tags the lines with the new number first. As no earlier run has used that number,
        // counting the lines that carry it tells how many this run got.
        dataclasses::UpdateProcedures().Transactions_To_Be_Given_Commission(
            commission::DateText(from()), commission::DateText(to()), numberText, searchType);
        // The stays were listed before this save: a run of the same centre and period on another workstation may
        // have tagged their lines since, and a run that tagged nothing is neither recorded nor numbered.
        db::Recordset lines = connection.Execute(commission::TaggedLinesStatement(numberText));
        // For number 42 this counts the lines tagged 0000000042; none at all means that there is
        // nothing to record, and the save is given up.
        taggedNothing = lines.Eof() || lang::CLng(lines.Fields(QStringLiteral("Lines")).Value()) == 0;
        lines.Close();
        if (taggedNothing)
            throw session::SaveAbandoned();
        tick(chk4, lbl4, true);
        // The clock is read once, so the date and the time stored for the run belong to the same
        // moment even around midnight.
        const QDateTime now = lang::Now();
        dataclasses::InsertProcedures().Commission(numberText, commission::DateText(from()), commission::DateText(to()),
                                                   commission::DateText(now.date()), commission::TimeText(now.time()),
                                                   revenue);
        // The counter takes the same padded text, which NextNumber reads back and raises by one
        // for the next run.
        dataclasses::UpdateProcedures().Commission_Last_Number(numberText);
    });
    busy(false);
    if (!saved) {
        if (shared::SearchRecordset().IsOpen())
            shared::SearchRecordset().Close();
        // Each flag has its own message. If neither is set the save failed for another reason, and
        // nothing further is said here.
        if (noCounter)
            ui::MsgBox(QStringLiteral("The table tbTolvLastCommissionNum has no data."), ui::vbOKOnly, kNotification);
        else if (taggedNothing)
            ui::MsgBox(commission::TaggedElsewhereMessage(from(), to(), commission::DepartmentOf(revenue)),
                       ui::vbOKOnly, kNotification);
        backToIdle();
        return;
    }
    // Set after the save has succeeded, so viewReport does not look up a number that was never
    // stored.
    CommissionNumber = number;
    tick(chk5, lbl5, true);
    tmr1->start();
}

// Prints the run that tagAndRecord has just stored, then frees the form for another one.
void frmCommission::viewReport()
{
    printCommissionReport(commission::NumberText(CommissionNumber));
    tick(chk6, lbl6, true);
    backToIdle();
}

bool frmCommission::lookUp(const QString& controlNumber)
{
    // Cleared first, so a number that is not found leaves blank details and not those of the
    // previous search; cmdPrint_Click relies on this.
    run_ = {};
    shared::SharedRecordset& rs = dataclasses::SearchProcedures().Commission(controlNumber);
    if (!rs.IsOpen() || rs.Eof()) {
        ui::MsgBox(QStringLiteral("Control No. does not exist."), ui::vbOKOnly, kNotification);
        if (rs.IsOpen())
            rs.Close();
        return false;
    }
    // The values are copied into run_ before the recordset is closed, and the report and the
    // labels are later filled from run_.
    run_.dateRange = rowText(rs.Fields(QStringLiteral("StartDate")).Value().toDate(),
                             rs.Fields(QStringLiteral("EndingDate")).Value().toDate());
    run_.issueDate = commission::DateText(rs.Fields(QStringLiteral("Rundate")).Value().toDate());
    run_.issueTime = rs.Fields(QStringLiteral("runtime")).Text();
    run_.department = commission::DepartmentOf(rs.Fields(QStringLiteral("RevenueID")).Text());
    rs.Close();
    return true;
}

void frmCommission::printCommissionReport(const QString& controlNumber)
{
    // The run is read again for each print, so the report does not depend on what an earlier
    // search left in run_.
    lookUp(controlNumber);
    reportoutput::Show(reportoutput::Prepare(ModTOLV::ReportsFolder + "\\commission.rpt",
                                             {QVariant(), run_.issueDate, run_.issueTime, run_.dateRange,
                                              run_.department + " COMMISSION REPORT", controlNumber}),
                       {.caption = QStringLiteral("Commission Report")});
}

// One button with two stages: as Find it looks the number up and shows its details, and as Reprint
// it prints the run that was found.
void frmCommission::cmdPrint_Click()
{
    if (ModCompany::UpperTrim(cmdPrint->text()) != QLatin1String("&FIND")) {
        printCommissionReport(txtControlNum->text());
        return;
    }
    lookUp(txtControlNum->text().trimmed());
    lblIssueDate->setText(run_.issueDate);
    lblIssueTime->setText(run_.issueTime);
    lblDateRange->setText(run_.dateRange);
    lblDepartment->setText(run_.department);
    // A blank date range means the lookup failed, as lookUp has already told the user; the button
    // stays on Find for another try.
    if (ModCompany::IsBlank(run_.dateRange)) {
        txtControlNum->setFocus();
        return;
    }
    cmdPrint->setText(QStringLiteral("&Reprint"));
    // Locks the number, so what is reprinted is the run whose details are on screen.
    txtControlNum->setEnabled(false);
}

// Steps back one stage at a time: from a found run to an empty search, and from there to the New
// view.
void frmCommission::cmdCancel_Click()
{
    if (ModCompany::UpperTrim(cmdPrint->text()) == QLatin1String("&REPRINT"))
        resetReprint();
    else
        showView(NewView);
}

// Uses this view's own centre and dates, Combo2, DTPicker3 and DTPicker4, so a run in progress in
// the New view is not affected.
void frmCommission::cmdLook_Click()
{
    run_.department = QString::fromLatin1(commission::CentreAt(Combo2->currentIndex()).department);
    const reportoutput::LayoutRun unpaid =
        commission::UnpaidRun(Combo2->currentIndex(), DTPicker3->Value(), DTPicker4->Value());
    reportoutput::Show(reportoutput::Prepare(ModTOLV::ReportsFolder + "\\" + unpaid.file, unpaid.values),
                       {.caption = QStringLiteral("Commission (Unpaid) Report")});
}

void frmCommission::cmdExams_Click()
{
    // The parameter list is empty: the centre and the dates chosen in the view do not narrow this
    // report.
    reportoutput::Show(reportoutput::Prepare(ModTOLV::ReportsFolder + "\\examswithoutcommission.rpt", {}),
                       {.caption = QStringLiteral("Exams Without Commission")});
}
