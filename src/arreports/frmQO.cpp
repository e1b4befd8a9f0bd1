/*
 * Collects a company's balance and its five age buckets, from the server or by hand, and posts
 * them as one record. cmdGenerate_Click overwrites the amount boxes with the server's figures;
 * cmdPost_Click reads them back from the boxes, so corrections made by hand are what gets posted.
 * buckets() fixes the order in which the five ages are filled, summed and sent. Posting checks
 * each figure, compares the sum with the total and looks for an earlier posting before it saves
 * and clears the form.
 */
#include "arreports/frmQO.h"

#include "core/Session.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/lang/Error.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EscKey.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveCheck.h"
#include "statements/CompanyAccountBoxes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QString dateText(const ui::DatePicker* picker)
{
    return picker->Value().toString(QStringLiteral("MM/dd/yyyy"));
}

const QString important = QStringLiteral("IMPORTANT");
const QString noAmount = QStringLiteral("Please enter a valid amount!");

} // namespace

void frmQO::BuildControls()
{
    SetCaption(QStringLiteral("Quality Objective Report"));
    ui::EscKeepsOpen(*this); // the window has no Esc of its own: Cancel or the close box close it
    auto* layout = new QVBoxLayout(this);
    Frame1 = new QGroupBox(QStringLiteral("Details"), this);
    auto* grid = new QGridLayout(Frame1);
    txtAccount.Add(0, new QLineEdit(Frame1));
    txtAccount.Add(1, new QLineEdit(Frame1));
    txtAccount[1]->setReadOnly(true);
    cmdFind = new QPushButton(Frame1);
    cmdFind->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    grid->addWidget(new QLabel(QStringLiteral("Company"), Frame1), 0, 0);
    grid->addWidget(txtAccount[0], 0, 1);
    grid->addWidget(cmdFind, 0, 2);
    grid->addWidget(txtAccount[1], 0, 3);
    const char* dateLabels[] = {"Report Date", "Send Date"};
    // The key doubles as the grid row, and the label is at key minus one: key 2 takes "Send Date"
    // and sits in row 2.
    for (int i : {1, 2}) {
        dtpPeriod.Add(i, new ui::DatePicker(Frame1));
        dtpPeriod[i]->SetFormat(ui::DatePicker::dtpCustom);
        dtpPeriod[i]->SetCustomFormat(QStringLiteral("MM/dd/yyyy"));
        grid->addWidget(new QLabel(QString::fromLatin1(dateLabels[i - 1]), Frame1), i, 0);
        grid->addWidget(dtpPeriod[i], i, 1);
    }
    cmdGenerate = new QPushButton(QStringLiteral("Generate Balance"), Frame1);
    grid->addWidget(cmdGenerate, 2, 3);
    const std::pair<QPointer<QLineEdit>*, const char*> amounts[] = {
        {&txtAmount, "Total Amount"}, {&txtCurrent, "Current"},       {&txt31To60, "31 - 60 Days"},
        {&txt61To90, "61 - 90 Days"}, {&txt91To120, "91 - 120 Days"}, {&txtOver120, "Over 120 Days"}};
    int row = 3;
    for (const auto& [box, label] : amounts) {
        *box = new QLineEdit(Frame1);
        (*box)->setAlignment(Qt::AlignRight);
        grid->addWidget(new QLabel(QString::fromLatin1(label), Frame1), row, 0);
        grid->addWidget(*box, row++, 1);
    }
    cmdPost = new QPushButton(QStringLiteral("&POST"), Frame1);
    cmdPost->setFlat(true);
    grid->addWidget(cmdPost, row, 3);
    layout->addWidget(Frame1);

    ui::SetLeaveCheck(txtAccount[0], [this] { return statements::CheckAccountCode(txtAccount[0], txtAccount[1]); });
    txtAccount[0]->installEventFilter(this);
    ui::Connect(cmdFind, &QPushButton::clicked, this, [this] { ui::TabThrough(txtAccount[0]); });
    ui::Connect(cmdGenerate, &QPushButton::clicked, this, [this] { cmdGenerate_Click(); });
    ui::Connect(cmdPost, &QPushButton::clicked, this, [this] { cmdPost_Click(); });
    // amountBoxes() copies the pointers as they are now, so this has to come after the boxes are
    // made.
    for (QLineEdit* box : amountBoxes())
        ui::SetLeaveCheck(box, [this, box] { return ShowsStoredAmount(box); });
    ui::FitToColumn(txtAccount[0], QStringLiteral("Billing..tbTolvPostedSummaryLog.AccountNum"), 20);
    const std::pair<QLineEdit*, const char*> posted[] = {{txtAmount, "TotalAmount"}, {txtCurrent, "AgeCurrent"},
                                                         {txt31To60, "Age30Day"},    {txt61To90, "Age60Day"},
                                                         {txt91To120, "Age90Day"},   {txtOver120, "Age120Day"}};
    for (const auto& [box, column] : posted)
        ui::FitToColumn(box, QStringLiteral("Billing..tbTolvPostedSummaryLog.") + QLatin1String(column), 0);
}

void frmQO::Form_Load()
{
    ClearAll();
}

// Sees the events of txtAccount[0] because BuildControls installed it there. Returning true
// swallows the Enter key, so it goes no further; other events pass to the base form.
bool frmQO::eventFilter(QObject* watched, QEvent* event)
{
    // Enter checks the company where it stands: the focus stays in the box.
    if (watched == txtAccount[0] && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::Guard([this] { statements::CheckAccountCode(txtAccount[0], txtAccount[1]); });
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

// Youngest to oldest. cmdGenerate_Click pairs this list by index with its field names, and
// cmdPost_Click appends the values in the same order, so a change here has to be carried into
// both.
QList<QLineEdit*> frmQO::buckets() const
{
    return {txtCurrent, txt31To60, txt61To90, txt91To120, txtOver120};
}

QList<QLineEdit*> frmQO::amountBoxes() const
{
    return QList<QLineEdit*>{txtAmount} + buckets();
}

bool frmQO::ShowsStoredAmount(QLineEdit* box)
{
    // A company's balance or bucket may be below zero (its credits exceed its bills): only text that is no
    // amount is refused.
    if (ui::ShowStoredAmount(box, ui::AmountLook::Grouped))
        return true;
    ui::MsgBox(noAmount, ui::vbInformation, important);
    return false;
}

void frmQO::ClearAll()
{
    for (int i : {1, 2})
        dtpPeriod[i]->SetValue(lang::Date());
    txtAccount[0]->clear();
    txtAccount[1]->clear();
    txtAmount->setText(QStringLiteral("0.00"));
    for (QLineEdit* bucket : buckets())
        bucket->setText(QStringLiteral("0.00"));
}

void frmQO::cmdGenerate_Click()
{
    // Zeroed before anything else, so that a missing company or an empty result does not leave
    // another company's figures on view.
    txtAmount->setText(QStringLiteral("0.00"));
    for (QLineEdit* bucket : buckets())
        bucket->setText(QStringLiteral("0.00"));
    if (txtAccount[0]->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select company account first."), ui::vbCritical, important);
        return;
    }
    ui::Hourglass busy;
    // The report date goes in as DayEndText makes it, unlike the posting calls, which send the
    // plain date.
    db::Recordset rs = session::OpenClient(QStringLiteral("Billing..TOLV_GetCompanyBalanceSOA ") +
                                           db::Quote(lang::DayEndText(dateText(dtpPeriod[1]))) + QStringLiteral(", ") +
                                           db::Quote(txtAccount[0]->text()));
    // A single row is read for the balance and the ages; with no row the zeros set above stay.
    if (!rs.Eof()) {
        txtAmount->setText(lang::GroupedAmount(rs.Fields(QStringLiteral("balance")).Value()));
        // Must match buckets() item for item: "Age30Day" is second and fills txt31To60.
        const char* fields[] = {"AgeCurrent", "Age30Day", "Age60Day", "Age90Day", "Age120Day"};
        const QList<QLineEdit*> boxes = buckets();
        for (int i = 0; i < boxes.size(); ++i)
            boxes[i]->setText(lang::GroupedAmount(rs.Fields(QString::fromLatin1(fields[i])).Value()));
    }
    rs.Close();
}

void frmQO::cmdPost_Click()
{
    // A figure filled or mended without leaving its box is held to the same rule before anything is posted.
    for (QLineEdit* box : amountBoxes())
        if (!ShowsStoredAmount(box)) {
            // Stops at the first box refused, total first, and selects its text ready for
            // retyping.
            box->setFocus();
            box->selectAll();
            return;
        }
    // Buckets each within the money range may sum beyond it: no total can be posted for them, so the
    // bucket that carries the sum past the range is refused as a figure that is no amount.
    lang::Currency breakdown;
    for (QLineEdit* bucket : buckets())
        try {
            // Throws as soon as the running sum leaves the range, so the bucket selected for the
            // user is the one being added, not necessarily the largest.
            breakdown += lang::CurrencyOrZero(bucket->text());
        } catch (const lang::Error& error) {
            if (error.Number() != lang::Error::Overflow)
                throw;
            ui::MsgBox(noAmount, ui::vbInformation, important);
            bucket->setFocus();
            bucket->selectAll();
            return;
        }
    // A zero total counts as not entered and takes the sum. With buckets of 100.00 and 50.00 and
    // the rest zero, a total of 0.00 becomes 150.00 and passes the next test, while 140.00 is
    // refused by it.
    if (lang::CurrencyOrZero(txtAmount->text()) == lang::Currency())
        txtAmount->setText(lang::GroupedAmount(breakdown));
    if (lang::CurrencyOrZero(txtAmount->text()) != breakdown) {
        ui::MsgBox(QStringLiteral("Please check the Total Amount Entered. Total Amount is not equal with the Total "
                                  "Amount entered in the breakdown."),
                   ui::vbInformation, important);
        return;
    }
    const QString reportDate = db::Quote(dateText(dtpPeriod[1]));
    const QString company = db::Quote(txtAccount[0]->text().trimmed());
    {
        // The recordset lives in its own block so that it is gone before the save runs.
        db::Recordset earlier = session::OpenClient(QStringLiteral("Billing..TOLV_LoadPostedSummaryLog ") + reportDate +
                                                    QStringLiteral(", ") + company);
        // The question is asked when an earlier posting exists; an answer other than Yes leaves
        // the form and its figures as they are.
        if (!earlier.Eof() &&
            ui::MsgBox(QStringLiteral("Do you want to delete existing record posted last ") +
                           lang::CStr(earlier.Fields(QStringLiteral("TransDate")).Value()) + QStringLiteral(" by ") +
                           lang::CStr(earlier.Fields(QStringLiteral("UserName")).Value()) + QStringLiteral("?"),
                       ui::vbYesNo, important) != ui::vbYes)
            return;
    }
    // Order of the procedure's arguments: report date, company, send date, total, user code, then
    // the five buckets, ten in all. Amounts pass through Currency because the boxes show grouped
    // text, and a comma in 1,234.50 would split it into two arguments.
    QStringList values{reportDate, company, db::Quote(dateText(dtpPeriod[2])),
                       lang::CStr(lang::CurrencyOrZero(txtAmount->text())), db::Quote(session::User().employeecode())};
    for (QLineEdit* bucket : buckets())
        values.append(lang::CStr(lang::CurrencyOrZero(bucket->text())));
    // If this throws, neither the message nor ClearAll runs, and the entry stays on the form to be
    // posted again.
    session::Connection().Execute(QStringLiteral("Billing..TOLV_SavePostedSummaryLog ") +
                                  values.join(QStringLiteral(", ")));
    ui::MsgBox(QStringLiteral("Entry Successfully Posted."), ui::vbInformation, QStringLiteral("MESSAGE"));
    ClearAll();
}
