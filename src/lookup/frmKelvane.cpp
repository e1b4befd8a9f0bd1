/*
 * Searches the master patient list by name, sex, hospital number, birth date and age, and hands
 * back one column of the picked row in HospNumber. Form_Load fills the boxes from the fields the
 * caller set and searches at once when a last name is given. Search() turns the controls into one
 * stored procedure call through SearchStatement(), binds the rows and switches its own button off
 * until a criterion changes. PickPatient() stores the result and unloads. The event filter checks
 * three of the boxes as the focus leaves them, with checking_ and closing_ holding it back where a
 * check would be out of place.
 */
#include "lookup/frmKelvane.h"

#include "core/ModAR.h"
#include "core/Session.h"
#include "lookup/LookupSupport.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace lookup {

// The arguments are passed by position, so their order must stay that of the procedure's
// parameters: last, first and middle name, sex, hospital number, birth key, lower age, upper age.
// The texts are trimmed and go through db::Quote; the ages go in as bare numbers.
QString MasterPatientSearchSql(const MasterSearchCriteria& c)
{
    return QStringLiteral("Patient_Data..sp_Adm_MasterPatientSearch ") + db::Quote(c.lastName.trimmed()) + "," +
           db::Quote(c.firstName.trimmed()) + "," + db::Quote(c.middleName.trimmed()) + "," +
           db::Quote(c.sex.trimmed()) + "," + db::Quote(c.hospNum.trimmed()) + "," + db::Quote(c.birthKey.trimmed()) +
           "," + QString::number(c.lowerAge) + "," + QString::number(c.upperAge);
}

// The sign is dropped, so "-30" gives 30, and "40000" is held at 32767. LeadingNumber below
// differs: it keeps the sign and turns a number beyond the limit into 0.
int AgeOf(const QString& text)
{
    // Ages are small whole numbers; anything beyond the 16-bit range is held at its limit.
    const double value = std::min(std::fabs(lang::Val(text)), 32767.0); // not money: an age
    return lang::CLng(value);
}

} // namespace lookup

namespace {

const char kGuide[] =
    "Computer records indicate that the following patient may have been confined in this hospital. Please verify "
    "this with the patient/guardian, be certain to check the name, date of birth and address. If the patient(s) "
    "displayed does not match the current admission, press ESC or Click on the 'Close' botton to continue. If the "
    "patient appears on the list,  highlight the name and press ENTER or double click..."; // not money: words of the
                                                                                           // guide

// The whole number at the start of a text, rounded (0 when there is none).
int LeadingNumber(const QString& text)
{
    const double value = lang::Val(text); // not money: an age
    // A number too large to be a year, month or day becomes 0, which ConvertToDate takes as not
    // given and CheckLeaving as a year before 1800.
    if (std::fabs(value) > 32767.0)
        return 0;
    return lang::CLng(value);
}

} // namespace

// Builds a key that is only as precise as what was entered: "1985", "3", "7" gives "1985.03.07",
// without a day "1985.03", without a month "1985". A day without a month is dropped. The two-digit
// padding keeps keys of one year in date order when compared as text. The day is checked against 1
// to 31, not against the length of the month.
QString frmKelvane::ConvertToDate(const QString& year, const QString& month, const QString& day)
{
    QString key = year.trimmed();
    const int m = LeadingNumber(month);
    if (m < 1 || m > 12)
        return key;
    key += QStringLiteral(".") + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    const int d = LeadingNumber(day);
    if (d < 1 || d > 31)
        return key;
    return key + QStringLiteral(".") + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
}

void frmKelvane::SetSearchText(const QString& text)
{
    // Loading comes first: the boxes are made in BuildControls, and Form_Load writes LastName into
    // this same box, which would replace a text set earlier.
    Load();
    txtName[0]->setText(text);
}

void frmKelvane::BuildControls()
{
    SetCaption(QStringLiteral("Master Patient Search"));
    auto* layout = new QVBoxLayout(this);
    tabSearch = new QTabWidget(this);
    tabSearch->setObjectName(QStringLiteral("tabSearch"));
    // A single "&" in a tab title marks a shortcut letter, so "&&" is needed to show one.
    const QString tabs[] = {QStringLiteral("Name && Sex"), QStringLiteral("Hosp.No."), QStringLiteral("Birth && Age")};
    fraSearcher.Clear();
    for (int i = 0; i < 3; ++i) {
        auto* frame = new QGroupBox(tabSearch);
        fraSearcher.Add(i, frame);
        tabSearch->addTab(frame, tabs[i]);
    }

    auto* nameGrid = new QGridLayout(fraSearcher[0]);
    const QString nameLabels[] = {QStringLiteral("Last Name"), QStringLiteral("First Name"),
                                  QStringLiteral("Middle Name")};
    txtName.Clear();
    for (int i = 0; i < 3; ++i) {
        auto* box = new QLineEdit(fraSearcher[0]);
        box->setObjectName(QStringLiteral("txtName%1").arg(i));
        txtName.Add(i, box);
        nameGrid->addWidget(new QLabel(nameLabels[i], fraSearcher[0]), i, 0);
        nameGrid->addWidget(box, i, 1);
    }
    Option1.Clear();
    Option1.Add(0, new QRadioButton(QStringLiteral("Male"), fraSearcher[0]));
    Option1.Add(1, new QRadioButton(QStringLiteral("Female"), fraSearcher[0]));
    auto* sexRow = new QHBoxLayout;
    sexRow->addWidget(Option1[0]);
    sexRow->addWidget(Option1[1]);
    nameGrid->addLayout(sexRow, 3, 1);

    auto* numberLayout = new QHBoxLayout(fraSearcher[1]);
    txtHospNum = new QLineEdit(fraSearcher[1]);
    txtHospNum->setObjectName(QStringLiteral("txtHospNum"));
    numberLayout->addWidget(new QLabel(QStringLiteral("Hospital Number"), fraSearcher[1]));
    numberLayout->addWidget(txtHospNum, 1);

    auto* birthGrid = new QGridLayout(fraSearcher[2]);
    txtBirthYear = new QLineEdit(fraSearcher[2]);
    txtBirthYear->setObjectName(QStringLiteral("txtBirthYear"));
    cboBirthMonth = new QComboBox(fraSearcher[2]);
    cboBirthDay = new QComboBox(fraSearcher[2]);
    // The items run from 1 without gaps, so an item's index is the month or day less one;
    // Form_Load relies on this when it selects them.
    for (int m = 1; m <= 12; ++m)
        cboBirthMonth->addItem(QString::number(m));
    for (int d = 1; d <= 31; ++d)
        cboBirthDay->addItem(QString::number(d));
    birthGrid->addWidget(new QLabel(QStringLiteral("Year"), fraSearcher[2]), 0, 0);
    birthGrid->addWidget(txtBirthYear, 0, 1);
    birthGrid->addWidget(new QLabel(QStringLiteral("Month"), fraSearcher[2]), 0, 2);
    birthGrid->addWidget(cboBirthMonth, 0, 3);
    birthGrid->addWidget(new QLabel(QStringLiteral("Day"), fraSearcher[2]), 0, 4);
    birthGrid->addWidget(cboBirthDay, 0, 5);
    // Radio buttons exclude each other within one parent widget. The age pair sits in the third
    // frame and the sex pair in the first, so choosing in one pair leaves the other alone.
    optAge.Clear();
    optAge.Add(0, new QRadioButton(QStringLiteral("Equal to"), fraSearcher[2]));
    optAge.Add(1, new QRadioButton(QStringLiteral("Between"), fraSearcher[2]));
    txtAge.Clear();
    for (int i = 0; i < 3; ++i) {
        auto* box = new QLineEdit(fraSearcher[2]);
        box->setObjectName(QStringLiteral("txtAge%1").arg(i));
        txtAge.Add(i, box);
    }
    birthGrid->addWidget(optAge[0], 1, 0, 1, 2);
    birthGrid->addWidget(txtAge[0], 1, 2);
    birthGrid->addWidget(optAge[1], 2, 0, 1, 2);
    birthGrid->addWidget(txtAge[1], 2, 2);
    birthGrid->addWidget(new QLabel(QStringLiteral("and"), fraSearcher[2]), 2, 3);
    birthGrid->addWidget(txtAge[2], 2, 4);
    layout->addWidget(tabSearch);

    auto* buttons = new QHBoxLayout;
    Command1.Clear();
    // The position in this array is the button's index: the click handler below runs Search for 0
    // and NewSearch for 1 and closes for the rest, and eventFilter knows Close as 2.
    const QString captions[] = {QStringLiteral("&Search"), QStringLiteral("&New Search"), QStringLiteral("&Close")};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(captions[i], this);
        b->setAutoDefault(false);
        Command1.Add(i, b);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);

    grdPatient = new ui::FlexGrid(this);
    grdPatient->setObjectName(QStringLiteral("grdPatient"));
    grdPatient->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    layout->addWidget(grdPatient, 1);

    fraGuide = new QGroupBox(QStringLiteral("Guideline:"), this);
    auto* guideLayout = new QVBoxLayout(fraGuide);
    lblGuide = new QLabel(fraGuide);
    lblGuide->setWordWrap(true);
    guideLayout->addWidget(lblGuide);
    layout->addWidget(fraGuide);
    resize(ui::Twips(10500), ui::Twips(8000));

    // Window keys: letters upper-cased, an apostrophe dropped, Enter moves on (the list takes it).
    SetKeyPreview([](int key) { return lookup::UpperNoApostrophe(key); });
    SetEnterMovesNext(true);
    SetEscCloses(true);

    ui::Connect(tabSearch.data(), &QTabWidget::currentChanged, this, [this](int index) { TabChanged(index); });
    Command1.Connect(&QPushButton::clicked, this, [this](int index) {
        if (index == 0)
            Search();
        else if (index == 1)
            NewSearch();
        else
            Unload();
    });
    // Search() switches its button off when it runs; a changed criterion switches it on again
    // through this, so the same search is not simply repeated.
    auto enableSearch = [this] {
        if (Command1.Contains(0))
            Command1[0]->setEnabled(true);
    };
    // textEdited is raised by the user's typing and not by setText or clear, so filling the boxes
    // from code leaves the Search button alone. The month and day lists use currentIndexChanged,
    // which code raises too.
    txtName.ForEach([&](int, QLineEdit* box) { connect(box, &QLineEdit::textEdited, this, enableSearch); });
    txtAge.ForEach([&](int, QLineEdit* box) { connect(box, &QLineEdit::textEdited, this, enableSearch); });
    connect(txtHospNum, &QLineEdit::textEdited, this, enableSearch);
    connect(txtBirthYear, &QLineEdit::textEdited, this, enableSearch);
    connect(cboBirthMonth, &QComboBox::currentIndexChanged, this, enableSearch);
    connect(cboBirthDay, &QComboBox::currentIndexChanged, this, enableSearch);
    optAge.ForEach([&](int, QRadioButton* option) {
        connect(option, &QRadioButton::toggled, this, [this, enableSearch](bool on) {
            if (on) {
                AgeOptionChanged();
                enableSearch();
            }
        });
    });
    Option1.ForEach([&](int index, QRadioButton* option) {
        connect(option, &QRadioButton::toggled, this, [this, index, enableSearch](bool on) {
            const QString sex = index == 0 ? QStringLiteral("M") : QStringLiteral("F");
            // Choosing one button also raises toggled(false) on the other, which is ignored here.
            // The comparison with Sex keeps Form_Load from counting as a change when it checks the
            // button for the value already given.
            if (on && Sex != sex) {
                Sex = sex;
                enableSearch();
            }
        });
    });
    ui::Connect(grdPatient.data(), &ui::FlexGrid::DblClick, this, [this] { PickPatient(); });
    ui::Connect(grdPatient.data(), &ui::FlexGrid::EnterPressed, this, [this] { PickPatient(); });
    // These are the boxes CheckLeaving has a rule for; the first name is left without a check.
    for (QLineEdit* box : {txtName[0], txtName[2], txtBirthYear.data()})
        box->installEventFilter(this);
}

void frmKelvane::Form_Load()
{
    closing_ = false;
    rows_ = db::ResultSet();
    tabSearch->setCurrentIndex(0);
    // setCurrentIndex raises no signal when the first tab is already current, so the frames and
    // searchKind_ are set directly.
    TabChanged(0);
    searchKind_ = QStringLiteral("Name");
    HospNumber.clear();
    txtName[0]->setText(LastName);
    txtName[1]->setText(FirstName);
    txtName[2]->setText(MiddleName);
    if (Sex == QLatin1String("M"))
        Option1[0]->setChecked(true);
    else if (Sex == QLatin1String("F"))
        Option1[1]->setChecked(true);
    txtHospNum->clear();
    // Qt selects the first item when a list is filled; -1 undoes that. The current text is then
    // empty, and ConvertToDate reads it as no month or day instead of as 1.
    cboBirthMonth->setCurrentIndex(-1);
    cboBirthDay->setCurrentIndex(-1);
    // A blank or unreadable BirthDate leaves month and day unselected. For 7 March 1985 the year
    // box gets "1985" and the lists get the indexes 2 and 6.
    if (!BirthDate.trimmed().isEmpty() && lang::IsDate(BirthDate)) {
        const QDate date = lang::CDate(BirthDate).date();
        txtBirthYear->setText(QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')));
        cboBirthMonth->setCurrentIndex(date.month() - 1);
        cboBirthDay->setCurrentIndex(date.day() - 1);
    }
    // All three age boxes are open until an option is chosen; AgeOptionChanged then leaves open
    // only those that belong to it.
    txtAge[0]->setEnabled(true);
    txtAge[1]->setEnabled(true);
    txtAge[2]->setEnabled(true);
    // Runs after the fields are filled, because SearchStatement reads the controls, and after the
    // month and day lists are set, because their signals would switch the Search button back on.
    if (!txtName[0]->text().trimmed().isEmpty())
        Search();
    lblGuide->setText(QString::fromLatin1(kGuide));
}

void frmKelvane::Form_Unload(bool& cancel)
{
    // From here on eventFilter checks no box, so the focus moving about while the window closes
    // brings up no message.
    closing_ = true;
}

void frmKelvane::TabChanged(int index)
{
    // Only the frame of the current tab can be typed in, but the others keep their contents, and
    // SearchStatement still reads names, sex, birth date and ages from them. Just the hospital
    // number depends on the tab, by way of searchKind_.
    fraSearcher.ForEach([index](int i, QGroupBox* frame) { frame->setEnabled(i == index); });
    searchKind_ = index == 1 ? QStringLiteral("Number") : QStringLiteral("Name");
}

void frmKelvane::AgeOptionChanged()
{
    const bool equal = optAge[0]->isChecked();
    txtAge[0]->setEnabled(equal);
    txtAge[1]->setEnabled(!equal);
    txtAge[2]->setEnabled(!equal);
}

QString frmKelvane::SearchStatement() const
{
    lookup::MasterSearchCriteria c;
    c.lastName = txtName[0]->text();
    c.firstName = txtName[1]->text();
    c.middleName = txtName[2]->text();
    c.sex = Sex;
    if (optAge[0]->isChecked()) {
        // "Equal to" is sent as a range with equal ends: 30 gives 30 to 30. "Between" sends both
        // ends in the order typed, and with neither option chosen both keep the initial values of
        // MasterSearchCriteria.
        c.lowerAge = c.upperAge = lookup::AgeOf(txtAge[0]->text());
    } else if (optAge[1]->isChecked()) {
        c.lowerAge = lookup::AgeOf(txtAge[1]->text());
        c.upperAge = lookup::AgeOf(txtAge[2]->text());
    }
    // A number left over on its tab must not narrow a search by name, so it is sent only while
    // that tab is current.
    c.hospNum = searchKind_ == QLatin1String("Number") ? txtHospNum->text() : QString();
    c.birthKey = ConvertToDate(txtBirthYear->text(), cboBirthMonth->currentText(), cboBirthDay->currentText());
    return lookup::MasterPatientSearchSql(c);
}

void frmKelvane::Search()
{
    Command1[0]->setEnabled(false);
    db::Recordset rs = session::PatientSearch().PatientClass().ExecuteCommand(SearchStatement());
    rows_ = rs.Data();
    ui::BindGrid(*grdPatient, rows_, false);
    if (rows_.rows.isEmpty()) {
        grdPatient->setEnabled(false);
    } else {
        grdPatient->setEnabled(true);
        ui::ShowRow(*grdPatient, 1);
        // Form_Load may search before the window is shown, and the focus is not moved then. Later
        // the focus goes to the list, so Enter can pick the first patient straight away.
        if (grdPatient->isVisible())
            grdPatient->setFocus();
    }
}

void frmKelvane::NewSearch()
{
    txtName.ForEach([](int, QLineEdit* box) { box->clear(); });
    txtHospNum->clear();
    txtBirthYear->clear();
    cboBirthMonth->setCurrentIndex(-1);
    cboBirthDay->setCurrentIndex(-1);
    txtAge.ForEach([](int, QLineEdit* box) { box->clear(); });
    for (ui::ControlArray<QRadioButton>* options : {&Option1, &optAge}) {
        options->ForEach([](int, QRadioButton* option) {
            // Qt does not let the checked button of an exclusive group be unchecked, so
            // exclusivity is lifted for the moment it takes to clear it.
            option->setAutoExclusive(false);
            option->setChecked(false);
            option->setAutoExclusive(true);
        });
    }
    // The handlers on the sex buttons ignore a button going off, so unchecking them does not reach
    // Sex; left as it was, it would still go into the next search.
    Sex.clear();
}

void frmKelvane::PickPatient()
{
    const int row = grdPatient->Row();
    // Without a data row, or when ReturnColumn is not a column of this result, the call does
    // nothing and the window stays open. Row 0 is the heading.
    if (rows_.rows.isEmpty() || row < 1 || row > rows_.rows.size() || ReturnColumn < 0 ||
        ReturnColumn >= grdPatient->Cols())
        return;
    grdPatient->SetCol(ReturnColumn);
    HospNumber = grdPatient->TextMatrix(row, ReturnColumn);
    Unload();
}

// Returns true when the focus may leave the box. A blank year passes; otherwise it must lie
// between 1800 and the current year, so "85" is refused, as is a text without a leading number,
// which reads as 0.
bool frmKelvane::CheckLeaving(QObject* box)
{
    if (box == txtName[0])
        return ModAR::ValidateName(txtName[0]->text(), false, true);
    if (box == txtName[2])
        return ModAR::ValidateName(txtName[2]->text(), true, false);
    if (box == txtBirthYear) {
        const int year = LeadingNumber(txtBirthYear->text());
        if (!txtBirthYear->text().trimmed().isEmpty() && (year > lang::Date().year() || year < 1800)) {
            ui::MsgBox(QStringLiteral("Invalid year of birth..."), ui::vbCritical);
            return false;
        }
    }
    return true;
}

bool frmKelvane::eventFilter(QObject* watched, QEvent* event)
{
    // checking_ stops a second round: the message box and the setFocus below move the focus
    // themselves and could bring the filter back here before the first check is done.
    if (event->type() == QEvent::FocusOut && !checking_ && !closing_ && IsLoaded()) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Qt has already recorded the new focus widget when it sends FocusOut, so this is where
        // the focus is going, or null when it leaves the application.
        QWidget* to = QApplication::focusWidget();
        // Leaving for Close, or for another window, checks nothing.
        const bool toClose = Command1.Contains(2) && to == Command1[2];
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !toClose) {
            checking_ = true;
            bool ok = true;
            ui::Guard([&] { ok = CheckLeaving(watched); });
            // The window is tested again because a message box may have been open in between, and
            // the focus is put back only while the window is still loaded. ok starts as true, so a
            // check that does not finish lets the focus go.
            if (!ok && IsLoaded())
                static_cast<QWidget*>(watched)->setFocus();
            checking_ = false;
        }
    }
    return ui::Form::eventFilter(watched, event);
}
