#pragma once

#include "platform/db/Recordset.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace ui {
class FlexGrid;
} // namespace ui

// "Master Patient Search": looks in the patient master for a person confined before, by name and
// sex, by hospital number or by date of birth and age, and hands back the hospital number of the row
// the user picks (HospNumber, "" when none was picked).
class frmKelvane : public ui::Form, public ui::DefaultInstance<frmKelvane> {
    Q_OBJECT

public:
    // In (kept between uses; the boxes are filled from them at every load).
    int ReturnColumn = 0; // column of the result list (from 0) whose text is returned
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString Sex;       // "M", "F" or ""
    QString BirthDate; // any text that is a date
    // Out.
    QString HospNumber;

    // Writes the last-name box directly (loading the window).
    void SetSearchText(const QString& text);
    // The birth-date key: the year, then "." and the two-digit month and day when they are valid
    // (1980, 3, 7 gives "1980.03.07"; no valid month gives the year alone).
    static QString ConvertToDate(const QString& year, const QString& month, const QString& day);

    QPointer<QTabWidget> tabSearch;
    ui::ControlArray<QGroupBox> fraSearcher;
    ui::ControlArray<QLineEdit> txtName;    // 0 last, 1 first, 2 middle
    ui::ControlArray<QRadioButton> Option1; // 0 "Male", 1 "Female"
    QPointer<QLineEdit> txtHospNum;
    QPointer<QLineEdit> txtBirthYear;
    QPointer<QComboBox> cboBirthMonth;
    QPointer<QComboBox> cboBirthDay;
    ui::ControlArray<QRadioButton> optAge;  // 0 "Equal to", 1 "Between"
    ui::ControlArray<QLineEdit> txtAge;     // 0 the age, 1 and 2 the range
    ui::ControlArray<QPushButton> Command1; // 0 "&Search", 1 "&New Search", 2 "&Close"
    QPointer<ui::FlexGrid> grdPatient;
    QPointer<QGroupBox> fraGuide;
    QPointer<QLabel> lblGuide;

    void Search();
    void NewSearch();
    void PickPatient();
    // The statement of the search, from the boxes as they stand.
    QString SearchStatement() const;
    int RowCount() const { return rows_.rows.size(); }

protected:
    void BuildControls() override;
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TabChanged(int index);
    void AgeOptionChanged();
    bool CheckLeaving(QObject* box);
    QString searchKind_ = QStringLiteral("Name");
    db::ResultSet rows_;
    bool checking_ = false;
    bool closing_ = false;
};

namespace lookup {
struct MasterSearchCriteria {
    QString lastName, firstName, middleName, sex, hospNum, birthKey;
    int lowerAge = 0;
    int upperAge = 0;
};
QString MasterPatientSearchSql(const MasterSearchCriteria& criteria);
// An age box read as a whole number: the number at the start of its text, without its sign, rounded.
int AgeOf(const QString& text);
} // namespace lookup
