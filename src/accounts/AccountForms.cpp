/*
 * Builds the widgets the account windows share and runs the checks and loads behind them. The
 * builders hand each widget to its Qt parent and a layout, and give the window a pointer or fill
 * its control array by index; FillStayHeader later relies on those indexes. A box check gives true
 * to let the focus go on and false to hold it. The checks share the flag ModTOLV::BrowseRequested,
 * which has to be set before a check runs and is reset when it ends. The zip code, religion and
 * nationality checks all run through CodeBoxCheck and differ in listing kind and columns.
 */
#include "accounts/AccountForms.h"

#include "core/BrowseRequest.h"
#include "core/ModTOLV.h"
#include "core/Session.h"
#include "lookup/CodeBoxes.h"
#include "lookup/LookupSupport.h"
#include "lookup/frmKelvane.h"
#include "platform/components/Billing.h"
#include "platform/components/CodeSearch.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"
#include "platform/receivable/PersonalAccount.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/Twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace accounts {

void AddTitleBand(QVBoxLayout& layout, QWidget* parent, const QString& subTitle, const QString& title,
                  QPointer<QLabel>& lblSTitle, QPointer<QLabel>& lblTitle, const QString& instruction,
                  QPointer<QLabel>* label3)
{
    lblSTitle = new QLabel(subTitle, parent);
    lblSTitle->setObjectName(QStringLiteral("lblSTitle"));
    lblTitle = new QLabel(title, parent);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont font = lblTitle->font();
    font.setBold(true);
    // The size is scaled from the label's own font, so a 10-point font gives a 16-point title.
    font.setPointSizeF(font.pointSizeF() * 1.6);
    lblTitle->setFont(font);
    // The shadow label sits two pixels (30 twips) under the title, in grey.
    lblSTitle->setFont(font);
    lblSTitle->setStyleSheet(QStringLiteral("color: #9a9a9a;"));
    auto* band = new QWidget(parent);
    auto* stack = new QGridLayout(band);
    stack->setContentsMargins(0, 0, 0, 0);
    // Both labels share cell (0, 0). The title is added second and so is painted over the shadow;
    // swapping the two calls would put the grey text on top.
    stack->addWidget(lblSTitle, 0, 0);
    stack->addWidget(lblTitle, 0, 0);
    lblSTitle->setContentsMargins(1, 2, 0, 0);
    layout.addWidget(band);
    // An instruction without a label3 to receive it is dropped. With no instruction, *label3 is
    // not touched.
    if (!instruction.isEmpty() && label3) {
        *label3 = new QLabel(instruction, parent);
        (*label3)->setObjectName(QStringLiteral("Label3"));
        layout.addWidget(*label3);
    }
}

// An empty label leaves its cell empty but does not move the box, so boxes stay aligned down the
// grid. A pair takes two columns: the next pair on the same row starts at column + 2.
QLineEdit* AddBox(QGridLayout& grid, QWidget* parent, int row, int column, const QString& label, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    if (!label.isEmpty())
        grid.addWidget(new QLabel(label, parent), row, column);
    grid.addWidget(box, row, column + 1);
    return box;
}

ui::MaskedEdit* AddDateBox(QGridLayout& grid, QWidget* parent, int row, int column, const QString& label,
                           const QString& name)
{
    auto* box = new ui::MaskedEdit(parent);
    box->setObjectName(name);
    box->SetMask(QStringLiteral("##/##/####"));
    if (!label.isEmpty())
        grid.addWidget(new QLabel(label, parent), row, column);
    grid.addWidget(box, row, column + 1);
    return box;
}

QPushButton* NewBrowseButton(QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    // At 15 twips to the pixel, 450 twips make the button 30 pixels wide.
    button->setFixedWidth(ui::Twips(450));
    return button;
}

QGroupBox* NameFrame(QWidget* parent, ui::ControlArray<QLineEdit>& names)
{
    auto* frame = new QGroupBox(QStringLiteral("Patient's Name"), parent);
    auto* grid = new QGridLayout(frame);
    const QString labels[] = {QStringLiteral("Last Name"), QStringLiteral("First Name"), QStringLiteral("Middle Name")};
    // Emptied first, so that building the frame again leaves no index pointing at a box of the
    // earlier one.
    names.Clear();
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(labels[i], frame);
        auto* box = new QLineEdit(frame);
        box->setObjectName(QStringLiteral("txtPatientName%1").arg(i));
        grid->addWidget(label, 0, i);
        grid->addWidget(box, 1, i);
        // The indexes 0 last, 1 first, 2 middle are what FillStayHeader and MasterSearchByName
        // read; another order here would swap the names there.
        names.Add(i, box);
    }
    return frame;
}

QGroupBox* GuarantorFrame(QWidget* parent, ui::ControlArray<QLineEdit>& guarantor)
{
    auto* frame = new QGroupBox(QStringLiteral("Responsible for the Patient's Account "), parent);
    auto* grid = new QGridLayout(frame);
    const QString labels[] = {QStringLiteral("Name"), QStringLiteral("Address"), QStringLiteral("Tel. #"),
                              QStringLiteral("Employer"), QStringLiteral("Emp. Add.")};
    guarantor.Clear();
    // The index is the grid row as well as the array index, so the labels must stay in the order
    // of the guarantor fields in FillStayHeader.
    for (int i = 0; i < 5; ++i)
        guarantor.Add(i, AddBox(*grid, frame, i, 0, labels[i], QStringLiteral("txtGuarantor%1").arg(i)));
    return frame;
}

void Fill(QLineEdit* box, const StayValues& values, StayField field)
{
    // The test is whether the field was taken, not whether it is empty: a field taken with an
    // empty value still blanks the box.
    if (box && values.Has(field))
        box->setText(values.Get(field));
}

void Fill(ui::MaskedEdit* box, const StayValues& values, StayField field)
{
    if (box && values.Has(field))
        box->SetText(values.Get(field));
}

void FillStayHeader(const StayHeaderBoxes& boxes, const StayValues& stay)
{
    using F = StayField;
    // Gives null for an array the window lacks or an index it does not hold, and Fill skips null.
    // One list of fields can therefore serve windows with fewer boxes.
    const auto element = [](const ui::ControlArray<QLineEdit>* boxes, int index) -> QLineEdit* {
        return boxes && boxes->Contains(index) ? (*boxes)[index] : nullptr;
    };
    const F guarantor[] = {F::GuarantorName, F::GuarantorAddress, F::GuarantorTelephone, F::GuarantorEmployer,
                           F::EmployerAddress};
    for (int i = 0; i < 5; ++i)
        Fill(element(boxes.guarantor, i), stay, guarantor[i]);
    Fill(boxes.admissionDate, stay, F::AdmissionDate);
    Fill(boxes.dischargeDate, stay, F::DischargeDate);
    Fill(boxes.room, stay, F::Room);
    Fill(boxes.hospNum, stay, F::HospNum);
    const F name[] = {F::LastName, F::FirstName, F::MiddleName};
    for (int i = 0; i < 3; ++i)
        Fill(element(boxes.patientName, i), stay, name[i]);
    Fill(element(boxes.address, 0), stay, F::HouseStreet);
    Fill(element(boxes.address, 1), stay, F::Barangay);
    Fill(boxes.zipCode, stay, F::ZipCode);
    Fill(element(boxes.address, 3), stay, F::TownProvince);
}

QGroupBox* AddressFrame(QWidget* parent, ui::ControlArray<QLineEdit>& address, QPointer<QLineEdit>& zipCode)
{
    auto* frame = new QGroupBox(QStringLiteral("Patient's Address"), parent);
    auto* grid = new QGridLayout(frame);
    address.Clear();
    address.Add(0, AddBox(*grid, frame, 0, 0, QStringLiteral("House/St."), QStringLiteral("txtAddress0")));
    address.Add(1, AddBox(*grid, frame, 1, 0, QStringLiteral("Barangay"), QStringLiteral("txtAddress1")));
    // Town and province keeps index 3 although it sits in grid row 2. Index 2 stays unused, so
    // code that walks the address boxes must ask Contains first.
    address.Add(3, AddBox(*grid, frame, 2, 0, QStringLiteral("Town/Prov."), QStringLiteral("txtAddress3")));
    zipCode = AddBox(*grid, frame, 3, 0, QStringLiteral("Zip Code"), QStringLiteral("txtZipCode"));
    return frame;
}

void AddOptionButtons(QVBoxLayout& layout, QHBoxLayout& buttons, QWidget* parent,
                      ui::ControlArray<QPushButton>& options, const QString& saveCaption, const QString& cancelCaption)
{
    // The stretch comes after whatever the window has already put in the row, which therefore
    // stays at the left while the pair goes to the right.
    buttons.addStretch();
    options.Clear();
    options.Add(0, new QPushButton(saveCaption, parent));
    options.Add(1, new QPushButton(cancelCaption, parent));
    buttons.addWidget(options[0]);
    buttons.addWidget(options[1]);
    // The outer layout takes ownership of the row, so `buttons` must be made with new and belong
    // to no other layout.
    layout.addLayout(&buttons);
    ui::SetSkipsLeaveCheck(options[1]);
}

bool ConfirmExit()
{
    return ui::MsgBox(QStringLiteral("Are you sure you want to exit w/o saving?"), ui::vbQuestion | ui::vbYesNo,
                      QStringLiteral("Vreification")) == ui::vbYes;
}

bool CompanyCodeCheck(QLineEdit* code, QLineEdit* name)
{
    // The destructor runs on each return and on an exception, but only after the return value is
    // worked out, so the search still sees the request. A request left set would make the next
    // empty box open a search.
    struct ClearBrowse {
        ~ClearBrowse() { ModTOLV::BrowseRequested = false; }
    } clearBrowse;
    const QString text = code->text();
    // A personal account code is accepted as it stands: no search runs and the name box keeps its
    // text.
    if (receivable::IsPersonalAccountCode(text))
        return true;
    // A box holding only blanks counts as empty here.
    if (ModTOLV::TrimLen(text) == 0 && !ModTOLV::BrowseRequested) {
        name->clear();
        return true;
    }
    if (lookup::SearchCodeInto(code, name, lookup::Companies))
        return true;
    ui::MsgBox(QStringLiteral("Account Code does not exist..."), ui::vbCritical);
    return false;
}

// The pointers in `filled` are used without a null test, unlike those in StayHeaderBoxes, so a
// window must list only boxes it has built.
bool LoadStayOrClear(const std::function<void()>& load, const StayBoxes& filled)
{
    try {
        load();
        return true;
    } catch (...) {
        // The boxes are emptied before the error is shown, so no half-loaded stay stands behind
        // the message.
        for (ui::ControlArray<QLineEdit>* boxes : filled.arrays)
            boxes->ForEach([](int, QLineEdit* box) { box->clear(); });
        for (QLineEdit* box : filled.boxes)
            box->clear();
        for (ui::MaskedEdit* box : filled.dates)
            box->SetText(kEmptyDateBox);
        for (QTextEdit* text : filled.texts)
            text->clear();
        // std::current_exception gives the error only while it is being handled, so this call has
        // to stay inside the catch block.
        ui::ReportError(std::current_exception());
        return false;
    }
}

bool CodeBoxCheck(QLineEdit* code, const std::function<void(const components::CodeRecord&)>& fill,
                  const std::function<void()>& clearDescription, int kind, bool notFoundMovesOn)
{
    struct ClearBrowse {
        ~ClearBrowse() { ModTOLV::BrowseRequested = false; }
    } clearBrowse;
    if (ModTOLV::TrimLen(code->text()) == 0 && !ModTOLV::BrowseRequested) {
        clearDescription();
        return true;
    }
    // A browse request ignores what is typed: with "12" in the box the search gets an empty text
    // on a request, and "12" otherwise.
    QString criteria = ModTOLV::BrowseRequested ? QString() : code->text();
    if (!session::CodeSearch().SearchListing(criteria, kind))
        return notFoundMovesOn;
    // The record is read with the same kind that was searched, and only after a pick; until then
    // neither box has been changed.
    fill(session::CodeSearch().Record(kind));
    return true;
}

QString MasterSearchByName(const ui::ControlArray<QLineEdit>& names)
{
    frmKelvane& search = frmKelvane::Default();
    // The names go in before the window is shown, and the number is read once the modal Show has
    // returned.
    search.LastName = names[0]->text();
    search.FirstName = names[1]->text();
    search.MiddleName = names[2]->text();
    search.ReturnColumn = 3;
    search.Show(ui::Modal);
    return search.HospNumber;
}

bool ZipCodeBoxCheck(QLineEdit* zipCode, QLineEdit* townProvince)
{
    // Town and province come as two values of the record and are joined for the one box. No
    // notFoundMovesOn is passed, so a search without a pick holds the focus.
    return CodeBoxCheck(
        zipCode,
        [=](const components::CodeRecord& r) {
            zipCode->setText(r.ResultCode);
            townProvince->setText(TownProvince(r.Value(QStringLiteral("Town")), r.Value(QStringLiteral("Province"))));
        },
        [=] { townProvince->clear(); }, 0);
}

// A code and description pair of a listing kind whose description column is `column`.
static bool CodeAndDescriptionCheck(QLineEdit* code, QLineEdit* description, int kind, const QString& column,
                                    bool notFoundMovesOn)
{
    return CodeBoxCheck(
        code,
        [=](const components::CodeRecord& r) {
            // The code box takes the picked record's code, which after a browse request can differ
            // from what was typed.
            code->setText(r.ResultCode);
            description->setText(r.Value(column));
        },
        [=] { description->clear(); }, kind, notFoundMovesOn);
}

bool ReligionBoxCheck(QLineEdit* code, QLineEdit* description)
{
    return CodeAndDescriptionCheck(code, description, 2, QStringLiteral("Religion"), false);
}

// Here the caller decides whether a search without a pick holds the focus; ReligionBoxCheck always
// holds it.
bool NationalityBoxCheck(QLineEdit* code, QLineEdit* description, bool notFoundMovesOn)
{
    return CodeAndDescriptionCheck(code, description, 7, QStringLiteral("Nationality"), notFoundMovesOn);
}

// The procedure P with the values A and B gives P 'A','B'. Values are matched by position, so
// their order must be that of the procedure's parameters. The blank after the name is added here.
QString ProcedureCallWithoutBlanks(const QString& procedure, const QStringList& values)
{
    QStringList quoted;
    for (const QString& value : values)
        quoted << db::Quote(value);
    return procedure + QLatin1Char(' ') + quoted.join(QLatin1Char(','));
}

int TextBoxAndButtonKeys(int key)
{
    QWidget* control = QApplication::focusWidget();
    // With no focused widget both casts give null and the key passes unchanged. A QTextEdit is
    // neither type, so apostrophes and small letters can be typed there.
    if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QAbstractButton*>(control))
        return key;
    return lookup::UpperNoApostrophe(key);
}

} // namespace accounts
