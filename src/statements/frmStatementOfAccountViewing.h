#pragma once

#include "platform/ui/Form.h"

#include <QPointer>

class QLabel;
class QPushButton;
class QWidget;

namespace ui {
class FlexGrid;
}

// The statement lines of one stay in a grid, in the order of a sort code, printed as
// "AccountViewing.rpt". Set AdmissionNumber and SortType, then show it.
class frmStatementOfAccountViewing : public ui::Form, public ui::DefaultInstance<frmStatementOfAccountViewing> {
    Q_OBJECT

public:
    QString AdmissionNumber;
    // Handed unchanged to the procedure and the report: 'D' by date, 'R' by revenue code, 'U' by encoder,
    // 'C' by reference; anything else orders by date.
    QString SortType;

    QPointer<QWidget> Picture1;
    QPointer<ui::FlexGrid> grdLookUp;
    QPointer<QLabel> lblTotal, lblTitle, lblSTitle;
    QPointer<QPushButton> cmdPrint, cmdCancel;

    void cmdPrint_Click();

protected:
    void BuildControls() override;
    void Form_Load() override;
};
