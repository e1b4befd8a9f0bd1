#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
} // namespace ui

// "Build File of Co-Maker": co-makers of promissory notes searched by code or last name, shown with
// their employer and the patients whose notes they stand on, added, edited and deleted. Modal.
class frmCoMakerEntry : public ui::Form, public ui::DefaultInstance<frmCoMakerEntry> {
    Q_OBJECT

public:
    // 0 search, 1 town and province of the zip code, 2 code, 3 last, 4 first, 5 middle name, 6 street,
    // 7 zip code, 8 telephone, 9 relationship, 10 to 12 employer's name, address and telephone.
    ui::ControlArray<QLineEdit> txtFileValue;
    // 1 "...", 2 "&Add New", 3 "&Delete", 4 "&Save", 5 "&Close".
    ui::ControlArray<QPushButton> cmdFileValue;
    QPointer<ui::FlexGrid> mshFileValue;
    QPointer<ui::FlexGrid> mshFlexPx;
    QPointer<QLabel> lblInstruction;

    void ClearCoMakerFields();
    void SetupCoMakerGrids();
    void LoadCoMakers();
    void ShowCoMakerDetails();
    void LoadCoMakerPatients();
    // The address search of the zip code box: a pick fills the code and its town, none empties the town.
    bool SearchAddress();
    bool ZipCodeCheck();
    void AddNew();
    void Delete();
    void Save();
    void Close();

protected:
    void BuildControls() override;
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Pick();
};

namespace accounts {
QString LoadCoMakersSql(const QString& searchText);
QString LoadCoMakerPatientsSql(const QString& code);
// The twelve values quoted as the boxes hold them, commas without blanks: code, last, first, middle,
// street, zip, telephone, user, relationship, employer's name, address and telephone.
QString SaveCoMakerSql(const QStringList& values);
QString DeleteCoMakerSql(const QString& code);
} // namespace accounts
