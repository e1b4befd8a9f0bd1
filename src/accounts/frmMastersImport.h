#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QLineEdit;
class QListWidget;
class QPushButton;

// "Import Masters and Number Series": loads a hospital's companies, doctors, revenue codes, discount types, rental
// items and the first numbers of its series from the CSV files of a folder (mastersimport). Every refused row is
// listed with its file and line, and then nothing is loaded. Modal.
class frmMastersImport : public ui::Form, public ui::DefaultInstance<frmMastersImport> {
    Q_OBJECT

public:
    frmMastersImport();
    ~frmMastersImport() override;

    QPointer<QLineEdit> txtFolder;
    QPointer<QPushButton> cmdBrowse;
    QPointer<QListWidget> lstResult;          // what was loaded, or every row refused
    ui::ControlArray<QPushButton> cmdOptions; // 0 "&Import", 1 "&Close"

    void Browse();
    void ImportFolder();

protected:
    void BuildControls() override;
};
