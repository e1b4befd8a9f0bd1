/*
 * Runs the promissory note window of one stay: it builds the boxes and their rules, fills them
 * from the stored note and today's balances, saves them and prints the note and the doctors' note.
 * BuildControls has to run before Form_Load, because loading writes into the boxes and lets their
 * change signals work out the totals. Saving and printing both start from Note(), a copy of what
 * the boxes show. The row read at opening guards the save, and the signed figures read with it
 * serve the reprint.
 */
#include "notes/frmPromisory.h"

#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "lookup/ctlGrid.h"
#include "lookup/frmARSearcher.h"
#include "platform/components/Billing.h"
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
#include "platform/ui/KeyFilter.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/Twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

using lang::Currency;

namespace {

// The pickers show a date in the same pattern in which DateText sends and prints it.
const QString kDateFormat = QStringLiteral("MM/dd/yyyy");
// There is no minus sign here: a negative amount due, total or fee comes from the stay's figures,
// not from typing.
const QString kNumericKeys = QStringLiteral("1234567890.");
// Remarks varchar(1000): the many-line box has no length of its own, so the save checks it.
constexpr int kRemarksWidth = 1000;

// A box set by a rule changes only when its text does, so the totals settle instead of running on.
void setBox(QLineEdit* box, const QString& text)
{
    // Setting a QLineEdit emits textChanged, which runs the rules that depend on the box. Leaving
    // an equal text alone is what ends the circle between the total and the amount due.
    if (box && box->text() != text)
        box->setText(text);
}

// The amount boxes take digits and a point only; control keys pass.
int amountKey(int key)
{
    // Codes below 32, such as Backspace (8), pass without a look at the list. "." (46) is in it
    // and passes; "-" (45) is not and becomes 0, which drops the key.
    return key < 32 || kNumericKeys.contains(QChar(key)) ? key : 0;
}

// An amount box as the amount-due rule reads it: a number as money, anything else (beyond the range of money
// too, which leaving the box refuses) 0.
Currency boxAmount(const QString& text)
{
    // The range is tested before the conversion, so a number too large for money counts as 0 while
    // it is still being typed.
    return lang::IsAmountInRange(text) ? lang::CurrencyOrZero(text) : Currency();
}

// A NULL or blank date shows the business day. Note() reads the pickers, so the next save stores
// that day in place of the missing one.
QDate storedDate(const QVariant& value)
{
    if (value.isNull() || lang::CStr(value).trimmed().isEmpty())
        return notes::BusinessDay();
    return lang::CDate(value).date();
}

// A stored rate as the box shows it: bare, NULL as 0.
QString plainNumber(const QVariant& value)
{
    return lang::CStr(value.isNull() ? 0.0 : lang::CDbl(value));
}

// A stored amount as the box shows it: bare ("1500.5"), NULL as 0.
QString plainAmount(const QVariant& value)
{
    return notes::TotalText(value.isNull() ? Currency() : lang::CCur(value));
}

} // namespace

// Creates the controls first, then ties them to their columns, key filters and leave checks, and
// connects the rules last. The connections have to be in place before Form_Load, which counts on
// them for the deductions and totals.
void frmPromisory::BuildControls()
{
    SetCaption(QStringLiteral("Promissory Note"));
    // Returns the control under its own type, so that a box can be created, named and assigned in
    // one expression.
    auto named = [](auto* control, const QString& name) {
        control->setObjectName(name);
        return control;
    };
    auto box = [&](QWidget* parent, const QString& name) { return named(new QLineEdit(parent), name); };
    auto picker = [&](QWidget* parent, const QString& name) {
        auto* date = named(new ui::DatePicker(parent), name);
        date->SetFormat(ui::DatePicker::dtpCustom);
        date->SetCustomFormat(kDateFormat);
        return date;
    };
    auto* layout = new QVBoxLayout(this);
    lblTitle = new QLabel(QStringLiteral("Promissory Note"), this);
    QFont title = lblTitle->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.4);
    lblTitle->setFont(title);
    lblSTitle = new QLabel(QStringLiteral("Promissory Note"), this);
    lblSTitle->hide(); // the title's shadow
    layout->addWidget(lblTitle);

    auto* top = new QHBoxLayout;
    Frame1 = named(new QGroupBox(QStringLiteral("PN Info"), this), QStringLiteral("Frame1"));
    auto* info = new QGridLayout(Frame1);
    int row = 0;
    // Puts the caption in column c and the control beside it in c + 1. The label is returned
    // because Form_Load renames three of the staff captions for one client.
    auto labelled = [&](QGridLayout* grid, int r, int c, const QString& caption, QWidget* control) {
        auto* label = new QLabel(caption, control->parentWidget());
        grid->addWidget(label, r, c);
        grid->addWidget(control, r, c + 1);
        return label;
    };
    txtPN = box(Frame1, QStringLiteral("txtPN"));
    txtPN->setReadOnly(true);
    txtBIRPN = box(Frame1, QStringLiteral("txtBIRPN"));
    txtBIRPN->setReadOnly(true);
    labelled(info, row, 0, QStringLiteral("PN Number"), txtPN);
    // Shares the grid cell of txtPN; Form_Load shows one of the two and hides the other.
    info->addWidget(txtBIRPN, row, 1);
    dtpDueDate = picker(Frame1, QStringLiteral("dtpDueDate"));
    labelled(info, ++row, 0, QStringLiteral("Due Date"), dtpDueDate);
    dtpNoticeDate = picker(Frame1, QStringLiteral("dtpNoticeDate"));
    labelled(info, ++row, 0, QStringLiteral("Notice Date"), dtpNoticeDate);
    txtRemarks = named(new QTextEdit(Frame1), QStringLiteral("txtRemarks"));
    txtRemarks->setAcceptRichText(false);
    txtRemarks->setMaximumHeight(ui::Twips(900));
    labelled(info, ++row, 0, QStringLiteral("Remarks"), txtRemarks);
    txtARBalance = box(Frame1, QStringLiteral("txtARBalance"));
    // Read-only, as it holds the stay's balance, from which TotalRule takes the deductions.
    txtARBalance->setReadOnly(true);
    labelled(info, ++row, 0, QStringLiteral("AR Balance"), txtARBalance);
    txtTotal = box(Frame1, QStringLiteral("txtTotal"));
    labelled(info, ++row, 0, QStringLiteral("Total Hosp"), txtTotal);
    txtPF = box(Frame1, QStringLiteral("txtPF"));
    labelled(info, ++row, 0, QStringLiteral("PF"), txtPF);
    txtAmount = box(Frame1, QStringLiteral("txtAmount"));
    labelled(info, ++row, 0, QStringLiteral("Amount Due"), txtAmount);
    txtInterestRate = box(Frame1, QStringLiteral("txtInterestRate"));
    txtInterestRate->setText(QStringLiteral("0"));
    labelled(info, ++row, 0, QStringLiteral("Interest Rate"), txtInterestRate);
    txtCollateral = box(Frame1, QStringLiteral("txtCollateral"));
    labelled(info, ++row, 0, QStringLiteral("Collateral"), txtCollateral);
    txtTermofPayment = box(Frame1, QStringLiteral("txtTermofPayment"));
    labelled(info, ++row, 0, QStringLiteral("Terms"), txtTermofPayment);
    cboMD = named(new QComboBox(Frame1), QStringLiteral("cboMD"));
    labelled(info, ++row, 0, QStringLiteral("MD"), cboMD);

    // Deductions and guarantees share one place; the client decides which shows.
    Frame4 = named(new QGroupBox(QStringLiteral("Deductions"), Frame1), QStringLiteral("Frame4"));
    auto* deductions = new QGridLayout(Frame4);
    txtLOA = box(Frame4, QStringLiteral("txtLOA"));
    labelled(deductions, 0, 0, QStringLiteral("LOA"), txtLOA);
    txtCreditCard = box(Frame4, QStringLiteral("txtCreditCard"));
    labelled(deductions, 1, 0, QStringLiteral("Credit Card"), txtCreditCard);
    txtMBF = box(Frame4, QStringLiteral("txtMBF"));
    labelled(deductions, 2, 0, QStringLiteral("MBF"), txtMBF);
    txtDeduction = box(Frame4, QStringLiteral("txtDeduction"));
    txtDeduction->setReadOnly(true);
    labelled(deductions, 3, 0, QStringLiteral("Total"), txtDeduction);
    Frame3 = named(new QGroupBox(QStringLiteral("Guarantees"), Frame1), QStringLiteral("Frame3"));
    auto* guarantees = new QGridLayout(Frame3);
    txtGuarantee1 = box(Frame3, QStringLiteral("txtGuarantee1"));
    labelled(guarantees, 0, 0, QStringLiteral("PCSO"), txtGuarantee1);
    txtGuarantee2 = box(Frame3, QStringLiteral("txtGuarantee2"));
    labelled(guarantees, 1, 0, QStringLiteral("DSWD"), txtGuarantee2);
    txtGuarantee3 = box(Frame3, QStringLiteral("txtGuarantee3"));
    labelled(guarantees, 2, 0, QStringLiteral("City Government"), txtGuarantee3);
    txtGuarantee4 = box(Frame3, QStringLiteral("txtGuarantee4"));
    labelled(guarantees, 3, 0, QStringLiteral("HMO/Company"), txtGuarantee4);
    txtGuaranteeTotal = box(Frame3, QStringLiteral("txtGuaranteeTotal"));
    txtGuaranteeTotal->setReadOnly(true);
    labelled(guarantees, 4, 0, QStringLiteral("Total"), txtGuaranteeTotal);
    info->addWidget(Frame4, 0, 2, 6, 1);
    info->addWidget(Frame3, 0, 3, 6, 1);
    Frame3->hide();
    top->addWidget(Frame1, 2);

    auto* side = new QVBoxLayout;
    Frame5 = named(new QGroupBox(QStringLiteral("Hospital Employees"), this), QStringLiteral("Frame5"));
    auto* staff = new QGridLayout(Frame5);
    txtApprovedBy = box(Frame5, QStringLiteral("txtApprovedBy"));
    labelled(staff, 0, 0, QStringLiteral("Approved By"), txtApprovedBy);
    txtAdmitting = box(Frame5, QStringLiteral("txtAdmitting"));
    lblAdmitting = labelled(staff, 1, 0, QStringLiteral("Admitting"), txtAdmitting);
    txtBilling = box(Frame5, QStringLiteral("txtBilling"));
    lblBilling = labelled(staff, 2, 0, QStringLiteral("Billing"), txtBilling);
    txtAR = box(Frame5, QStringLiteral("txtAR"));
    lblAR = labelled(staff, 3, 0, QStringLiteral("A / R "), txtAR);
    side->addWidget(Frame5);
    Frame2 = named(new QGroupBox(this), QStringLiteral("Frame2"));
    auto* kinds = new QVBoxLayout(Frame2);
    auto check = [&](const QString& caption, const QString& name) {
        auto* c = named(new QCheckBox(caption, Frame2), name);
        kinds->addWidget(c);
        return c;
    };
    chkTCT = check(QStringLiteral("TCT"), QStringLiteral("chkTCT"));
    chkRCM = check(QStringLiteral("RCM"), QStringLiteral("chkRCM"));
    chkCHM = check(QStringLiteral("CHM"), QStringLiteral("chkCHM"));
    chkPostDated = check(QStringLiteral("POSTDATED CHECKS"), QStringLiteral("chkPostDated"));
    chkOthers = check(QStringLiteral("OTHERS"), QStringLiteral("chkOthers"));
    Frame2->hide();
    side->addWidget(Frame2);
    side->addStretch();
    top->addLayout(side, 1);
    layout->addLayout(top);

    Frame6 = named(new QGroupBox(QStringLiteral("MAKER"), this), QStringLiteral("Frame6"));
    auto* makers = new QVBoxLayout(Frame6);
    grdMaker = named(new ctlGrid(Frame6), QStringLiteral("grdMaker"));
    grdMaker->setMinimumHeight(ui::Twips(1800));
    makers->addWidget(grdMaker);
    layout->addWidget(Frame6);

    auto* bottom = new QHBoxLayout;
    Frame7 = named(new QGroupBox(QStringLiteral("Schedule of Payment"), this), QStringLiteral("Frame7"));
    auto* schedule = new QGridLayout(Frame7);
    schedule->addWidget(new QLabel(QStringLiteral("Description"), Frame7), 0, 0);
    schedule->addWidget(new QLabel(QStringLiteral("Amount"), Frame7), 0, 1);
    schedule->addWidget(new QLabel(QStringLiteral("Date"), Frame7), 0, 2);
    // Controls count from 0, while grid row 0 holds the headings and the stored columns count from
    // 1. Instalment i therefore sits in row i + 1 and is kept in Description, SAmount and Sdate
    // number i + 1.
    for (int i = 0; i < 7; ++i) {
        txtDescription.Add(i, box(Frame7, QStringLiteral("txtDescription_%1").arg(i)));
        txtSAmount.Add(i, box(Frame7, QStringLiteral("txtSAmount_%1").arg(i)));
        txtSDate[i] = picker(Frame7, QStringLiteral("txtSDate%1").arg(i + 1));
        schedule->addWidget(txtDescription[i], i + 1, 0);
        schedule->addWidget(txtSAmount[i], i + 1, 1);
        schedule->addWidget(txtSDate[i], i + 1, 2);
    }
    bottom->addWidget(Frame7, 2);
    FrameAdditionals = named(new QGroupBox(QStringLiteral("ADDITIONAL(S)"), this), QStringLiteral("FrameAdditionals"));
    auto* additionals = new QGridLayout(FrameAdditionals);
    for (int i = 0; i < 6; ++i) {
        txtAdd[i] = box(FrameAdditionals, QStringLiteral("txtAdd%1").arg(i + 1));
        // The third box is named with a small "v". Qt compares object names by case, so a lookup
        // has to spell it the same way.
        txtAddVal[i] =
            box(FrameAdditionals, i == 2 ? QStringLiteral("txtAddval3") : QStringLiteral("txtAddVal%1").arg(i + 1));
        additionals->addWidget(new QLabel(QStringLiteral("%1.").arg(i + 1), FrameAdditionals), i, 0);
        additionals->addWidget(txtAdd[i], i, 1);
        additionals->addWidget(txtAddVal[i], i, 2);
    }
    bottom->addWidget(FrameAdditionals, 1);
    layout->addLayout(bottom);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const char* captions[3] = {"&Save/Print", "&Cancel", "&Reprint"};
    // The buttons stand as Save/Print, Reprint, Cancel, but each keeps its own index, because
    // cmdOptions_Click chooses by it: 0 saves, 2 reprints, 1 closes.
    for (int i : {0, 2, 1}) {
        auto* button =
            named(new QPushButton(QString::fromLatin1(captions[i]), this), QStringLiteral("cmdOptions_%1").arg(i));
        // In a dialog, Enter can press an auto-default button even while a box has the focus. Here
        // Enter only moves to the next box, so no button may take it.
        button->setAutoDefault(false);
        cmdOptions.Add(i, button);
        buttons->addWidget(button);
        ui::Connect(button, &QPushButton::clicked, this, [this, i] { cmdOptions_Click(i); });
    }
    layout->addLayout(buttons);
    // Cancel has to work while a box holds a text its leave check refuses; otherwise the window
    // could not be left without first correcting an entry that is to be dropped anyway.
    ui::SetSkipsLeaveCheck(cmdOptions[1]);

    // What the note's save keeps of each box (Add1..6 are kept twice, in Additional1..6 too, of the same width).
    const auto note = [](const QString& column) { return QStringLiteral("Billing..tbTolvPromisory.") + column; };
    ui::FitToColumn(txtRemarks, note(QStringLiteral("Remarks")), kRemarksWidth);
    ui::FitToColumn(txtCollateral, note(QStringLiteral("Collateral")), 300);
    ui::FitToColumn(txtTermofPayment, note(QStringLiteral("Terms")), 300);
    ui::FitToColumn(txtApprovedBy, note(QStringLiteral("ApprovedBy")), 40);
    ui::FitToColumn(txtAdmitting, note(QStringLiteral("AdmittingStaff")), 40);
    ui::FitToColumn(txtBilling, note(QStringLiteral("BillingStaff")), 40);
    ui::FitToColumn(txtAR, note(QStringLiteral("ReceivableStaff")), 40);
    const std::pair<QLineEdit*, const char*> amounts[] = {{txtAmount, "Amount"},
                                                          {txtTotal, "HospBill"},
                                                          {txtPF, "ProfFee"},
                                                          {txtInterestRate, "InterestRate"},
                                                          {txtLOA, "loa"},
                                                          {txtCreditCard, "CreditCard"},
                                                          {txtMBF, "MBF"},
                                                          {txtGuarantee1, "Guarantee1"},
                                                          {txtGuarantee2, "Guarantee2"},
                                                          {txtGuarantee3, "Guarantee3"},
                                                          {txtGuarantee4, "Guarantee4"}};
    for (const auto& [box, column] : amounts)
        ui::FitToColumn(box, note(QString::fromLatin1(column)), 0);
    for (int i = 0; i < 7; ++i) {
        ui::FitToColumn(txtDescription[i], note(QStringLiteral("Description%1").arg(i + 1)), 100);
        ui::FitToColumn(txtSAmount[i], note(QStringLiteral("SAmount%1").arg(i + 1)), 0);
    }
    for (int i = 0; i < 6; ++i) {
        ui::FitToColumn(txtAdd[i], note(QStringLiteral("Add%1").arg(i + 1)), 100);
        ui::FitToColumn(txtAddVal[i], note(QStringLiteral("Addval%1").arg(i + 1)), 0);
    }

    // Keys: Enter moves on as a Tab would (the maker grid and the remarks take it themselves); an apostrophe
    // never reaches a box; letters become capitals.
    SetKeyPreview([this](int key) {
        if (key == '\'')
            return 0;
        if (key == ui::vbKeyReturn) {
            // The focus may be on a child, such as the editor inside the grid or the inner area of
            // the remarks, hence the ancestor tests. A focused button is left out so that Enter
            // does not move on from it. No focus at all gives null.
            QWidget* focus = QApplication::focusWidget();
            if (focus && !grdMaker->isAncestorOf(focus) && focus != txtRemarks && !txtRemarks->isAncestorOf(focus) &&
                !qobject_cast<QAbstractButton*>(focus)) {
                // The Tab goes out as a real key press and is handled before sendEvent returns, so
                // the focus moves by the usual tab order.
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QCoreApplication::sendEvent(focus, &tab);
            }
            return key;
        }
        return ui::UpperCaseLetter(key);
    });
    for (QLineEdit* amount :
         {txtAmount.data(), txtPF.data(), txtTotal.data(), txtLOA.data(), txtCreditCard.data(), txtMBF.data(),
          txtDeduction.data(), txtGuarantee1.data(), txtGuarantee2.data(), txtGuarantee3.data(), txtGuarantee4.data()})
        ui::SetKeyFilter(amount, amountKey);
    for (QLineEdit* amount : txtAddVal)
        ui::SetKeyFilter(amount, amountKey);
    // The amount due, the hospital total and the fee come from the stay and keep its sign; what the clerk adds
    // (deductions, guarantees, additionals, instalments) is never below zero.
    amountBoxes_.clear(); // the boxes of an earlier opening are gone
    // The value stored with each box says whether an amount below zero may stay in it.
    // AmountBoxLeft gets it from two sides: the leave check set below, and FocusedAmountBoxShown
    // before a save.
    for (QLineEdit* amount : {txtAmount.data(), txtTotal.data(), txtPF.data()})
        amountBoxes_.insert(amount, true);
    // The interest rate is kept in a money column as the amounts are, so it is stored and shown as they are.
    QList<QLineEdit*> parts{txtInterestRate, txtLOA,        txtCreditCard, txtMBF,
                            txtGuarantee1,   txtGuarantee2, txtGuarantee3, txtGuarantee4};
    for (QLineEdit* value : txtAddVal)
        parts << value;
    for (int i = 0; i < 7; ++i)
        parts << txtSAmount[i];
    for (QLineEdit* part : parts)
        amountBoxes_.insert(part, false);
    // The check runs long after this loop has ended, so it captures copies of the box pointer and
    // the flag and not the iterator.
    for (auto box = amountBoxes_.cbegin(); box != amountBoxes_.cend(); ++box)
        ui::SetLeaveCheck(
            box.key(), [this, amount = box.key(), negative = box.value()] { return AmountBoxLeft(amount, negative); });
    ui::SetLeaveCheck(txtPN, [this] {
        if (txtPN->text().isEmpty()) {
            ui::MsgBox(QStringLiteral("Please enter PN Number"), ui::vbInformation);
            return false;
        }
        return true;
    });

    // These connections form a chain: a changed part sets the deduction, the deduction sets the
    // total, and the total sets the amount due. textChanged also fires when code sets a text, so
    // loading a note runs the same chain as typing does.
    for (QLineEdit* part : {txtLOA.data(), txtCreditCard.data(), txtMBF.data()})
        ui::Connect(part, &QLineEdit::textChanged, this, [this] { DeductionsRule(); });
    // The amount due leads back to the total, which closes a circle with the next connection;
    // setBox ends it once the texts agree.
    for (QLineEdit* part : {txtDeduction.data(), txtAmount.data()})
        ui::Connect(part, &QLineEdit::textChanged, this, [this] { TotalRule(); });
    for (QLineEdit* part : {txtPF.data(), txtTotal.data()})
        ui::Connect(part, &QLineEdit::textChanged, this, [this] { AmountDueRule(); });
    // The guarantees end in their own total. Nothing connects that total to the amount due, so a
    // guarantee does not lower what the note promises.
    for (QLineEdit* part : {txtGuarantee1.data(), txtGuarantee2.data(), txtGuarantee3.data(), txtGuarantee4.data()})
        ui::Connect(part, &QLineEdit::textChanged, this, [this] { GuaranteesRule(); });
    ui::Connect(grdMaker.data(), &ctlGrid::Browse, this, [this] { grdMaker_Browse(); });
    // The handler answers through the bool reference, so it has to run directly inside the grid's
    // signal; a queued call would come too late to keep the entry open.
    connect(grdMaker.data(), &ctlGrid::ValidateEntry, this,
            [this](bool& cancel) { ui::Guard([&] { grdMaker_ValidateEntry(cancel); }); });
    resize(ui::Twips(13500), ui::Twips(10500));
}

// Fits the captions and frames to the client, then fills the window. LoadPromisory needs the
// AdmissionNumber of the opener, and it prepares the maker grid itself before it writes rows.
void frmPromisory::Form_Load()
{
    const QString client = ModTOLV::ClientCode;
    if (client == QLatin1String("ZUQ")) {
        lblAdmitting->setText(QStringLiteral("P.N. IN CHARGE"));
        lblAR->setText(QStringLiteral("ACCOUNTANT"));
        lblBilling->setText(QStringLiteral("ADMIN. ASST."));
    } else if (client == QLatin1String("YUTE")) {
        Frame2->show();
    } else if (client == QLatin1String("GASPO")) {
        Frame4->hide();
        Frame3->show();
    }
    LoadPromisory();
    LoadDoctorList();
    // Sets the same size, headings and locks once more after the load; the texts it writes are
    // those of the heading row only.
    SetupMakerGrid();
    // With the BIR sequence on, the clerk sees "[AUTO]" while the hidden txtPN still holds the
    // note's number, which Note() goes on reading.
    const bool bir = ModTOLV::ActivateBIRPrintSequence == 1;
    txtPN->setVisible(!bir);
    txtBIRPN->setVisible(bir);
    if (bir)
        txtBIRPN->setText(QStringLiteral("[AUTO]"));
}

// ---------------------------------------------------------------------------------------------
// Opening

void frmPromisory::LoadPromisory()
{
    // Fills the window from the stored note, or as a new note when there is none, and then puts
    // today's balance and fees over the amounts in both cases. The rules run all the while, so the
    // boxes pass through interim totals that the closing lines settle.
    db::Recordset rs = session::OpenClient(notes::LoadPromisorySql(AdmissionNumber));
    PromisoryExists = !rs.Eof();
    // Empty when the stay has no note, and that is how SavePromisoryNote tells a new note from one
    // it may write over.
    loaded_ = db::RecordReadOf(rs);
    // clear() leaves a null text, which PrintNote takes as no signed figures. A signed amount of
    // zero is stored as "0" and is not null, so it is still printed.
    signedAmount_.clear();
    signedTotal_.clear();
    if (!rs.Eof()) {
        // What the note was signed for, which its reprint prints; a note stored without its amount prints what the
        // window shows.
        if (!rs[QStringLiteral("Amount")].isNull()) {
            signedAmount_ = plainAmount(rs[QStringLiteral("Amount")]);
            signedTotal_ = plainAmount(rs[QStringLiteral("HospBill")]);
        }
        auto text = [&rs](const char* column) { return rs.Fields(QString::fromLatin1(column)).Text(); };
        auto number = [&rs](const char* column) { return plainNumber(rs[QString::fromLatin1(column)]); };
        auto amount = [&rs](const char* column) { return plainAmount(rs[QString::fromLatin1(column)]); };
        txtPN->setText(text("PnNumber"));
        // This already runs TotalRule. The balance box is still empty at this point and counts as
        // 0, so the total shown for now is only 0 less the deductions.
        txtAmount->setText(text("Amount"));
        dtpDueDate->SetValue(storedDate(rs[QStringLiteral("DueDate")]));
        dtpNoticeDate->SetValue(storedDate(rs[QStringLiteral("PromisoryDate")]));
        txtRemarks->setPlainText(text("Remarks"));
        txtInterestRate->setText(number("InterestRate"));
        // Does not last as loaded: setting the LOA, MBF and credit card boxes below runs
        // DeductionsRule, which leaves the sum of the three here.
        txtDeduction->setText(amount("deduction"));
        txtTotal->setText(amount("HospBill"));
        txtPF->setText(amount("ProfFee"));
        txtLOA->setText(amount("loa"));
        txtMBF->setText(amount("MBF"));
        txtCreditCard->setText(amount("CreditCard"));
        txtApprovedBy->setText(text("ApprovedBy"));
        txtAdmitting->setText(text("AdmittingStaff"));
        txtBilling->setText(text("BillingStaff"));
        txtAR->setText(text("ReceivableStaff"));
        txtCollateral->setText(text("Collateral"));
        txtTermofPayment->setText(text("Terms"));
        // UpdatePromisorySql sends the additional values once as amounts and, for these clients, a
        // second time as quoted text. The window shows the second set to them and the first set to
        // the others.
        const bool keptTwice = notes::KeepsAdditionalTexts(ModTOLV::ClientCode);
        for (int k = 1; k <= 6; ++k) {
            const QString item = rs.Fields(QStringLiteral("Add%1").arg(k)).Text();
            const QString value = rs.Fields(QStringLiteral("Addval%1").arg(k)).Text();
            txtAdd[k - 1]->setText(keptTwice ? rs.Fields(QStringLiteral("Additional%1").arg(k)).Text().trimmed()
                                             : item);
            txtAddVal[k - 1]->setText(keptTwice ? rs.Fields(QStringLiteral("AdditionalValue%1").arg(k)).Text().trimmed()
                                                : value);
        }
        QLineEdit* guarantees[4] = {txtGuarantee1, txtGuarantee2, txtGuarantee3, txtGuarantee4};
        for (int k = 1; k <= 4; ++k)
            guarantees[k - 1]->setText(rs.Fields(QStringLiteral("Guarantee%1").arg(k)).Text());
        for (int k = 1; k <= 7; ++k) {
            txtDescription[k - 1]->setText(rs.Fields(QStringLiteral("Description%1").arg(k)).Text());
            txtSAmount[k - 1]->setText(rs.Fields(QStringLiteral("SAmount%1").arg(k)).Text());
            txtSDate[k - 1]->SetValue(storedDate(rs[QStringLiteral("Sdate%1").arg(k)]));
        }
        if (ModTOLV::ClientCode == QLatin1String("YUTE")) {
            // The order is that of Note() and of the indexes in CollateralFlagsSql. A NULL flag
            // leaves its box unchecked.
            QCheckBox* kinds[5] = {chkTCT, chkRCM, chkCHM, chkPostDated, chkOthers};
            const char* columns[5] = {"TCT", "RCM", "CHM", "PostDated", "Others"};
            for (int i = 0; i < 5; ++i) {
                const QVariant flag = rs[QString::fromLatin1(columns[i])];
                kinds[i]->setChecked(!flag.isNull() && lang::CBool(flag));
            }
        }
        // The grid needs its six rows before the codes can be written into rows 1 to 5.
        SetupMakerGrid();
        // Rows 1 to 5 in the order in which Note() reads them back into codes, so a note opened
        // and saved keeps each signer in place.
        const char* signers[5] = {"MakerCode", "CoMakerCode", "CoMaker3", "CoMaker4", "CoMaker5"};
        for (int r = 1; r <= 5; ++r)
            grdMaker->SetText(r, 1, text(signers[r - 1]));
        for (int r = 1; r < grdMaker->Rows(); ++r) {
            const QString code = grdMaker->GetText(r, 1).trimmed();
            if (code.isEmpty())
                continue;
            // Suppose row 1 holds A1 and row 2 holds B9, which has no record: after the second
            // read CoMakerDetails still holds A1, the comparison below fails, and row 2 is not
            // given the details of A1.
            LoadCoMakerDetails(code);
            // A code the master does not hold leaves the details of the last person read: the row keeps
            // its code alone.
            if (CoMakerDetails[0].trimmed().compare(code, Qt::CaseInsensitive) == 0)
                FillMakerRow(r, grdMaker->GetText(r, 1), CoMakerDetails[1]);
        }
    } else {
        // Only a forecast of the number. Another workstation may take it before this note is
        // saved, so SavePromisoryNote reads the highest number again under its lock and
        // UpdatePromisory shows the result.
        db::Recordset next = session::OpenClient(notes::NextPnNumberSql());
        txtPN->setText(notes::PnNumberText(next.Eof() ? QVariant() : next[QStringLiteral("PnNumber")]));
        const QDate today = notes::BusinessDay();
        dtpDueDate->SetValue(today);
        dtpNoticeDate->SetValue(today);
        for (ui::DatePicker* date : txtSDate)
            date->SetValue(today);
        SetupMakerGrid();
    }
    rs.Close();

    // The window shows what the stay owes today, for a stored note too: Save/Print issues the stay's note anew, which
    // promises today's figures (a payment since would otherwise be promised again, a charge since never); the Reprint
    // prints the figures the note was signed for.
    txtARBalance->setText(lang::CStr(session::Billing().clsAR().HospitalBill(AdmissionNumber)));
    // Starts the rules with today's balance. With a balance of 1000 and deductions of 200, the box
    // gets 1000, the amount due changes, and TotalRule brings the box down to 800.
    txtTotal->setText(txtARBalance->text());
    // The fees as the stay still owes them, like the hospital bill beside them: the fees charged, without what was
    // paid, deducted or discounted of them, would have the patient promise to pay that again.
    txtPF->setText(notes::ProfFeeText(QVariant::fromValue(session::Billing().clsAR().MedicalFee(AdmissionNumber))));
    // Covers the case where total and fee already showed these very texts: no signal was sent
    // then, and AmountDueRule has not run.
    setBox(txtAmount, notes::TotalText(lang::CurrencyOrZero(txtTotal->text()) + lang::CurrencyOrZero(txtPF->text())));
}

// Lists the doctors of the stay's fees below one blank item. Rows without a name are skipped, so
// they add no further blanks.
void frmPromisory::LoadDoctorList()
{
    db::Recordset rs = session::OpenClient(notes::LoadPFSql(AdmissionNumber));
    cboMD->clear();
    cboMD->addItem(QString());
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString doctor = rs.Fields(QStringLiteral("Description")).Text();
        if (!doctor.isEmpty())
            cboMD->addItem(doctor);
    }
    // Qt selects the first item added to an empty combo box. Going back to -1 leaves nothing
    // chosen, and currentText then gives Note() an empty doctor.
    cboMD->setCurrentIndex(-1);
}

void frmPromisory::SetupMakerGrid()
{
    // Column 0 has no width, and row 0 holds the headings. That leaves rows 1 to 5 for the maker
    // and four co-makers, as many as PromisoryNote has room for.
    grdMaker->SetCols(10);
    grdMaker->SetRows(6);
    struct Column {
        const char* header;
        int width;
    };
    const Column columns[10] = {{"", 0},
                                {"ID", 1500},
                                {"NAME", 3000},
                                {"ADDRESS", 3000},
                                {"TEL. NO.", 1500},
                                {"RELATIONSHIP", 1500},
                                {"EMPLOYER", 3000},
                                {"EMPLOYER'S ADDRESS", 3000},
                                {"EMPLOYER'S TEL. NO.", 1500},
                                {"REMARKS", 4000}};
    for (int c = 0; c < 10; ++c) {
        grdMaker->SetColWidth(c, columns[c].width);
        grdMaker->SetText(0, c, QString::fromLatin1(columns[c].header));
        // Only the ID column can be typed in. The other columns are filled from the person's
        // record, so name and address cannot drift from the code.
        grdMaker->SetColumnLock(c, c != 1);
    }
    grdMaker->SetColumnBrowse(1, true);
    // The maker's code typed in a row is kept as the note's maker or co-maker of that row, each ten characters.
    ui::FitToColumn(grdMaker, 1, QStringLiteral("Billing..tbTolvPromisory.MakerCode"), 10);
}

// Reads one person into CoMakerDetails: 0 code, 1 name, 2 telephone, 3 address, 4 relationship, 5
// to 7 employer, 8 remarks. FillMakerRow depends on these places. With no record it returns early
// and the details of the person read before remain, so a caller that is unsure of the code has to
// compare it with place 0.
void frmPromisory::LoadCoMakerDetails(const QString& code)
{
    db::Recordset rs = session::OpenClient(notes::LoadCoMakersSql(code));
    if (rs.Eof())
        return;
    auto text = [&rs](const char* column) { return rs.Fields(QString::fromLatin1(column)).Text(); };
    // A NULL part leaves the composed name or address empty.
    auto joined = [&rs](std::initializer_list<std::pair<const char*, const char*>> parts) {
        // Each part brings the separator that follows it: last name A, first name B and middle
        // name C give "A, B C". A part that is blank but not NULL still adds its separator.
        QString result;
        for (const auto& [column, separator] : parts) {
            const QVariant value = rs[QString::fromLatin1(column)];
            if (value.isNull())
                return QString();
            result += lang::CStr(value) + QString::fromLatin1(separator);
        }
        return result;
    };
    CoMakerDetails = {text("Code"),
                      joined({{"LastName", ", "}, {"FirstName", " "}, {"MiddleName", ""}}),
                      text("TelNo"),
                      joined({{"Barangay", " "}, {"ZipCode", ""}}),
                      text("Relationship"),
                      text("Employer Name"),
                      text("Employer Address"),
                      text("Employer Tel. No."),
                      text("Remarks")};
}

// Asks the database again instead of relying on the answer from opening, since the stay's note may
// have been saved after that.
void frmPromisory::InfoCount(const QString& admissionNumber)
{
    db::Recordset rs = session::OpenClient(notes::InfoCountSql(admissionNumber));
    PromisoryExists = !rs.Eof();
    rs.Close();
}

// ---------------------------------------------------------------------------------------------
// The maker grid

bool frmPromisory::SearchCoMaker(const QString& code)
{
    // The answer goes into CoMakerSearchResult, code first and name second, and the return value
    // says whether there is one. Callers empty it beforehand, so a search without a choice leaves
    // no earlier person in it.
    db::Recordset rs = session::OpenClient(notes::CoMakersUtilitySql(code));
    const int rows = rs.RecordCount();
    bool found = false;
    // One match is taken at once, even for an empty code. A typed code with no match gets the
    // message, and anything else opens the list: several matches, or an empty code with none.
    if (rows == 1) {
        CoMakerSearchResult = {rs.Fields(QStringLiteral("Code")).Text(),
                               rs.Fields(QStringLiteral("Description")).Text()};
        found = true;
    } else if (!code.isEmpty() && rows < 2) {
        ui::MsgBox(QStringLiteral("Invalid Code!"), ui::vbCritical);
    } else {
        // The searcher is shared, so caption, criteria and query are all set before each use. Show
        // is modal, and Valid and the result are read once the list has closed.
        frmARSearcher& list = frmARSearcher::Default();
        list.SearchCaption = QStringLiteral("List of Co-Makers");
        list.Criteria = code;
        list.Query = notes::CoMakersUtilityQuery();
        list.Show(ui::Modal);
        if (list.Valid) {
            CoMakerSearchResult = {list.ResultCode, list.Description};
            found = true;
        }
    }
    rs.Close();
    return found;
}

// CoMakerDetails must already hold the person of this row. Code and name come from the caller,
// because a pick brings its own.
void frmPromisory::FillMakerRow(int row, const QString& code, const QString& name)
{
    grdMaker->SetText(row, 1, code);
    grdMaker->SetText(row, 2, name);
    // The grid shows the address before the telephone, while the details hold them the other way
    // round. Column 3 takes place 3, column 4 takes place 2, and columns 5 to 9 take places 4 to
    // 8.
    for (int c = 3; c <= 9; ++c)
        grdMaker->SetText(row, c, CoMakerDetails[c == 3 ? 3 : c == 4 ? 2 : c - 1]);
}

void frmPromisory::grdMaker_Browse()
{
    CoMakerSearchResult = {};
    // An empty code asks for everyone, so the list opens unless exactly one person exists. Closing
    // it without a choice ends in the message, and the row stays as it was.
    if (!SearchCoMaker(QString())) {
        ui::MsgBox(QStringLiteral("Co-Maker Code does not exist..."), ui::vbCritical);
        return;
    }
    LoadCoMakerDetails(CoMakerSearchResult[0]);
    FillMakerRow(grdMaker->Row(), CoMakerSearchResult[0], CoMakerSearchResult[1]);
    // The cell may be open for typing, so the entry gets the chosen code as well and agrees with
    // the row just filled.
    grdMaker->SetTextEntry(CoMakerSearchResult[0]);
}

// A code typed in the ID column is looked up as a pick is: one person fills the row; several open the
// list; an unknown code or no choice keeps the entry open.
void frmPromisory::grdMaker_ValidateEntry(bool& cancel)
{
    // Only the ID column is looked up; an entry in another column passes unchecked.
    if (grdMaker->Col() != 1)
        return;
    const QString code = grdMaker->TextEntry().trimmed();
    CoMakerSearchResult = {};
    if (!SearchCoMaker(code)) {
        cancel = true;
        return;
    }
    LoadCoMakerDetails(CoMakerSearchResult[0]);
    FillMakerRow(grdMaker->Row(), CoMakerSearchResult[0], CoMakerSearchResult[1]);
    grdMaker->SetTextEntry(CoMakerSearchResult[0]);
}

// ---------------------------------------------------------------------------------------------
// Running totals

void frmPromisory::DeductionsRule()
{
    // Half-typed boxes count by their leading number and empty ones as 0: "100", "" and "50.5"
    // give "150.5".
    setBox(txtDeduction,
           notes::TotalText(notes::LeadingAmount(txtLOA->text()) + notes::LeadingAmount(txtCreditCard->text()) +
                            notes::LeadingAmount(txtMBF->text())));
}

// Balance 1000, deductions 200 and fee 50 give a total of 800. AmountDueRule then sets 850, which
// runs this rule again; it finds 800 already shown, and the circle ends. An amount due typed by
// hand stays for the same reason, as the total comes out unchanged.
void frmPromisory::TotalRule()
{
    setBox(txtTotal,
           notes::TotalText(notes::LeadingAmount(txtARBalance->text()) - notes::LeadingAmount(txtDeduction->text())));
}

// Reads the whole text of each box, because the fee is shown grouped after opening: LeadingAmount
// would stop at the comma and take "1,234.50" for 1.
void frmPromisory::AmountDueRule()
{
    setBox(txtAmount, notes::TotalText(boxAmount(txtPF->text()) + boxAmount(txtTotal->text())));
}

void frmPromisory::GuaranteesRule()
{
    Currency total;
    for (QLineEdit* guarantee :
         {txtGuarantee1.data(), txtGuarantee2.data(), txtGuarantee3.data(), txtGuarantee4.data()})
        total += notes::LeadingAmount(guarantee->text());
    // Goes to a read-only box that Note() leaves out; the save and the print take the four
    // guarantees one by one.
    setBox(txtGuaranteeTotal, notes::TotalText(total));
}

// ---------------------------------------------------------------------------------------------
// Saving and printing

notes::PromisoryNote frmPromisory::Note() const
{
    // Copies the boxes as they stand, without checks or conversion; SavedAmount and the report
    // readings turn the texts into amounts later. Text set by code counts like typed text, so the
    // rules must have settled before this is called.
    notes::PromisoryNote n;
    n.stay = AdmissionNumber;
    n.hospNum = HospNum;
    n.dcrDate = dcrDate;
    n.patientName = PatientName;
    n.address = Address;
    n.telNum = TelNum;
    n.confinementDate = ConfinementDate;
    n.pnNumber = txtPN->text();
    n.dueDate = dtpDueDate->Value();
    n.noticeDate = dtpNoticeDate->Value();
    n.remarks = txtRemarks->toPlainText();
    n.amount = txtAmount->text();
    n.interestRate = txtInterestRate->text();
    n.deduction = txtDeduction->text();
    n.total = txtTotal->text();
    n.pf = txtPF->text();
    n.arBalance = txtARBalance->text();
    n.loa = txtLOA->text();
    n.creditCard = txtCreditCard->text();
    n.mbf = txtMBF->text();
    n.approvedBy = txtApprovedBy->text();
    n.admitting = txtAdmitting->text();
    n.billing = txtBilling->text();
    n.receivable = txtAR->text();
    n.collateral = txtCollateral->text();
    n.terms = txtTermofPayment->text();
    for (int r = 1; r <= 5; ++r) {
        // Grid rows count from 1 and the arrays from 0. Only columns 1 to 4 go with the note;
        // relationship, employer and remarks are shown for the clerk and looked up again at the
        // next opening.
        n.codes[r - 1] = grdMaker->GetText(r, 1);
        n.names[r - 1] = grdMaker->GetText(r, 2);
        n.addresses[r - 1] = grdMaker->GetText(r, 3);
        n.telephones[r - 1] = grdMaker->GetText(r, 4);
    }
    for (int k = 0; k < 6; ++k) {
        n.additional[k] = txtAdd[k]->text();
        n.additionalValue[k] = txtAddVal[k]->text();
    }
    const QLineEdit* guarantees[4] = {txtGuarantee1, txtGuarantee2, txtGuarantee3, txtGuarantee4};
    for (int k = 0; k < 4; ++k)
        n.guarantee[k] = guarantees[k]->text();
    for (int k = 0; k < 7; ++k) {
        n.description[k] = txtDescription[k]->text();
        n.scheduleAmount[k] = txtSAmount[k]->text();
        n.scheduleDate[k] = txtSDate[k]->Value();
    }
    // The order has to match the columns in CollateralFlagsSql, which picks them by index. Other
    // clients than YUTE have these boxes hidden, and for them the flags reach only the print.
    n.collateralKinds = {chkTCT->isChecked(), chkRCM->isChecked(), chkCHM->isChecked(), chkPostDated->isChecked(),
                         chkOthers->isChecked()};
    n.doctor = cboMD->currentText();
    return n;
}

// Answers whether the box may be left, with a message when it may not. It serves the leave checks
// and the save alike, so both hold to the same limits.
bool frmPromisory::AmountBoxLeft(QLineEdit* box, bool takesNegative)
{
    // The amount due is never left empty; the other boxes count an empty text as 0.
    const bool shown = !(box == txtAmount && box->text().trimmed().isEmpty()) && ui::ShowStoredAmount(box);
    // The sign is tested on the text as the box shows it after ShowStoredAmount. "-5" passes in
    // the fee box, which takes negatives, and is refused in the LOA box; zero passes in both.
    if (shown && (takesNegative || lang::CurrencyOrZero(box->text()) >= Currency()))
        return true;
    ui::MsgBox(QStringLiteral("Please enter a valid amount"), ui::vbInformation);
    return false;
}

bool frmPromisory::FocusedAmountBoxShown()
{
    // Alt+S clicks the button without moving the focus, so the leave check of the box being typed
    // in has not run yet. With no focus, or with a widget other than a line edit, the cast gives
    // null, which is not among the amount boxes, and the save may go on.
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    const auto negative = amountBoxes_.constFind(box);
    // A refusal leaves the focus where it is, in the box.
    return negative == amountBoxes_.cend() || AmountBoxLeft(box, *negative);
}

bool frmPromisory::UpdatePromisory()
{
    // Measures the trimmed text, because UpdatePromisorySql trims the remarks too: blanks at the
    // ends do not count against the limit.
    if (txtRemarks->toPlainText().trimmed().size() > kRemarksWidth) {
        ui::MsgBox(QStringLiteral("Remarks can hold no more than %1 characters.").arg(kRemarksWidth),
                   ui::vbInformation);
        txtRemarks->setFocus();
        return false;
    }
    notes::PromisoryNote note = Note();
    const QString client = ModTOLV::ClientCode;
    // The whole of SavePromisoryNote runs in one transaction, so the lock, the number, the note
    // and its fees stand or fall together. The row read at opening goes along for the check
    // against changes from elsewhere.
    const bool saved = session::SaveInTransaction(
        [&](db::Connection& connection) {
            note.pnNumber = notes::SavePromisoryNote(connection, note, client, loaded_);
        },
        {.after = QStringLiteral("\r\nAn error occured while saving the data!"), .title = QStringLiteral("Error")});
    // The number is shown only after a successful save. It has to be in the box before PrintNote
    // reads the window, as the print would otherwise carry the forecast number.
    if (saved)
        txtPN->setText(note.pnNumber);
    return saved;
}

void frmPromisory::cmdOptions_Click(int index)
{
    switch (index) {
    case 0:
        // The focused box is checked first, and a refusal there means nothing is sent. When either
        // step fails the window stays open with its entries, and nothing is printed.
        if (!FocusedAmountBoxShown() || !UpdatePromisory())
            return;
        ui::MsgBox(QStringLiteral("Data successfully saved"), ui::vbInformation);
        PrintNote(ModTOLV::ActivateTOLVPNV2 == 1 ? notes::NotePrint::SavePrintV2 : notes::NotePrint::SavePrint);
        break;
    case 2:
        // A reprint needs a stored note but saves none of the entries in the window. Without one,
        // the click does nothing.
        InfoCount(AdmissionNumber);
        if (!PromisoryExists)
            return;
        PrintNote(notes::NotePrint::Reprint);
        break;
    default:
        Unload();
        break;
    }
}

void frmPromisory::PrintNote(notes::NotePrint print)
{
    // Every value is read before the first viewer: the note is printed as the window showed it, a reprint at the
    // amount due and hospital total the note was signed for.
    notes::PromisoryNote note = Note();
    const bool reprint = print == notes::NotePrint::Reprint;
    // A note signed for 850 whose stay now owes 550 shows 550 in the window and is reprinted at
    // 850. Without signed figures, the values of the window stay in place. Only the local copy
    // changes, never the boxes.
    if (reprint && !signedAmount_.isNull()) {
        note.amount = signedAmount_;
        note.total = signedTotal_;
    }
    // Has to come before the report is prepared, so that fees kept by this first reprint are
    // already stored when the subreport is set up. Fees kept earlier are left as they are.
    if (reprint && !notes::NoteFeesKept(session::Connection(), note.stay))
        session::SaveInTransaction([&](db::Connection& connection) { notes::KeepNoteFees(connection, note.stay); });
    // The note is saved (or stored) by now: an error while printing is told and the window still closes.
    ui::Guard([&] {
        // Declared outside the inner block so that the report outlives the hourglass: the wait
        // cursor ends with the block, before the viewer opens.
        reportoutput::PreparedReport promissory;
        {
            ui::Hourglass busy;
            promissory = reportoutput::Prepare(ModTOLV::ReportsFolder + notes::NoteReportFile(print),
                                               notes::NoteReportValues(note, print));
            // KRV's first print goes out without the fees subreport, while its reprint has it like
            // everyone else's.
            if (reprint || ModTOLV::ClientCode != QLatin1String("KRV"))
                reportoutput::PrepareSubreport(promissory, QStringLiteral("ProfessionalFees"), {note.stay});
        }
        reportoutput::Show(promissory, {.caption = QStringLiteral("Promissory Note")});
        db::Recordset fees = session::OpenClient(notes::LoadPFSql(note.stay));
        // Any row from the fee query calls for the doctors' note; a stay without one gets the
        // promissory note alone.
        if (!fees.Eof()) {
            reportoutput::Show(
                reportoutput::Prepare(ModTOLV::ReportsFolder + QStringLiteral("\\DoctorsNote.rpt"),
                                      notes::DoctorsNoteValues(note, reprint, session::User().employeename())),
                {.caption = QStringLiteral("Doctors Note")});
        }
        fees.Close();
    });
    // Stands outside the guarded part, so the window closes after a failed print as well. After a
    // save this also retires loaded_, which still describes the row as it was before that save.
    Unload();
}
