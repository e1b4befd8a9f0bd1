#pragma once

#include "platform/ui/Form.h"

#include <QPointer>

class QGroupBox;
class QLabel;
class QPushButton;
class ctlGrid;

// The warning that an out-patient visit still has requests waiting in other departments, with the
// departments and their number of requests, and a preview of the list. Set IDNUM and PatientName, then
// show it.
class frmOPDPendingRequest : public ui::Form, public ui::DefaultInstance<frmOPDPendingRequest> {
    Q_OBJECT

public:
    QString IDNUM;
    QString PatientName;

    QPointer<QLabel> lblMessage;
    QPointer<QGroupBox> fraDept;
    QPointer<ctlGrid> grdPendingCharges;
    QPointer<QPushButton> cmdView, cmdFileValue;

    void InitializeGrid();
    void LoadGridData();
    void cmdView_Click();

protected:
    void BuildControls() override;
    void Form_Load() override;
};

namespace statements {
// The warning text of a visit's pending requests.
QString PendingRequestMessage(const QString& patientName);
} // namespace statements
