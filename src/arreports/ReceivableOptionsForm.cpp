/*
 * Supplies the shared controls and checks of the receivable option windows. A derived window calls
 * BuildShared, places the account controls and check boxes itself, and ends with AddButtons; its
 * own cmdOk_Click and cmdHelp1_Click answer the buttons. AcceptPeriod passes the pickers' texts
 * through CheckPeriod and writes the accepted dates back, so StartText and EndText are meant to be
 * read after it. ResolveAccount and ShowList work on the one shared search set, and SearchUse
 * closes it when each use ends.
 */
#include "arreports/ReceivableOptionsForm.h"

#include "core/ModAR.h"
#include "core/ModCompany.h"
#include "core/ModFunctionsBasic.h"
#include "core/ModTOLV.h"
#include "core/SharedRecordsets.h"
#include "dataclasses/Instances.h"
#include "dataclasses/clsSearchProcedures.h"
#include "lookup/frmUtilities.h"
#include "platform/lang/Clock.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "statements/CompanyAccountBoxes.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace arreports {

namespace {

// The form's methods further down spell out this same pattern. They have to stay equal, because
// AcceptPeriod parses the dates that CheckPeriod returns.
const QString dateFormat = QStringLiteral("MM/dd/yyyy");

// Puts the year first and pads with zeros, so that comparing the strings compares the days:
// "2023/12/31" sorts before "2024/01/05", while "12/31/2023" would sort after "01/05/2024".
QString dayKey(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

} // namespace

// Returns at the first refusal, with the message set and the picker to focus; an empty message
// means the period passed. With today 05/10/2024, a start of 04/01/2024 and no end pass as
// 04/01/2024 to 05/09/2024, and an end of 04/30/2024 without a start passes as 01/01/1990 to
// 04/30/2024.
PeriodCheck CheckPeriod(const QString& start, const QString& end, const QDate& today)
{
    const QString invalid = QStringLiteral("Invalid date format. You must follow Year 2000 format: mm/dd/yyyy");
    const QDate first = QDate::fromString(start.trimmed(), dateFormat);
    const QDate last = QDate::fromString(end.trimmed(), dateFormat);
    if (first.isValid()) {
        // Today itself is refused, so an accepted start is yesterday at the latest. That is why
        // the default end, yesterday, can never fall before it and needs no comparison.
        if (dayKey(first) >= dayKey(today))
            return {QStringLiteral("Start date cannot be greater than or equal to today's date."),
                    PeriodCheck::Start,
                    {},
                    {}};
        if (!end.trimmed().isEmpty()) {
            if (!last.isValid())
                return {invalid, PeriodCheck::End, {}, {}};
            if (dayKey(last) >= dayKey(today))
                return {QStringLiteral("Ending date cannot be greater than or equal to today's date."),
                        PeriodCheck::End,
                        {},
                        {}};
            // Equal dates pass, which allows a period of a single day.
            if (dayKey(first) > dayKey(last))
                return {
                    QStringLiteral("Start date cannot be greater than the ending date."), PeriodCheck::Start, {}, {}};
        }
    } else if (!start.trimmed().isEmpty()) {
        return {invalid, PeriodCheck::Start, {}, {}};
    }
    // An empty text also fails to parse, so it gets through the branches above without a message;
    // only here are two empty dates told apart from one.
    if (start.trimmed().isEmpty() && end.trimmed().isEmpty())
        return {QStringLiteral("You did not specify the date range."), PeriodCheck::Start, {}, {}};
    PeriodCheck passed;
    passed.start = start.trimmed().isEmpty() ? QStringLiteral("01/01/1990") : start.trimmed();
    passed.end = end.trimmed().isEmpty() ? today.addDays(-1).toString(dateFormat) : end.trimmed();
    return passed;
}

// Closes whatever the shared set holds at that moment, not rows of its own, so two overlapping
// uses would close each other's results. The set is asked for only after HasSearchRecordset
// confirms there is one.
SearchUse::~SearchUse()
{
    if (shared::HasSearchRecordset() && shared::SearchRecordset().IsOpen())
        shared::SearchRecordset().Close();
}

} // namespace arreports

namespace {

// Qt turns an invalid date into an empty string, which is the form in which CheckPeriod expects an
// empty picker.
QString pickerText(const ui::DatePicker* picker)
{
    return picker->Value().toString(QStringLiteral("MM/dd/yyyy"));
}

} // namespace

// Order matters, since each frame is added to the layout as it is made. The account box and its
// help button get no layout inside Frame2, and the two check boxes are not placed at all: the
// derived window has to do both.
QVBoxLayout* ReceivableOptionsForm::BuildShared(const QString& caption, const QString& accountFrame,
                                                const QString& hint)
{
    SetCaption(caption);
    SetEscCloses(true);
    auto* layout = new QVBoxLayout(this);
    Label9 = new QLabel(hint, this);
    Label9->setWordWrap(true);
    layout->addWidget(Label9);

    Frame4 = new QGroupBox(QStringLiteral("Report Type"), this);
    auto* type = new QHBoxLayout(Frame4);
    optSummary = new QRadioButton(QStringLiteral("Summary"), Frame4);
    optDetailed = new QRadioButton(QStringLiteral("Detailed"), Frame4);
    type->addWidget(optSummary);
    type->addWidget(optDetailed);
    type->addStretch(1);
    layout->addWidget(Frame4);

    Frame3 = new QGroupBox(QStringLiteral("Cut-Off Date"), this);
    auto* period = new QGridLayout(Frame3);
    DTPicker1 = new ui::DatePicker(Frame3);
    DTPicker2 = new ui::DatePicker(Frame3);
    const QString keys = ModCompany::Digits() + QStringLiteral("/");
    int row = 0;
    for (ui::DatePicker* picker : {DTPicker1.data(), DTPicker2.data()}) {
        picker->SetFormat(ui::DatePicker::dtpCustom);
        picker->SetCustomFormat(QStringLiteral("MM/dd/yyyy"));
        // The check box lets a date be left out, the case for which CheckPeriod has its defaults.
        picker->SetCheckBox(true);
        ui::SetKeyFilter(picker->Editor(), [keys](int key) { return ModCompany::FilterKey(keys, key); });
        // Without this the form's eventFilter would not see the keys that move between the two
        // dates.
        picker->Editor()->installEventFilter(this);
        period->addWidget(new QLabel(row == 0 ? QStringLiteral("Start") : QStringLiteral("End"), Frame3), row, 0);
        period->addWidget(picker, row++, 1);
    }
    layout->addWidget(Frame3);

    Frame2 = new QGroupBox(accountFrame, this);
    txtFirstCompany = new QLineEdit(Frame2);
    txtFirstCompany->setMaxLength(100);
    cmdHelp1 = new QPushButton(QStringLiteral("..."), Frame2);
    ui::SetKeyFilter(txtFirstCompany, ModAR::UpperCaseKey);
    statements::OnFocusIn(txtFirstCompany, [box = txtFirstCompany] { ModCompany::HighlightText(*box); });
    ui::Connect(cmdHelp1, &QPushButton::clicked, this, [this] { cmdHelp1_Click(); });
    layout->addWidget(Frame2);

    chkProfFee = new QCheckBox(QStringLiteral("Include PF"), this);
    chkPrintAddress = new QCheckBox(QStringLiteral("Print Address"), this);
    return layout;
}

void ReceivableOptionsForm::AddButtons(QVBoxLayout* layout)
{
    auto* buttons = new QHBoxLayout;
    cmdOk = new QPushButton(QStringLiteral("&OK"), this);
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);
    // The lambda calls the virtual method, so the click reaches the derived window's cmdOk_Click.
    ui::Connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    ui::Connect(cmdExit, &QPushButton::clicked, this, [this] { Unload(); });
}

// Presets the whole previous month: in March 2024 it is 02/01/2024 to 02/29/2024. The day count is
// taken with the current year even in January, which does no harm because December has 31 days in
// any year.
void ReceivableOptionsForm::Form_Load()
{
    const int month = static_cast<int>(lang::Date().month());
    const QString previous = ModFunctionsBasic::PreviousMonthText(month);
    const QString year = ModFunctionsBasic::PreviousMonthYear(month);
    const QString last = ModAR::DaysInMonth(static_cast<int>(previous.toInt()), static_cast<int>(lang::Date().year()));
    DTPicker1->SetValue(QDate::fromString(previous + QStringLiteral("/01/") + year, QStringLiteral("MM/dd/yyyy")));
    DTPicker2->SetValue(QDate::fromString(previous + u'/' + last + u'/' + year, QStringLiteral("MM/dd/yyyy")));
}

void ReceivableOptionsForm::Form_Activate()
{
    shared::SharedRecordset& search = shared::SearchRecordset();
    // The cursor location is set only on a closed set; one that is still open is left as it is.
    if (!search.IsOpen())
        search.SetCursorLocation(db::CursorLocation::Client);
}

bool ReceivableOptionsForm::eventFilter(QObject* watched, QEvent* event)
{
    // Enter or Down moves from the start to the end; Enter, Down or Up from the end back to the start.
    if (event->type() == QEvent::KeyPress && DTPicker1 && DTPicker2) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Returning true keeps the key from the editor, which would otherwise act on it as well as
        // losing the focus. Up in the start date is not caught here and goes on to the base class.
        if (watched == DTPicker1->Editor() && (enter || key == Qt::Key_Down)) {
            DTPicker2->Editor()->setFocus();
            return true;
        }
        if (watched == DTPicker2->Editor() && (enter || key == Qt::Key_Down || key == Qt::Key_Up)) {
            DTPicker1->Editor()->setFocus();
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void ReceivableOptionsForm::Notify(const QString& message, QWidget* focus)
{
    ui::MsgBox(message, ui::vbOKOnly, QStringLiteral("Notification"));
    // The focus moves after the message box has been answered, so the user lands in the field to
    // correct.
    if (focus)
        focus->setFocus();
}

bool ReceivableOptionsForm::AcceptPeriod()
{
    const arreports::PeriodCheck check =
        arreports::CheckPeriod(pickerText(DTPicker1), pickerText(DTPicker2), lang::Date());
    if (!check.message.isEmpty()) {
        Notify(check.message, check.focus == arreports::PeriodCheck::End ? DTPicker2->Editor() : DTPicker1->Editor());
        return false;
    }
    // Ticks the picker before setting its date, since one left empty is to show the default. After
    // an empty start, StartText therefore gives "01/01/1990".
    DTPicker1->SetChecked(true);
    DTPicker1->SetValue(QDate::fromString(check.start, QStringLiteral("MM/dd/yyyy")));
    DTPicker2->SetChecked(true);
    DTPicker2->SetValue(QDate::fromString(check.end, QStringLiteral("MM/dd/yyyy")));
    return true;
}

QString ReceivableOptionsForm::StartText() const
{
    return pickerText(DTPicker1);
}

QString ReceivableOptionsForm::EndText() const
{
    return pickerText(DTPicker2);
}

std::optional<QString> ReceivableOptionsForm::ResolveAccount()
{
    const QString typed = txtFirstCompany->text();
    if (typed.isEmpty()) {
        Notify(QStringLiteral("You must specify the account code."), txtFirstCompany);
        return std::nullopt;
    }
    for (int mode : {2, 1}) {
        // Declared before the search and inside the loop, so the set is closed between the two
        // attempts, when a search throws, and after the account number has been copied into the
        // result.
        arreports::SearchUse use;
        shared::SharedRecordset& rows = dataclasses::SearchProcedures().Accounts(typed, mode);
        if (rows.IsOpen() && !rows.Eof())
            return ModCompany::UpperTrim(rows.Fields(QStringLiteral("AccountNum")).Value().toString());
    }
    Notify(QStringLiteral("Account code does not exist."), txtFirstCompany);
    return std::nullopt;
}

// Takes charge of a set the caller has already searched. True means that the list was shown, not
// that something was chosen from it.
bool ReceivableOptionsForm::ShowList(shared::SharedRecordset& rows, int listCode, QLineEdit* target,
                                     const QString& emptyMessage)
{
    std::optional<arreports::SearchUse> use(std::in_place);
    if (!rows.IsOpen() || rows.Eof()) {
        use.reset();
        Notify(emptyMessage);
        return false;
    }
    frmUtilities& list = frmUtilities::Default();
    list.SetDataSource(rows.Rows());
    // The set is closed after the list has taken the rows but before it opens, so the shared set
    // is not held while the user chooses. The optional makes this early close possible and still
    // covers an exception before it.
    use.reset();
    ModTOLV::UtilityListCode = listCode;
    list.TargetBox = target;
    list.Show(ui::Modal);
    return true;
}
