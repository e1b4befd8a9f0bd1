/*
 * Edits, saves and prints the collection notices of one stay. Loading the window proposes a notice
 * from the stay's reminder dates. Choosing an option sets NoticeKind, arranges the rows and reads
 * the stored notice of that kind through ReadNotice, which takes the column names from the kind's
 * own loader. The boxes then hold the working copy: CurrentNotice gathers them for both the update
 * and the report. loaded_ keeps the record as it was read, so SaveNotice can tell whether the
 * stored one has changed since; it must be refreshed with every read and every successful save.
 */
#include "notes/frmReminderLetter.h"

#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "notes/PromisoryRules.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/Twips.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kInvalidAmount = QStringLiteral("Invalid amount entered.");
const QString kWarning = QStringLiteral("Warning!");

// What each option prints and reads.
struct Option {
    // Text of the radio button at the same index.
    const char* caption;
    // Code under which the notice is stored and read back; it becomes NoticeKind.
    const char* kind;
    // Chooses the loader and the report. It is finer than the kind code, which two options may
    // share.
    notes::NoticePrint print;
};
// The position here is the index of the radio button, so the order must match the indexes used in
// optReminderOption_Click and cmdOptions_Click. Third and Final share kind "3": both read and
// write the same stored notice and differ in what is printed.
const Option kOptions[6] = {{"First Collection Notice", "1", notes::NoticePrint::First},
                            {"Second Collection Notice", "2", notes::NoticePrint::Second},
                            {"Third Collection Notice", "3", notes::NoticePrint::Third},
                            {"Demand Letter", "4", notes::NoticePrint::Demand},
                            {"Final Notice", "3", notes::NoticePrint::Final},
                            {"Reminder Letter", "5", notes::NoticePrint::Reminder}};

// Null and blank values give an invalid QDate, so the conversion is tried only on a value that
// holds some text.
QDate dateOf(const QVariant& value)
{
    return value.isNull() || lang::CStr(value).trimmed().isEmpty() ? QDate() : lang::CDate(value).date();
}

QString grouped(const QVariant& value)
{
    return lang::GroupedAmount(value);
}

// A typed amount that the notice can keep: numeric and within the range of money.
bool isAmount(const QString& text)
{
    return lang::IsNumeric(text) && lang::IsAmountInRange(text);
}

// Payee and address lines: capitals, and a backtick for every apostrophe.
void cleanOnLeaving(QLineEdit* box, bool upper)
{
    // The check always returns true: it tidies the text and never holds the clerk in the box. With
    // upper set, o'brien becomes O`BRIEN; without it, only the apostrophe changes.
    ui::SetLeaveCheck(box, [box, upper] {
        QString text = box->text();
        text.replace(QLatin1Char('\''), QLatin1Char('`'));
        box->setText(upper ? text.toUpper() : text);
        return true;
    });
}

} // namespace

// Creates the controls and hooks up their checks; no stay data is read here. Form_Load fills the
// boxes afterwards and relies on all ten doctor boxes and all six options being in their arrays.
void frmReminderLetter::BuildControls()
{
    SetCaption(QStringLiteral("Collection Notice"));
    // The rows of the last load went with its controls.
    settlementRows_.clear();
    interestRows_.clear();
    auto* layout = new QVBoxLayout(this);
    lblTitle = new QLabel(QStringLiteral("Collection Notice"), this);
    QFont title = lblTitle->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.4);
    lblTitle->setFont(title);
    lblSTitle = new QLabel(QStringLiteral("Collection Notice"), this);
    lblSTitle->hide(); // the title's shadow
    layout->addWidget(lblTitle);

    auto* info = new QGroupBox(QStringLiteral("Patient Information"), this);
    auto* infoGrid = new QGridLayout(info);
    // Adds a caption and an empty value label on one grid row and returns the value label, which
    // Form_Load fills.
    auto value = [&](const QString& caption, const QString& name, int row) {
        infoGrid->addWidget(new QLabel(caption, info), row, 0);
        auto* label = new QLabel(info);
        label->setObjectName(name);
        infoGrid->addWidget(label, row, 1);
        return label;
    };
    lblAdmissionNum = value(QStringLiteral("Adm. No."), QStringLiteral("lblAdmissionNum"), 0);
    lblPatientName = value(QStringLiteral("Name"), QStringLiteral("lblPatientName"), 1);
    lblConfinement = value(QStringLiteral("Confinement"), QStringLiteral("lblConfinement"), 2);
    layout->addWidget(info);

    fraOptions = new QGroupBox(QStringLiteral("Report Options"), this);
    auto* options = new QGridLayout(fraOptions);
    for (int i = 0; i < 6; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(kOptions[i].caption), fraOptions);
        option->setObjectName(QStringLiteral("optReminderOption_%1").arg(i));
        optReminderOption.Add(i, option);
        options->addWidget(option, i / 2, i % 2);
        // Qt emits clicked for a user's click but not for setChecked, so code that selects an
        // option must also call optReminderOption_Click itself, as Form_Load does.
        ui::Connect(option, &QRadioButton::clicked, this, [this, i] { optReminderOption_Click(i); });
    }
    layout->addWidget(fraOptions);

    fraPayee = new QGroupBox(QStringLiteral("Payee Information"), this);
    auto* payee = new QGridLayout(fraPayee);
    auto box = [](QWidget* parent, const QString& name) {
        auto* b = new QLineEdit(parent);
        b->setObjectName(name);
        return b;
    };
    txtPayeeName = box(fraPayee, QStringLiteral("txtPayeeName"));
    txtAddress1 = box(fraPayee, QStringLiteral("txtAddress1"));
    txtAddress2 = box(fraPayee, QStringLiteral("txtAddress2"));
    ui::FitToColumn(txtPayeeName, QStringLiteral("Billing..tbTolvNotice.PayeeName"), 160);
    ui::FitToColumn(txtAddress1, QStringLiteral("Billing..tbTolvNotice.Address1"), 200);
    ui::FitToColumn(txtAddress2, QStringLiteral("Billing..tbTolvNotice.Address2"), 200);
    payee->addWidget(new QLabel(QStringLiteral("Name"), fraPayee), 0, 0);
    payee->addWidget(txtPayeeName, 0, 1);
    payee->addWidget(new QLabel(QStringLiteral("Address 1"), fraPayee), 1, 0);
    payee->addWidget(txtAddress1, 1, 1);
    payee->addWidget(new QLabel(QStringLiteral("Address 2"), fraPayee), 2, 0);
    payee->addWidget(txtAddress2, 2, 1);
    layout->addWidget(fraPayee);

    fraNotice = new QGroupBox(QStringLiteral("Notice Information"), this);
    auto* notice = new QVBoxLayout(fraNotice);
    // Puts caption and control in one line widget and returns it. Hiding that widget hides both
    // together, which is how ArrangeNoticeFields switches whole rows.
    auto row = [&](const QString& caption, QWidget* control) {
        auto* line = new QWidget(fraNotice);
        auto* h = new QHBoxLayout(line);
        h->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(caption, line);
        label->setMinimumWidth(ui::Twips(1800));
        h->addWidget(label);
        control->setParent(line);
        h->addWidget(control, 1);
        notice->addWidget(line);
        return line;
    };
    auto picker = [](const QString& name) {
        auto* date = new ui::DatePicker;
        date->setObjectName(name);
        date->SetFormat(ui::DatePicker::dtpCustom);
        date->SetCustomFormat(QStringLiteral("MM/dd/yyyy"));
        return date;
    };
    txtAmount = box(nullptr, QStringLiteral("txtAmount"));
    row(QStringLiteral("Amount"), txtAmount);
    txtDueDate = picker(QStringLiteral("txtDueDate"));
    row(QStringLiteral("Due Date"), txtDueDate);
    txtNoticeDate = picker(QStringLiteral("txtNoticeDate"));
    row(QStringLiteral("Notice Date"), txtNoticeDate);
    txtSettlement = box(nullptr, QStringLiteral("txtSettlement"));
    ui::FitToColumn(txtSettlement, QStringLiteral("Billing..tbTolvNotice.Settlement"), 1000);
    // Rows not added to settlementRows_ or interestRows_, such as Amount, Due Date and Notice
    // Date, stay visible for all kinds.
    settlementRows_ << row(QStringLiteral("Settlement"), txtSettlement);
    txtAccountAsOf = picker(QStringLiteral("txtAccountAsOf"));
    interestRows_ << row(QStringLiteral("As Of"), txtAccountAsOf);
    txtInterest = box(nullptr, QStringLiteral("txtInterest"));
    interestRows_ << row(QStringLiteral("Interest"), txtInterest);
    txtTotalAmount = box(nullptr, QStringLiteral("txtTotalAmount"));
    ui::FitToColumn(txtAmount, QStringLiteral("Billing..tbTolvNotice.Amount"), 0);
    ui::FitToColumn(txtInterest, QStringLiteral("Billing..tbTolvNotice.Interest"), 0);
    ui::FitToColumn(txtTotalAmount, QStringLiteral("Billing..tbTolvNotice.TotalAmount"), 0);
    interestRows_ << row(QStringLiteral("Total Amount"), txtTotalAmount);
    txtTotalAmountAsof = picker(QStringLiteral("txtTotalAmountAsof"));
    interestRows_ << row(QStringLiteral("Total Acct As Of"), txtTotalAmountAsof);
    txtInterestFrom = picker(QStringLiteral("txtInterestFrom"));
    interestRows_ << row(QStringLiteral("Add'l Interest From"), txtInterestFrom);
    txtInterestTo = picker(QStringLiteral("txtInterestTo"));
    interestRows_ << row(QStringLiteral("To Date"), txtInterestTo);
    layout->addWidget(fraNotice);

    fraDoctors = new QGroupBox(QStringLiteral(" Doctor Transactions "), this);
    fraDoctors->setObjectName(QStringLiteral("fraDoctors"));
    auto* doctors = new QGridLayout(fraDoctors);
    doctors->addWidget(new QLabel(QStringLiteral("Doctor Name"), fraDoctors), 0, 0);
    doctors->addWidget(new QLabel(QStringLiteral("Amount"), fraDoctors), 0, 1);
    // Box i and box i + 5 belong to the same doctor: the name on the left, the fee on the right.
    // Box 7 therefore lands in row 3, column 1, beside the name in box 2, and is fitted to
    // DoctorFee3.
    for (int i = 0; i < 10; ++i) {
        QLineEdit* value = box(fraDoctors, QStringLiteral("txtFileValue_%1").arg(i));
        txtFileValue.Add(i, value);
        // The first five show the doctors' names, which the notice prints; the save keeps the code each was read
        // with. The next five hold their fees.
        if (i < 5)
            ui::NoColumn(value);
        else
            ui::FitToColumn(value, QStringLiteral("Billing..tbTolvNotice.DoctorFee%1").arg(i - 4), 0);
        doctors->addWidget(value, i % 5 + 1, i / 5);
        // Lets eventFilter see the focus events of these boxes.
        value->installEventFilter(this);
    }
    layout->addWidget(fraDoctors);
    fraDoctors->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const char* captions[4] = {"&Save", "&Cancel", "&OK", "&Doctors"};
    for (int i = 0; i < 4; ++i) {
        // OK is a child of the doctors frame, so it appears and disappears with it; the other
        // three belong to the window.
        auto* button =
            new QPushButton(QString::fromLatin1(captions[i]), i == 2 ? static_cast<QWidget*>(fraDoctors.data()) : this);
        button->setObjectName(QStringLiteral("cmdOptions_%1").arg(i));
        // In a dialog, Qt lets Enter press an auto-default button; turning that off keeps Enter in
        // a text box from starting a save or a cancel.
        button->setAutoDefault(false);
        cmdOptions.Add(i, button);
        if (i == 2)
            doctors->addWidget(button, 6, 1);
        else
            buttons->addWidget(button);
        ui::Connect(button, &QPushButton::clicked, this, [this, i] { cmdOptions_Click(i); });
    }
    layout->addLayout(buttons);
    // Stays disabled until a notice that carries doctors' fees is chosen.
    cmdOptions[3]->setEnabled(false);
    // Without this, an invalid amount would keep the clerk from reaching Cancel.
    ui::SetSkipsLeaveCheck(cmdOptions[1]);

    cleanOnLeaving(txtPayeeName, true);
    cleanOnLeaving(txtAddress1, true);
    cleanOnLeaving(txtAddress2, true);
    cleanOnLeaving(txtSettlement, false);
    // The amount must be numeric, in range and accepted by ShowStoredAmount before it is converted
    // with CCur. Zero and negative amounts need a Yes, and No is the default button. The total is
    // recomputed last, from the text that passed.
    ui::SetLeaveCheck(txtAmount, [this] {
        if (!isAmount(txtAmount->text()) || !ui::ShowStoredAmount(txtAmount, ui::AmountLook::Grouped)) {
            ui::MsgBox(kInvalidAmount, ui::vbCritical, kWarning);
            return false;
        }
        if (lang::CCur(txtAmount->text()) <= 0 &&
            ui::MsgBox(QStringLiteral("Amount entered is less than zero.\nIs this correct?"),
                       ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, kWarning) == ui::vbNo)
            return false;
        RecomputeTotal();
        return true;
    });
    // Same test as for the amount, but zero and negative interest pass without a question.
    ui::SetLeaveCheck(txtInterest, [this] {
        if (!isAmount(txtInterest->text()) || !ui::ShowStoredAmount(txtInterest, ui::AmountLook::Grouped)) {
            ui::MsgBox(kInvalidAmount, ui::vbCritical, kWarning);
            return false;
        }
        RecomputeTotal();
        return true;
    });
    // Equal dates pass; only a due date earlier than the notice date is refused.
    ui::SetLeaveCheck(txtNoticeDate, [this] {
        if (txtDueDate->Value() < txtNoticeDate->Value()) {
            ui::MsgBox(QStringLiteral("Notice Date cannot be greater than Due Date"), ui::vbCritical, kWarning);
            return false;
        }
        return true;
    });
    resize(ui::Twips(6500), ui::Twips(7380));
}

// Selects the whole content of a doctor box on focus, so typing replaces it. The parent test
// limits this to boxes placed directly in the doctors frame. The event is not consumed but goes on
// to the base class, so normal focus handling still happens.
bool frmReminderLetter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        if (auto* value = qobject_cast<QLineEdit*>(watched); value && value->parentWidget() == fraDoctors)
            value->selectAll();
    return ui::Form::eventFilter(watched, event);
}

// Shows what the opener set, then proposes the next notice. The fields must be filled before an
// option is chosen: a kind without a stored notice keeps the payee, addresses and amount already
// in the boxes and builds its total from that amount. If the stay has no reminder row, no option
// is chosen and NoticeKind stays empty.
void frmReminderLetter::Form_Load()
{
    // Hiding buttons leaves the array indexes as they are, so they still match kOptions. Final
    // Notice works on the same stored kind as the hidden Third.
    if (ModTOLV::ClientCode == QLatin1String("JELTO")) {
        optReminderOption[1]->hide();
        optReminderOption[2]->hide();
        optReminderOption[4]->show();
    }
    NoticeKind.clear();
    // Drops the record of an earlier load, so it cannot serve as the comparison for this stay.
    loaded_.clear();
    lblAdmissionNum->setText(AdmissionNumber);
    lblPatientName->setText(PatientName);
    lblConfinement->setText(ConfinementDate);
    txtPayeeName->setText(PatientName);
    txtAddress1->setText(Address1);
    txtAddress2->setText(Address2);
    txtAmount->setText(lang::CStr(HospitalBill));
    for (int i = 0; i < 10; ++i)
        txtFileValue[i]->clear();
    doctorCodes_ = {};
    cmdOptions[3]->setEnabled(false);
    ArrangeNoticeFields(Group::First);
    db::Recordset dates = session::OpenClient(notes::SearchReminderDateSql(AdmissionNumber));
    if (dates.Eof())
        return;
    const bool first = !dates[QStringLiteral("FirstReminderDate")].isNull();
    const bool second = !dates[QStringLiteral("SecondReminderdate")].isNull();
    dates.Close();
    // No first date proposes option 0, a first date alone option 1, and both dates option 2. Once
    // both are set the proposal stays at the third notice.
    const int proposed = !first ? 0 : !second ? 1 : 2;
    optReminderOption[proposed]->setChecked(true);
    optReminderOption_Click(proposed);
}

// Shows either the settlement row or the interest rows, never both, and fits the window height to
// them. Hidden boxes keep their values, and CurrentNotice still gathers them.
void frmReminderLetter::ArrangeNoticeFields(Group group)
{
    const bool interest = group == Group::Second;
    for (QWidget* line : settlementRows_)
        line->setVisible(!interest);
    for (QWidget* line : interestRows_)
        line->setVisible(interest);
    resize(width(), ui::Twips(interest ? 7905 : 7380));
}

// Switches the window to another notice. Final, at index 4, for example, shows the interest rows,
// sets kind "3", enables Doctors and goes through LoadThirdNotice. The loader replaces the fields
// its kind reads, so unsaved typing in them is lost, also when the option already chosen is
// clicked again.
void frmReminderLetter::optReminderOption_Click(int index)
{
    cmdOptions[3]->setEnabled(false);
    const notes::NoticePrint print = kOptions[index].print;
    const bool interest =
        print == notes::NoticePrint::Second || print == notes::NoticePrint::Third || print == notes::NoticePrint::Final;
    ArrangeNoticeFields(interest ? Group::Second : Group::First);
    NoticeKind = QString::fromLatin1(kOptions[index].kind);
    // Only Third and Final have doctors' lines to edit.
    if (index == 2 || index == 4)
        cmdOptions[3]->setEnabled(true);
    // Kinds stored under the same column names share a loader; NoticeKind tells First from
    // Reminder.
    switch (print) {
    case notes::NoticePrint::First:
    case notes::NoticePrint::Reminder:
        LoadFirstNotice(NoticeKind);
        break;
    case notes::NoticePrint::Second:
        LoadSecondNotice(NoticeKind);
        break;
    case notes::NoticePrint::Third:
    case notes::NoticePrint::Final:
        LoadThirdNotice(NoticeKind);
        break;
    case notes::NoticePrint::Demand:
        LoadDemandLetter(NoticeKind);
        break;
    }
}

// Payee, addresses and amount are left as the window shows them. The interest starts at 0.00, so
// the total is simply the amount.
void frmReminderLetter::NewNoticeDefaults()
{
    const QDate today = notes::BusinessDay();
    for (ui::DatePicker* date : {txtNoticeDate.data(), txtDueDate.data(), txtAccountAsOf.data(), txtInterestFrom.data(),
                                 txtInterestTo.data(), txtTotalAmountAsof.data()})
        date->SetValue(today);
    txtSettlement->clear();
    txtInterest->setText(QStringLiteral("0.00"));
    txtTotalAmount->setText(ModTOLV::FormatAmount(txtAmount->text(), 0));
}

// The stored notice of a kind under the column names that kind reads it by; an empty name is a field the
// kind does not read, which keeps what the window shows. False, with a new notice's defaults, without a row.
bool frmReminderLetter::ReadNotice(const QString& kind, const NoticeColumns& columns)
{
    db::Recordset rs = session::OpenClient(notes::LoadNoticeSql(AdmissionNumber, kind));
    // Taken before the end-of-data test, so that having found no notice is remembered too and
    // SaveNotice can compare against it.
    loaded_ = db::RecordReadOf(rs);
    if (rs.Eof()) {
        NewNoticeDefaults();
        return false;
    }
    auto text = [&rs](const char* column) { return rs.Fields(QString::fromLatin1(column)).Text(); };
    // A null column name leaves the picker untouched; a null or blank value in a named column sets
    // an invalid date.
    auto date = [&rs](ui::DatePicker* picker, const char* column) {
        if (column)
            picker->SetValue(dateOf(rs[QString::fromLatin1(column)]));
    };
    // As with the dates, a null column name keeps the box as it is.
    auto amount = [&rs](QLineEdit* box, const char* column) {
        if (column)
            box->setText(grouped(rs[QString::fromLatin1(column)]));
    };
    // Unlike the optional columns, the payee column is not tested for null, so each caller has to
    // name it.
    txtPayeeName->setText(text(columns.payee));
    txtAddress1->setText(text("Address1"));
    txtAddress2->setText(text("Address2"));
    amount(txtAmount, columns.amount);
    date(txtDueDate, "DueDate");
    date(txtNoticeDate, "NoticeDate");
    if (columns.settlement)
        txtSettlement->setText(text("Settlement"));
    date(txtAccountAsOf, columns.accountAsOf);
    amount(txtInterest, columns.interest);
    date(txtInterestFrom, columns.interestFrom);
    date(txtInterestTo, columns.interestTo);
    amount(txtTotalAmount, columns.total);
    date(txtTotalAmountAsof, columns.totalAsOf);
    // Columns count from 1 and boxes from 0: Doctor1 goes to code 0, its name to box 0 and its fee
    // to box 5; the fifth doctor ends at boxes 4 and 9. The code is kept apart because the box
    // shows only the name.
    if (columns.doctors) {
        for (int k = 1; k <= 5; ++k) {
            doctorCodes_[k - 1] = rs.Fields(QStringLiteral("Doctor%1").arg(k)).Text();
            txtFileValue[k - 1]->setText(rs.Fields(QStringLiteral("DoctorName%1").arg(k)).Text());
            txtFileValue[k + 4]->setText(rs.Fields(QStringLiteral("DoctorFee%1").arg(k)).Text());
        }
    }
    // Changes only the label. Queries and saves go on using AdmissionNumber.
    if (columns.admissionNumber)
        lblAdmissionNum->setText(text("IDNUM").toUpper());
    return true;
}

// Serves kinds "1" and "5". The interest fields are not read, so they keep their earlier values
// when a stored notice is found.
void frmReminderLetter::LoadFirstNotice(const QString& kind)
{
    ReadNotice(kind, {.payee = "PayeeName", .amount = "AmountDue", .settlement = true});
}

// The same boxes are filled from this kind's own columns: the amount, for instance, comes from
// OutstandingAccount rather than AmountDue.
void frmReminderLetter::LoadSecondNotice(const QString& kind)
{
    ReadNotice(kind, {.payee = "PayeeName",
                      .amount = "OutstandingAccount",
                      .accountAsOf = "OutstandingAccountAsOf",
                      .interest = "Interest",
                      .interestFrom = "StartDate",
                      .interestTo = "EndDate",
                      .total = "TotalOutstandingAccount",
                      .totalAsOf = "TotalOutstandingAccountAsOf"});
}

// Serves Third and Final. No "as of" column is named for the account, so txtAccountAsOf keeps its
// date when a stored notice is found.
void frmReminderLetter::LoadThirdNotice(const QString& kind)
{
    const bool stored = ReadNotice(kind, {.payee = "PayeeName",
                                          .amount = "HospitalBill",
                                          .interest = "Interest",
                                          .interestFrom = "InterestStartDate",
                                          .interestTo = "InterestEndDate",
                                          .total = "TotalAccountDue",
                                          .totalAsOf = "TotalAccountDueAsOf",
                                          .doctors = true});
    // A stored notice brings its own doctors and fees; reading the stay's fees again would
    // overwrite what was saved with it.
    if (stored)
        return;
    for (int i = 0; i < 10; ++i)
        txtFileValue[i]->clear();
    doctorCodes_ = {};
    LoadDoctorFees();
}

// The payee is stored as Addressee here. No amount column is named, so txtAmount keeps the figure
// on screen.
void frmReminderLetter::LoadDemandLetter(const QString& kind)
{
    ReadNotice(kind, {.payee = "Addressee", .settlement = true, .admissionNumber = true});
}

// Fills at most five lines, the number the window has, and ignores further rows. The third row
// goes to code 2, name box 2 and fee box 7. Lines without a row are not touched, so the caller
// clears them first.
void frmReminderLetter::LoadDoctorFees()
{
    db::Recordset rs = session::OpenClient(notes::LoadNoticeFeesSql(AdmissionNumber));
    for (int line = 0; line < 5 && !rs.Eof(); ++line, rs.MoveNext()) {
        doctorCodes_[line] = rs.Fields(QStringLiteral("Itemid")).Text();
        txtFileValue[line]->setText(rs.Fields(QStringLiteral("Reference")).Text());
        txtFileValue[line + 5]->setText(grouped(rs[QStringLiteral("Amount")]));
    }
}

// Blank interest counts as zero: 1500 with no interest totals 1500, and with 75 of interest 1575.
// Anything typed into the total is replaced, because both leave checks end here.
void frmReminderLetter::RecomputeTotal()
{
    const lang::Currency interest =
        txtInterest->text().trimmed().isEmpty() ? lang::Currency() : lang::CCur(txtInterest->text());
    txtTotalAmount->setText(lang::GroupedAmount(lang::CCur(txtAmount->text()) + interest));
}

// A snapshot of the boxes, hidden ones included. The stay comes from AdmissionNumber and not from
// its label, which a demand letter may have rewritten in capitals. Names and codes travel side by
// side, so index k must mean the same doctor in both.
notes::Notice frmReminderLetter::CurrentNotice() const
{
    notes::Notice n;
    n.kind = NoticeKind;
    n.stay = AdmissionNumber;
    n.patientName = PatientName;
    n.confinement = lblConfinement->text();
    n.payee = txtPayeeName->text();
    n.address1 = txtAddress1->text();
    n.address2 = txtAddress2->text();
    n.amount = txtAmount->text();
    n.settlement = txtSettlement->text();
    n.interest = txtInterest->text();
    n.total = txtTotalAmount->text();
    n.due = txtDueDate->Value();
    n.notice = txtNoticeDate->Value();
    n.accountAsOf = txtAccountAsOf->Value();
    n.totalAsOf = txtTotalAmountAsof->Value();
    n.interestFrom = txtInterestFrom->Value();
    n.interestTo = txtInterestTo->Value();
    n.doctorCodes = doctorCodes_;
    for (int k = 0; k < 5; ++k) {
        n.doctorNames[k] = txtFileValue[k]->text();
        n.fees[k] = txtFileValue[k + 5]->text();
    }
    return n;
}

// Stops at the first box that fails and puts the focus there. The amount itself is not among these
// boxes; SaveNotice tests it beforehand.
bool frmReminderLetter::AmountsAreNumbers()
{
    // A box that does not read as a number would reach the statement as text: it is refused here instead.
    QList<QLineEdit*> boxes{txtInterest, txtTotalAmount};
    // Boxes 5 to 9 are the fees; 0 to 4 hold names and must not be tested as numbers.
    for (int i = 5; i < 10; ++i)
        boxes << txtFileValue[i];
    for (QLineEdit* box : boxes) {
        // Being inside the doctors frame is what marks a box as a fee; fees are shown plain,
        // interest and total grouped.
        const bool fee = box->parentWidget() == fraDoctors;
        if (notes::IsNoticeAmount(box->text()) &&
            ui::ShowStoredAmount(box, fee ? ui::AmountLook::Plain : ui::AmountLook::Grouped))
            continue;
        ui::MsgBox(kInvalidAmount, ui::vbCritical, kWarning);
        if (fee) {
            // The frame may be hidden, and a hidden box cannot show the focus, so it is opened
            // first. Doctors is disabled as it is whenever the frame is opened.
            fraDoctors->show();
            cmdOptions[3]->setEnabled(false);
        }
        box->setFocus();
        return false;
    }
    return true;
}

// Returns true only when the notice is stored. The amounts are checked before CurrentNotice is
// called, because the snapshot takes the box texts as those checks leave them.
bool frmReminderLetter::SaveNotice()
{
    if (!lang::IsNumeric(txtAmount->text()) || !ui::ShowStoredAmount(txtAmount, ui::AmountLook::Grouped)) {
        ui::MsgBox(QStringLiteral("Amount due should be of numeric value."), ui::vbOKOnly,
                   QStringLiteral("Notification"));
        txtAmount->setFocus();
        return false;
    }
    if (!AmountsAreNumbers())
        return false;
    const notes::Notice notice = CurrentNotice();
    const QString user = session::User().employeecode();
    // The notice is written back whole: over one another workstation saved since this window read it, the save
    // would put that clerk's payee, dates and amounts away without a word. The stay's receivable header is held
    // while the notice is read again; the notices' own table is the procedures' business.
    // The window stays open after a save: what it saved is what a next save of it is checked against.
    const QString readSql = notes::LoadNoticeSql(AdmissionNumber, NoticeKind);
    // Filled inside the transaction but copied to loaded_ only after it succeeds, so a failed save
    // leaves the earlier basis for comparison in place.
    db::RecordRead saved;
    if (!session::SaveInTransaction([&](db::Connection& connection) {
            db::RefuseRecordChangedSince(
                connection, QStringLiteral("Billing..tbTolvMaster"), readSql, loaded_,
                QStringLiteral("The collection notice of stay %1").arg(AdmissionNumber.trimmed()));
            connection.Execute(notes::UpdateNoticeSql(notice, user));
            // Reads the notice back in the same transaction, after the update, so the next save
            // compares against the row as this one left it.
            saved = db::RecordReadOf(connection.Execute(readSql));
        }))
        return false;
    loaded_ = saved;
    ui::MsgBox(QStringLiteral("Collection Notice is successfully saved."), ui::vbInformation,
               QStringLiteral("Message"));
    return true;
}

// Index 0 saves and prints, 1 closes the window, 2 closes the doctors frame and 3 opens it.
void frmReminderLetter::cmdOptions_Click(int index)
{
    switch (index) {
    case 0: {
        // Nothing is printed or recorded for a notice that was not saved.
        if (!SaveNotice())
            return;
        // Demand is the starting value, which is why option 3 is absent from the loop. The checked
        // button decides rather than NoticeKind, since "3" alone cannot tell Third from Final.
        notes::NoticePrint print = notes::NoticePrint::Demand;
        for (int option : {0, 1, 2, 4, 5})
            if (optReminderOption[option]->isChecked()) {
                print = kOptions[option].print;
                break;
            }
        const notes::NoticeReport report =
            notes::NoticeReportFor(print, CurrentNotice(), ModTOLV::ClientCode, session::User().employeename());
        // Declared outside the block so the report outlives the hourglass, which ends with the
        // block, before the report is shown.
        reportoutput::PreparedReport notice;
        {
            ui::Hourglass busy;
            notice = reportoutput::Prepare(ModTOLV::ReportsFolder + report.file, report.values);
        }
        // How far the collection has gone is recorded only for a notice that could be put before the clerk.
        const bool prepared = notice != nullptr;
        reportoutput::Show(notice, {.caption = report.caption});
        // Runs on its own after the save has finished, so a report that could not be prepared
        // leaves the notice stored and the reminder date unchanged. A report with an empty
        // reminder records no date.
        if (prepared && !report.reminder.isEmpty())
            session::Connection().Execute(notes::UpdateReminderDateSql(AdmissionNumber, report.reminder));
        break;
    }
    case 1:
        Unload();
        break;
    case 2:
        // Only hides the frame; the names and fees stay in their boxes and are stored by the next
        // Save.
        fraDoctors->hide();
        cmdOptions[3]->setEnabled(true);
        break;
    case 3:
        // Disabled while the frame is open; OK enables it again.
        cmdOptions[3]->setEnabled(false);
        fraDoctors->show();
        txtFileValue[0]->setFocus();
        break;
    }
}
