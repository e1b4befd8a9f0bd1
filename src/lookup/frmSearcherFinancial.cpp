/*
 * Looks up revenue codes by the beginning of their name and hands the chosen one to two text boxes
 * of another window. The load, the Search button and every change of the search text end in
 * Search, which queries the database, keeps the result in rows_ and rebinds the grid. cmdOk_Click
 * reads the grid and not rows_, so the columns it reads must match the grid's layout.
 */
#include "lookup/frmSearcherFinancial.h"

#include "core/Session.h"
#include "lookup/LookupSupport.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/Twips.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lookup {

// The trimmed text becomes a prefix pattern: " room " ends the statement with Like 'room%'. An
// empty box leaves just '%', which puts no limit on the name, so the first search lists all active
// report codes.
QString FinancialRevenueSql(const QString& text)
{
    return QStringLiteral("select RevenueID as Code,ItemName as RevenueName from BUILD_FILE..TbCoRevenueCode "
                          "where isFinancialReport = 1 and RecordStatus = 'A' and ItemName Like '") +
           LiteralBody(text.trimmed()) + QStringLiteral("%'");
}

} // namespace lookup

void frmSearcherFinancial::SetSearchText(const QString& text)
{
    // The box exists only once the window is loaded. A text equal to what the box already holds,
    // such as an empty one after a fresh load, emits no textChanged and so runs no second search.
    Load();
    txtSearch->setText(text);
}

void frmSearcherFinancial::BuildControls()
{
    SetCaption(QStringLiteral("Search Revenue"));
    auto* layout = new QVBoxLayout(this);
    fraSearch = new QGroupBox(this);
    auto* searchLayout = new QHBoxLayout(fraSearch);
    txtSearch = new QLineEdit(fraSearch);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    cmdSearch = new QPushButton(QStringLiteral("Search"), fraSearch);
    searchLayout->addWidget(txtSearch, 1);
    searchLayout->addWidget(cmdSearch);
    layout->addWidget(fraSearch);
    fraList = new QGroupBox(this);
    auto* listLayout = new QVBoxLayout(fraList);
    MSHFlexGrid1 = new ui::FlexGrid(fraList);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    listLayout->addWidget(MSHFlexGrid1);
    layout->addWidget(fraList, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOk = new QPushButton(QStringLiteral("Process"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    for (QPushButton* b : {cmdSearch.data(), cmdOk.data(), cmdCancel.data()})
        b->setAutoDefault(false);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    resize(ui::Twips(6600), ui::Twips(5500));

    // An apostrophe typed into the search box is dropped.
    ui::SetKeyFilter(txtSearch, [](int key) { return key == '\'' ? 0 : key; });
    // textChanged, unlike textEdited, also fires for setText, and SetSearchText relies on that.
    ui::Connect(txtSearch.data(), &QLineEdit::textChanged, this, [this] { Search(); });
    ui::Connect(cmdSearch.data(), &QPushButton::clicked, this, [this] { Search(); });
    ui::Connect(cmdOk.data(), &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    ui::Connect(MSHFlexGrid1.data(), &ui::FlexGrid::DblClick, this, [this] { cmdOk_Click(); });
    ui::Connect(cmdCancel.data(), &QPushButton::clicked, this, [this] { Unload(); });
}

void frmSearcherFinancial::Form_Load()
{
    rows_ = db::ResultSet();
    Search();
}

// Column 0 is fixed and has width 0, so the data begin in column 1. The visible widths add up to
// 5700 twips in a window of 6600.
void frmSearcherFinancial::SetFinancialSearchHeaders()
{
    MSHFlexGrid1->SetRows(2);
    MSHFlexGrid1->SetCols(3);
    MSHFlexGrid1->SetFixedRows(1);
    MSHFlexGrid1->SetFixedCols(1);
    MSHFlexGrid1->SetTextMatrix(0, 1, QStringLiteral("Code"));
    MSHFlexGrid1->SetTextMatrix(0, 2, QStringLiteral(" RevenueName Name "));
    MSHFlexGrid1->SetColWidth(0, 0);
    MSHFlexGrid1->SetColWidth(1, 1200);
    MSHFlexGrid1->SetColWidth(2, 4500);
}

void frmSearcherFinancial::Search()
{
    SetFinancialSearchHeaders();
    rows_ = session::OpenClient(lookup::FinancialRevenueSql(txtSearch->text())).Data();
    if (rows_.rows.isEmpty()) {
        MSHFlexGrid1->Clear();
        MSHFlexGrid1->setEnabled(false);
    } else {
        ui::BindGrid(*MSHFlexGrid1, rows_, true);
        // Set again after the binding, so that the widths hold whatever the binding does to the
        // columns.
        MSHFlexGrid1->SetColWidth(0, 0);
        MSHFlexGrid1->SetColWidth(1, 1200);
        MSHFlexGrid1->SetColWidth(2, 4500);
        ui::ShowRow(*MSHFlexGrid1, 1);
        MSHFlexGrid1->setEnabled(true);
    }
}

void frmSearcherFinancial::cmdOk_Click()
{
    // After a search that found nothing the cells are empty, and so are the texts written.
    const int row = std::max(MSHFlexGrid1->Row(), 1);
    // A current row of 0, the heading, counts as row 1. If the grid has no row 1, the text is
    // empty and no cell is read.
    const QString code = row < MSHFlexGrid1->Rows() ? MSHFlexGrid1->TextMatrix(row, 1) : QString();
    const QString name = row < MSHFlexGrid1->Rows() ? MSHFlexGrid1->TextMatrix(row, 2) : QString();
    if (TargetCode)
        TargetCode->setText(code);
    if (TargetName)
        TargetName->setText(name);
    Unload();
}
