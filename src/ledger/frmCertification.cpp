/*
 * Asks for the outcome of a stay and an additional text, then shows the certification report.
 * BuildControls must run before Form_Load, which sets the first option and the opening text on the
 * controls it made. On OK, cmdOptions_Click gathers the choices with the patient members, which
 * must be filled by then, prepares the report and its two subreports, closes the window and shows
 * the result.
 */
#include "ledger/frmCertification.h"

#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Twips.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ledger {

// The gap after "request of" and the open end after "Issued this" stay in the box for the user to
// complete; the report receives whatever the box holds at OK.
QString CertificationOpeningText()
{
    return QStringLiteral("       This certificate is issued upon the request of   for whatever purpose it may serve "
                          "him/her best. Issued this ");
}

} // namespace ledger

void frmCertification::BuildControls()
{
    SetCaption(QStringLiteral(" "));
    auto* layout = new QVBoxLayout(this);
    lblTitle = new QLabel(QStringLiteral("Certification"), this);
    QFont title = lblTitle->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.4);
    lblTitle->setFont(title);
    lblSTitle = new QLabel(QStringLiteral("Certification"), this);
    lblSTitle->hide(); // the title's shadow
    layout->addWidget(lblTitle);
    auto* results = new QHBoxLayout;
    const char* captions[2] = {"Recovered", "Medically Expired"};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(captions[i]), this);
        option->setObjectName(QStringLiteral("btnResult_%1").arg(i));
        // The index carries the meaning: Form_Load and cmdOptions_Click take button 0 as
        // "Recovered", so reordering the captions would put the wrong result on the certificate.
        btnResult.Add(i, option);
        results->addWidget(option);
    }
    results->addStretch();
    layout->addLayout(results);
    Frame1 = new QGroupBox(QStringLiteral("Additional Text"), this);
    auto* frame = new QVBoxLayout(Frame1);
    txtAdditionalText = new QPlainTextEdit(Frame1);
    txtAdditionalText->setObjectName(QStringLiteral("txtAdditionalText"));
    frame->addWidget(txtAdditionalText);
    layout->addWidget(Frame1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const char* buttonCaptions[2] = {"&OK", "&Cancel"};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(buttonCaptions[i]), this);
        button->setObjectName(QStringLiteral("cmdOptions_%1").arg(i));
        button->setAutoDefault(false);
        cmdOptions.Add(i, button);
        buttons->addWidget(button);
        // The index is captured by value because the loop variable is gone by the time a click
        // arrives.
        ui::Connect(button, &QPushButton::clicked, this, [this, i] { cmdOptions_Click(i); });
    }
    layout->addLayout(buttons);
    SetCancelButton(cmdOptions[1]);
    resize(ui::Twips(7000), ui::Twips(4500));
}

void frmCertification::Form_Load()
{
    // Radio buttons under one parent exclude each other, so from here on one is checked, and "not
    // button 0" can be read as medically expired.
    btnResult[0]->setChecked(true);
    txtAdditionalText->setPlainText(ledger::CertificationOpeningText());
}

void frmCertification::cmdOptions_Click(int index)
{
    if (index != 0) {
        Unload();
        return;
    }
    ui::Hourglass busy;
    const QString result =
        btnResult[0]->isChecked() ? QStringLiteral("recovered") : QStringLiteral("medically expired");
    const QString text = txtAdditionalText->toPlainText();
    ModTOLV::LoadCollectionHead();
    // The values carry no names, so their order here has to be the order the report expects.
    const reportoutput::PreparedReport certification =
        reportoutput::Prepare(ModTOLV::ReportsFolder + QStringLiteral("\\Certification.rpt"),
                              {AdmissionNumber, PatientName, Address, AdmDate, dcrDate, text, ModTOLV::CollectionHead,
                               ModTOLV::CollectionHeadTitle, Sex, result});
    reportoutput::PrepareSubreport(certification, QStringLiteral("HospitalBill"), {AdmissionNumber});
    reportoutput::PrepareSubreport(certification, QStringLiteral("MedicalFee"), {AdmissionNumber});
    // The window closes before the report shows; nothing of it is touched afterwards.
    Unload();
    // The hourglass would otherwise last until this method returns, and so stay on while Show
    // runs.
    busy.Release();
    reportoutput::Show(certification, {.caption = QStringLiteral("Certification")});
}
