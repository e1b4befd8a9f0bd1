#pragma once

#include "accounts/StayLoading.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QGridLayout;
class QHBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QVBoxLayout;
class QWidget;

namespace components {
class CodeRecord;
} // namespace components
namespace ui {
class MaskedEdit;
} // namespace ui

// What the account windows share: their title band, the frames of the patient's name, address and
// guarantor, date boxes, the account-code rule and the keys they preview.
namespace accounts {

// The title band: two labels, the second a shade lower, and the instruction line under them (no
// instruction when `instruction` is empty).
void AddTitleBand(QVBoxLayout& layout, QWidget* parent, const QString& subTitle, const QString& title,
                  QPointer<QLabel>& lblSTitle, QPointer<QLabel>& lblTitle, const QString& instruction = QString(),
                  QPointer<QLabel>* label3 = nullptr);

// A text box named `name`, added to the grid at (row, column + 1) after its label at (row, column).
QLineEdit* AddBox(QGridLayout& grid, QWidget* parent, int row, int column, const QString& label, const QString& name);
// A date box (mask "##/##/####", empty "  /  /    ") the same way.
ui::MaskedEdit* AddDateBox(QGridLayout& grid, QWidget* parent, int row, int column, const QString& label,
                           const QString& name);

// A narrow "..." button beside a code box.
QPushButton* NewBrowseButton(QWidget* parent);

// "Patient's Name": txtPatientName(0) to (2).
QGroupBox* NameFrame(QWidget* parent, ui::ControlArray<QLineEdit>& names);
// "Responsible for the Patient's Account ": txtGuarantor(0) to (4).
QGroupBox* GuarantorFrame(QWidget* parent, ui::ControlArray<QLineEdit>& guarantor);

// Puts a loaded field into its box when the loader took it; a box may be null.
void Fill(QLineEdit* box, const StayValues& values, StayField field);
void Fill(ui::MaskedEdit* box, const StayValues& values, StayField field);

// The boxes of a stay window's header that a loaded stay fills; a box the window lacks stays null.
struct StayHeaderBoxes {
    const ui::ControlArray<QLineEdit>* guarantor = nullptr; // 0 name, 1 address, 2 telephone, 3 employer, 4 its address
    ui::MaskedEdit* admissionDate = nullptr;
    ui::MaskedEdit* dischargeDate = nullptr;
    QLineEdit* room = nullptr;
    QLineEdit* hospNum = nullptr;
    const ui::ControlArray<QLineEdit>* patientName = nullptr; // 0 last, 1 first, 2 middle
    const ui::ControlArray<QLineEdit>* address = nullptr;     // 0 house/street, 1 barangay, 3 town and province
    QLineEdit* zipCode = nullptr;
};
// Puts each loaded field of the stay into its header box; a field the loader did not take leaves its box.
void FillStayHeader(const StayHeaderBoxes& boxes, const StayValues& stay);

// "Patient's Address": txtAddress(0) house/street, (1) barangay, (3) town and province, and the zip code.
QGroupBox* AddressFrame(QWidget* parent, ui::ControlArray<QLineEdit>& address, QPointer<QLineEdit>& zipCode);

// The windows' option pair optOptions(0) (save) and (1) (cancel or close), added at the right of `buttons`,
// which then closes `layout`. Leaving a box for the second button never runs the box's check.
void AddOptionButtons(QVBoxLayout& layout, QHBoxLayout& buttons, QWidget* parent,
                      ui::ControlArray<QPushButton>& options, const QString& saveCaption, const QString& cancelCaption);

// "Are you sure you want to exit w/o saving?" answered Yes.
bool ConfirmExit();

// The check of a company code box (with its name box) in the windows that take a hospital number as the
// personal account unchanged: a browse request or a typed code is looked up through the billing
// component's company search; a code it refuses empties both boxes, says so and keeps the focus. An
// empty box without a request empties the name. The browse request is cleared whatever the outcome.
bool CompanyCodeCheck(QLineEdit* code, QLineEdit* name);

// The boxes a stay window's load fills: box arrays, single boxes, date boxes and text areas.
struct StayBoxes {
    QList<ui::ControlArray<QLineEdit>*> arrays;
    QList<QLineEdit*> boxes;
    QList<ui::MaskedEdit*> dates;
    QList<QTextEdit*> texts;
};
// Runs a stay window's load. A stay that cannot be read leaves the window with the numbers it was
// given and nothing half loaded: every box the load fills is emptied (a date box shows its empty
// mask), the error is shown and false given.
bool LoadStayOrClear(const std::function<void()>& load, const StayBoxes& filled);

// Sets the stay of a modeless stay window and shows it; an open window is loaded again for the new
// stay, so that what it saves is always the stay it shows.
template <class Window>
void OpenStayWindow(Window& window, const QString& hospNum, const QString& admissionNumber, int mode)
{
    if (window.IsLoaded() && !window.Unload())
        return;
    window.HospNum = hospNum;
    window.AdmissionNumber = admissionNumber;
    window.Show(static_cast<ui::ShowMode>(mode));
}

// The check of a code-search box (zip code, religion, nationality): an empty box without a browse
// request only clears the description; otherwise the code is looked up (the whole list on a browse
// request) and a pick fills code and description. Nothing picked keeps the focus in the box, or lets it
// go on with both boxes as they are when `notFoundMovesOn`. The browse request is cleared whatever the
// outcome.
bool CodeBoxCheck(QLineEdit* code, const std::function<void(const components::CodeRecord&)>& fill,
                  const std::function<void()>& clearDescription, int kind, bool notFoundMovesOn = false);

// The master patient search on the three name boxes (last, first, middle): the hospital number the
// user picked, "" when none.
QString MasterSearchByName(const ui::ControlArray<QLineEdit>& names);

// The three code-search boxes of a person's record: the zip code (with the town and province box),
// the religion and the nationality (each with its description box), checked as CodeBoxCheck says.
bool ZipCodeBoxCheck(QLineEdit* zipCode, QLineEdit* townProvince);
bool ReligionBoxCheck(QLineEdit* code, QLineEdit* description);
bool NationalityBoxCheck(QLineEdit* code, QLineEdit* description, bool notFoundMovesOn = false);

// A procedure call whose values are text literals separated by commas without blanks.
QString ProcedureCallWithoutBlanks(const QString& procedure, const QStringList& values);

// The key preview of the windows that filter only the keys typed in a text box or on a button: there
// an apostrophe is dropped and letters are upper-cased; elsewhere the key passes as typed.
int TextBoxAndButtonKeys(int key);

} // namespace accounts
