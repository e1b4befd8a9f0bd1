#pragma once

#include "platform/ui/Form.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// "List of Patients": the patient picker of clsPatientList::SearchPatient. The user searches the
// patient master by the beginning of a last name and picks one patient.
class frmPatientList : public ui::Form, public ui::DefaultInstance<frmPatientList> {
    Q_OBJECT

public:
    // In: the search name. Out: the picked patient (HospNum empty when none was picked).
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString HospNum;

    QPointer<QLabel> lblTitle;
    QPointer<QLabel> lblSTitle;
    QPointer<QLabel> Label1;
    QPointer<QLineEdit> txtSearch;
    QPointer<QPushButton> cmdFind;
    QPointer<QTreeWidget> lvwLookUp;
    QPointer<QPushButton> cmdSelect;
    QPointer<QPushButton> cmdCancel;

    void cmdFind_Click();
    void cmdSelect_Click();
    void cmdCancel_Click();
    // A click on the header of column i (1-based).
    void lvwLookUp_ColumnClick(int column);
    QString HeaderIconKey(int column) const;

protected:
    void BuildControls() override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadMasterFilePatients(const QString& searchText);
    void SetPatientListColumns();

    bool columnSortedDescending_[9] = {};
};

namespace lookup {
// The master-file search of the patient picker.
QString PatientListQuery(const QString& searchText);
} // namespace lookup
