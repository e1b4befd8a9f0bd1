#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

// "Accounts Receivable Information": the name and title of the credit and collection officer whom
// letters and reports print as the receivable head.
class frmARInfo : public ui::Form, public ui::DefaultInstance<frmARInfo> {
    Q_OBJECT

public:
    QPointer<QLabel> lblSTitle;
    QPointer<QLabel> lblTitle;
    QPointer<QLineEdit> txtHead;
    QPointer<QLineEdit> txtTitle;
    ui::ControlArray<QPushButton> cmdOptions; // 0 "&Save", 1 "&Cancel"

    void Save();

protected:
    void BuildControls() override;
    void Form_Load() override;
};

namespace accounts {
// The head and title go trimmed.
QString UpdateTOLVInfoSql(const QString& head, const QString& title);
} // namespace accounts
