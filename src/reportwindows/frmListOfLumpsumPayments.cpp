/*
 * Offers four arrangements and two sort orders for the list of lump-sum payments and prints the
 * chosen one. A table pairs each caption with its report letter; BuildControls makes the radio
 * buttons from it and optOptions_Click reads the letter back by the same index. The presets are
 * set while the controls are built, as the window has no load step of its own.
 */
#include "reportwindows/frmListOfLumpsumPayments.h"

#include "core/ModTOLV.h"
#include "lookup/LookupSupport.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Guard.h"
#include "reportwindows/ReportFrame.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The arrangements and the letter each passes to the report.
const struct {
    // The position in the table is also the index in optOption, so reordering rows moves caption
    // and letter together. Both loops below count to 4 and must change with the number of rows.
    const char* caption;
    const char* letter;
} arrangements[] = {
    {"With Balances / by Date", "D"},
    {"With Balances / by OR #", "O"},
    {"With Balances / by Company", "C"},
    {"All by Date", "A"},
};

} // namespace

void frmListOfLumpsumPayments::BuildControls()
{
    SetCaption(QStringLiteral("List of Lumpsum Payments"));
    SetEscCloses(true);
    SetKeyPreview(lookup::UpperNoApostrophe);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("List of Lumpsum Payments"), this);
    reportwindows::AddTitle(layout, title, new QLabel(QStringLiteral("List of Lumpsum Payments"), this));

    auto* options = new QGroupBox(QStringLiteral("Report Options"), this);
    auto* kinds = new QVBoxLayout(options);
    for (int i = 0; i < 4; ++i) {
        optOption.Add(i, new QRadioButton(arrangements[i].caption, options));
        kinds->addWidget(optOption[i], 0, Qt::AlignLeft);
    }
    // Together with "Ascending" below, this preset means OK has a choice to work with even if the
    // user touches nothing.
    optOption[0]->setChecked(true);
    layout->addWidget(options);
    auto* order = new QGroupBox(this);
    auto* orders = new QHBoxLayout(order);
    OptReportOrder.Add(0, new QRadioButton(QStringLiteral("Ascending"), order));
    OptReportOrder.Add(1, new QRadioButton(QStringLiteral("Descending"), order));
    orders->addWidget(OptReportOrder[0]);
    orders->addWidget(OptReportOrder[1]);
    orders->addStretch(1);
    OptReportOrder[0]->setChecked(true);
    layout->addWidget(order);

    ui::AddOkCancel(layout, optOptions, [this](int index) { optOptions_Click(index); });
    layout->addWidget(
        new QLabel(QStringLiteral("Choose Report Type and Report Order   or <ESC>/Cancel to exit"), this));
}

void frmListOfLumpsumPayments::optOptions_Click(int index)
{
    if (index == 1) {
        Unload();
        return;
    }
    QString kind;
    // The buttons share one parent and exclude each other, so at most one letter is assigned.
    for (int i = 0; i < 4; ++i)
        if (optOption[i]->isChecked())
            kind = arrangements[i].letter;
    // The same letter means different things by position: "With Balances / by Company" with
    // Descending passes "C" and "D", while "With Balances / by Date" with Ascending passes "D" and
    // "A".
    reportwindows::RunReport(
        *this, {.file = "\\ListOfLumpsumPayments.rpt",
                .parameters = {kind, OptReportOrder[1]->isChecked() ? "D" : "A", ModTOLV::HospitalAddress},
                .caption = "List Of Lumpsum Payments",
                .closesWindow = true});
}
