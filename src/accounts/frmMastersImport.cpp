/*
 * Lets the user choose a folder of CSV files and loads them into the database through
 * mastersimport::Import. Browse only fills the folder box, which can also be typed into;
 * ImportFolder reads that box, runs the import on the session's connection and turns the report
 * into list lines and one closing message. The window keeps no state beyond its controls.
 */
#include "accounts/frmMastersImport.h"

#include "accounts/AccountForms.h"
#include "accounts/MastersImport.h"
#include "core/Session.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("Import Masters and Number Series");

} // namespace

frmMastersImport::frmMastersImport() = default;
frmMastersImport::~frmMastersImport() = default;

void frmMastersImport::BuildControls()
{
    SetCaption(kTitle);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    txtFolder =
        accounts::AddBox(*grid, this, 0, 0, QStringLiteral("Folder of the CSV files"), QStringLiteral("txtFolder"));
    // A folder's path, which no save writes.
    ui::NoColumn(txtFolder);
    cmdBrowse = accounts::NewBrowseButton(this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    grid->addWidget(cmdBrowse, 0, 2);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(QStringLiteral("companies.csv, doctors.csv, revenuecodes.csv, discounttypes.csv, "
                                                "rentalitems.csv and series.csv, as the README lays them out"),
                                 this));
    lstResult = new QListWidget(this);
    lstResult->setObjectName(QStringLiteral("lstResult"));
    lstResult->setMinimumSize(560, 200);
    layout->addWidget(lstResult);
    // The button's position selects the action: 0 imports, anything else closes, so the captions
    // and this test must keep the same order.
    ui::AddButtonArray(layout, cmdOptions, {QStringLiteral("&Import"), QStringLiteral("&Close")},
                       [this](int i) {
                           if (i == 0)
                               ImportFolder();
                           else
                               Unload();
                       },
                       {.name = QStringLiteral("cmdOptions")});
    ui::Connect(cmdBrowse, &QPushButton::clicked, this, [this] { Browse(); });
}

void frmMastersImport::Browse()
{
    // The folder is the one of any file of it the user picks.
    const QString file =
        ui::OpenFileName(kTitle, QStringLiteral("CSV files (*.csv)|*.csv"), QString(), txtFolder->text());
    // A cancelled dialog returns an empty name and leaves the folder as it was. Picking
    // "C:/load/doctors.csv" puts "C:/load" in the box.
    if (!file.isEmpty())
        txtFolder->setText(QFileInfo(file).absolutePath());
}

void frmMastersImport::ImportFolder()
{
    // Cleared first, so the lines of an earlier run are not mistaken for this one's.
    lstResult->clear();
    const mastersimport::Report report = mastersimport::Import(session::Connection(), txtFolder->text().trimmed());
    if (!report.Imported()) {
        // Each refusal gets its own line to work through, while the message gives only their
        // number: one reads "1 row or file", three read "3 rows or files".
        lstResult->addItems(report.refused);
        ui::MsgBox(QStringLiteral("Nothing was imported: %1 to correct, listed in the window.")
                       .arg(report.refused.size() == 1 ? QStringLiteral("1 row or file")
                                                       : QStringLiteral("%1 rows or files").arg(report.refused.size())),
                   ui::vbCritical, kTitle);
        return;
    }
    QStringList loaded;
    // One pass fills both outputs: a file with 12 rows is listed as "doctors.csv: 12 rows" and
    // joins the message as "doctors.csv (12)".
    for (const auto& [file, rows] : report.loaded) {
        lstResult->addItem(QStringLiteral("%1: %2 rows").arg(file).arg(rows));
        loaded << QStringLiteral("%1 (%2)").arg(file).arg(rows);
    }
    ui::MsgBox(QStringLiteral("The masters were imported: %1.").arg(loaded.join(QStringLiteral(", "))),
               ui::vbInformation, kTitle);
}
