/*
 * Declares the read-only findings window and the function that builds its query; the caller
 * chooses the visit through a public member.
 */
#pragma once

#include "platform/ui/Form.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

// "ER Findings": the emergency-room findings of an out-patient visit, shown only.
class frmERFile : public ui::Form, public ui::DefaultInstance<frmERFile> {
    Q_OBJECT

public:
    // Set it before the form loads; the form itself only reads it, as the query's key.
    QString AdmissionNumber;

    QPointer<QLabel> lblSTitle;
    QPointer<QLabel> lblTitle;
    QPointer<QLineEdit> txtIDNum;
    QPointer<QLineEdit> txtPatientName;
    QPointer<QTextEdit> txtFindings;
    QPointer<QPushButton> cmdClose;

    void LoadERFindings();

protected:
    void BuildControls() override;
    void Form_Load() override;
};

namespace accounts {
QString LoadERFindingsSql(const QString& stayNumber);
} // namespace accounts
