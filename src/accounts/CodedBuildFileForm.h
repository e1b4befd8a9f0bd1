#pragma once

#include "platform/ui/Form.h"

#include <QPointer>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
} // namespace ui

namespace accounts {

// What tells the collectors' window from the section heads' window: captions, the list procedure, the
// code check's table and the save procedure.
struct CodedBuildFileTexts {
    QString title;         // the title labels
    QString listFrame;     // the frame around the list
    QString thirdLabel;    // the label of txtTitle
    QString listSql;       // the list procedure
    QString codeCheckSql;  // "Select * from <table> where <code column> = " before the quoted code
    QString saveProcedure; // "<procedure> " before the four quoted values
    QString table;         // what the save procedure writes, "Database..table"
    QString codeColumn;    // the column txtCode is saved into
    QString thirdColumn;   // the column txtTitle is saved into
    int thirdWidth = 0;    // and the characters it holds
};

QString CodeCheckSql(const CodedBuildFileTexts& texts, const QString& code);
// The four values untrimmed; the status is "Y" for an active row, "N" otherwise.
QString SaveCodedRowSql(const CodedBuildFileTexts& texts, const QString& code, const QString& name,
                        const QString& third, bool active);

// A small build file kept by code: code, name, a third text and an active mark, listed in a grid that
// a double-click copies back into the boxes. A new code that exists already is refused when the focus
// leaves the code box.
class CodedBuildFileForm : public ui::Form {
    Q_OBJECT

public:
    QPointer<QLabel> lblSTitle;
    QPointer<QLabel> lblTitle;
    QPointer<QLineEdit> txtCode;
    QPointer<QLineEdit> txtName;
    QPointer<QLineEdit> txtTitle;
    QPointer<QCheckBox> chkStatus;
    QPointer<ui::FlexGrid> grdSection;
    QPointer<QPushButton> cmdAdd;
    QPointer<QPushButton> cmdSave;
    QPointer<QPushButton> cmdCancel;

    // Loads the list from the list procedure.
    void LoadSectionHeads();
    // Empties the boxes for a new entry (the Active box keeps its state) and puts the focus in the code.
    void ClearText();
    bool CodeCheck();
    void Save();
    // Copies the grid's current row into the boxes; nothing on a row without a code.
    void EditCurrentRow();

protected:
    explicit CodedBuildFileForm(CodedBuildFileTexts texts);
    void BuildControls() override;
    void Form_Load() override;

private:
    const CodedBuildFileTexts texts_;
};

} // namespace accounts

// "List of Collectors": the cash collectors that the ledgers offer (the active ones).
class frmCollectors : public accounts::CodedBuildFileForm, public ui::DefaultInstance<frmCollectors> {
    Q_OBJECT

public:
    frmCollectors();
};

// "Section Heads": the section heads that report windows look up with their names and titles.
class frmSectionHeads : public accounts::CodedBuildFileForm, public ui::DefaultInstance<frmSectionHeads> {
    Q_OBJECT

public:
    frmSectionHeads();
};
