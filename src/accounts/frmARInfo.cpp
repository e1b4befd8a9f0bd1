/*
 * Shows and changes the stored name and title of the collection head. Opening the form reads both
 * through ModTOLV into two boxes; saving sends both boxes back through one stored procedure and
 * then closes the form. A refused save leaves the form open with the typed text still in it.
 */
#include "accounts/frmARInfo.h"

#include "accounts/AccountForms.h"
#include "core/ModTOLV.h"
#include "core/Session.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounts {

QString UpdateTOLVInfoSql(const QString& head, const QString& title)
{
    return QStringLiteral("Billing..sp_TOLV_UpdateTOLVInfo ") + db::Quote(head.trimmed()) + QStringLiteral(", ") +
           db::Quote(title.trimmed());
}

} // namespace accounts

void frmARInfo::BuildControls()
{
    const QString title = QStringLiteral("Accounts Receivable Information");
    SetCaption(title);
    auto* layout = new QVBoxLayout(this);
    accounts::AddTitleBand(*layout, this, title, title, lblSTitle, lblTitle);
    auto* frame = new QGroupBox(QStringLiteral("Credit and Collection Officer"), this);
    auto* grid = new QGridLayout(frame);
    txtHead = accounts::AddBox(*grid, frame, 0, 0, QStringLiteral("Head"), QStringLiteral("txtHead"));
    txtTitle = accounts::AddBox(*grid, frame, 1, 0, QStringLiteral("Title"), QStringLiteral("txtTitle"));
    ui::FitToColumn(txtHead, QStringLiteral("Billing..tbTolvHeadInfo.CollectionHead"), 60);
    ui::FitToColumn(txtTitle, QStringLiteral("Billing..tbTolvHeadInfo.Title"), 60);
    layout->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The loop index below is both the button's key in the array and the number the click handlers
    // use, so the captions must keep their order: 0 saves, 1 cancels.
    cmdOptions.Clear();
    const QString captions[] = {QStringLiteral("&Save"), QStringLiteral("&Cancel")};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(captions[i], this);
        button->setObjectName(QStringLiteral("cmdOptions%1").arg(i));
        cmdOptions.Add(i, button);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    // Names keep the case they are typed in; only the apostrophe is kept out.
    SetKeyPreview([](int key) { return key == '\'' ? 0 : key; });
    SetEnterMovesNext(true);

    ui::Connect(cmdOptions[0], &QPushButton::clicked, this, [this] { Save(); });
    ui::Connect(cmdOptions[1], &QPushButton::clicked, this, [this] { Unload(); });
}

void frmARInfo::Form_Load()
{
    // A failed read is reported and ends the load before the boxes are touched, so they are not
    // filled from values that an earlier read left in ModTOLV.
    try {
        ModTOLV::LoadCollectionHead();
    } catch (...) {
        ui::ReportError(std::current_exception());
        return;
    }
    txtHead->setText(ModTOLV::CollectionHead);
    txtTitle->setText(ModTOLV::CollectionHeadTitle);
}

void frmARInfo::Save()
{
    // Unload is reached only when the statement went through; after a refusal the clerk can
    // correct the text and save again.
    try {
        session::Connection().Execute(accounts::UpdateTOLVInfoSql(txtHead->text(), txtTitle->text()));
    } catch (const std::exception&) {
        ui::MsgBox(ui::ErrorText(std::current_exception()));
        return;
    }
    ui::MsgBox(QStringLiteral("Data Successfully Save!"), ui::vbInformation);
    Unload();
}
