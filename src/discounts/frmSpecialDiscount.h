#pragma once

#include "platform/ui/Form.h"

#include <QPointer>
#include <QString>

namespace ui {
class FlexGrid;
}

// The special discounts of one stay and discount type, by department: a read-only list closed with the
// window's close box.
class frmSpecialDiscount : public ui::Form, public ui::DefaultInstance<frmSpecialDiscount> {
    Q_OBJECT

public:
    QString AdmissionNumber;
    QString DiscountType;

    QPointer<ui::FlexGrid> mshList;

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    void InitGrid();
};
