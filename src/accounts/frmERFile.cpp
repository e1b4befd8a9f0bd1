/*
 * Shows the patient's name and the findings recorded for one visit, in boxes that cannot be
 * edited. Form_Load starts the single read, which is keyed by AdmissionNumber, so that member has
 * to be set before the form loads.
 */
#include "accounts/frmERFile.h"

#include "accounts/AccountForms.h"
#include "core/Session.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Guard.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace accounts {

QString LoadERFindingsSql(const QString& stayNumber)
{
    return QStringLiteral("Billing..sp_TOLV_LoadERFindings ") + db::Quote(stayNumber);
}

} // namespace accounts

void frmERFile::BuildControls()
{
    SetCaption(QStringLiteral("ER Findings"));
    auto* layout = new QVBoxLayout(this);
    accounts::AddTitleBand(*layout, this, QStringLiteral("ER Findings"), QStringLiteral("ER Findings"), lblSTitle,
                           lblTitle);
    auto* grid = new QGridLayout;
    txtIDNum = accounts::AddBox(*grid, this, 0, 0, QStringLiteral("Adm. #"), QStringLiteral("txtIDNum"));
    txtPatientName =
        accounts::AddBox(*grid, this, 1, 0, QStringLiteral("Patient's Name"), QStringLiteral("txtPatientName"));
    // Read-only rather than disabled, so the text can still be selected and copied.
    txtIDNum->setReadOnly(true);
    txtPatientName->setReadOnly(true);
    layout->addLayout(grid);
    auto* findings = new QGroupBox(QStringLiteral("Findings"), this);
    auto* findingsLayout = new QVBoxLayout(findings);
    txtFindings = new QTextEdit(findings);
    txtFindings->setObjectName(QStringLiteral("txtFindings"));
    txtFindings->setReadOnly(true);
    findingsLayout->addWidget(txtFindings);
    layout->addWidget(findings, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdClose = new QPushButton(QStringLiteral("&Close     "), this);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    ui::Connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
}

// Hands over the load together with the controls that depend on its result. The admission number
// is not among them, because it comes from the caller and not from the query.
void frmERFile::Form_Load()
{
    accounts::LoadStayOrClear([this] { LoadERFindings(); }, {.boxes = {txtPatientName}, .texts = {txtFindings}});
}

void frmERFile::LoadERFindings()
{
    // Shown before the query runs, so the number stands even when no findings exist.
    txtIDNum->setText(AdmissionNumber);
    db::Recordset rs = session::Connection().Execute(accounts::LoadERFindingsSql(AdmissionNumber));
    // The open test comes first so that Eof is only asked of an open result. Without a row the
    // name and findings are left untouched.
    if (!rs.IsOpen() || rs.Eof())
        return;
    txtPatientName->setText(lang::ToText(rs["PxName"]));
    // Set as plain text, so characters that look like markup appear as they were entered.
    txtFindings->setPlainText(lang::ToText(rs["Findings"]));
}
