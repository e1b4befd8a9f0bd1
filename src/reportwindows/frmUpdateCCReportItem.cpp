/*
 * Lays out a window of four labelled edit boxes, which start empty; the window is the parent of
 * each, so Qt destroys them with it and the QPointer members then read null.
 */
#include "reportwindows/frmUpdateCCReportItem.h"

#include <QFormLayout>
#include <QLineEdit>

void frmUpdateCCReportItem::BuildControls()
{
    SetCaption(QStringLiteral("Update Report Item"));
    auto* layout = new QFormLayout(this);
    Text3 = new QLineEdit(this);
    txtBeginningBalance = new QLineEdit(this);
    Text1 = new QLineEdit(this);
    Text2 = new QLineEdit(this);
    layout->addRow(QStringLiteral("Account"), Text3);
    layout->addRow(QStringLiteral("Beginning Balance"), txtBeginningBalance);
    layout->addRow(QStringLiteral("A/R"), Text1);
    layout->addRow(QStringLiteral("Collection"), Text2);
}
