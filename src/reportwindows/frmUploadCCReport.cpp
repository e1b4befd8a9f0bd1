/*
 * Lists the saved credit-and-collection figures in a window that reads them as it loads.
 * LoadSavedData runs the stored procedure and passes each record through SubItems, which formats
 * the amounts and works out the ending balance, so that balance is not read from the database.
 * BuildControls must have run first, since the load fills the list's seven columns by position. A
 * double-click in the list reaches the item window through an event filter on the viewport.
 */
#include "reportwindows/frmUploadCCReport.h"

#include "core/Session.h"
#include "platform/lang/Conversions.h"
#include "platform/lang/Currency.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ListView.h"
#include "reportwindows/frmUpdateCCReportItem.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QVBoxLayout>

namespace uploadcc {

QString SavedDataStatement()
{
    return QStringLiteral("BILLING..sp_Tolv_Search_Upload_Data_For_tbTolvCreditAndCollectionReportForJEX_Main");
}

// The ending balance is the plain sum of the three amounts, so a collection lowers it only when it
// is stored as a negative: 1,000.00, 500.00 and -300.00 end at 1,200.00. The six cells must keep
// the order of the list's columns after the first.
QStringList SubItems(const QVariant& accountNum, const QVariant& accountClass, const QVariant& beginning,
                     const QVariant& ar, const QVariant& collection)
{
    // A figure never saved reads as nothing owed or paid, so the row still adds up.
    const auto amount = [](const QVariant& v) { return v.isNull() ? lang::Currency() : lang::CCur(v); };
    const auto shown = [](lang::Currency v) { return lang::Format(v, QStringLiteral("###,###,###,###,##0.00")); };
    // The sum is taken on these Currency values, before any of them becomes text with thousands
    // separators.
    const lang::Currency begin = amount(beginning), receivable = amount(ar), collected = amount(collection);
    return {accountNum.toString(), accountClass.toString(), shown(begin),
            shown(receivable),     shown(collected),        shown(begin + receivable + collected)};
}

} // namespace uploadcc

void frmUploadCCReport::BuildControls()
{
    SetCaption(QStringLiteral("Upload Credit And Collection Report"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    DTPicker1 = new ui::DatePicker(this);
    cmdReload = new QPushButton(QStringLiteral("(Re)Load A/R And Collection Data"), this);
    cmdGetData = new QPushButton(QStringLiteral("Display Saved Data"), this);
    top->addWidget(DTPicker1);
    top->addWidget(cmdReload);
    top->addWidget(cmdGetData);
    top->addStretch(1);
    layout->addLayout(top);

    lvwMain = new ui::ListView(this);
    lvwMain->SetFullRowSelect(true);
    lvwMain->AddColumn(QStringLiteral("Account Name"), 3600);
    lvwMain->AddColumn(QStringLiteral("AccountNum"), 1400);
    lvwMain->AddColumn(QStringLiteral("Class"), 1000);
    // These four headings stand over the last four cells of SubItems, in the same order; a column
    // added or moved here needs the same change there.
    for (const char* amount : {"Beg. Bal.", "A/R", "Collection", "End. Bal."})
        lvwMain->AddColumn(QString::fromLatin1(amount), 1600, ui::ListView::lvwColumnRight);
    lvwMain->setMinimumSize(900, 320);
    layout->addWidget(lvwMain);

    picLoading = new QWidget(this);
    auto* panel = new QVBoxLayout(picLoading);
    aniLoading = new QLabel(picLoading);
    chkStep1 = new QCheckBox(QStringLiteral("Reading Beginning Balances "), picLoading);
    Check1 = new QCheckBox(QStringLiteral("Loading A/R"), picLoading);
    Check2 = new QCheckBox(QStringLiteral("Loading Collection"), picLoading);
    Check3 = new QCheckBox(QStringLiteral("Computing Ending Balances"), picLoading);
    // The casts give the braced list one element type; a QLabel pointer beside QCheckBox pointers
    // would not deduce to one.
    for (QWidget* w : {(QWidget*)aniLoading, (QWidget*)chkStep1, (QWidget*)Check1, (QWidget*)Check2, (QWidget*)Check3})
        panel->addWidget(w);
    // Hiding the panel hides the indicator and the four check boxes with it, as they are its
    // children.
    picLoading->hide();
    layout->addWidget(picLoading);

    auto* bottom = new QHBoxLayout;
    cmdPost = new QPushButton(QStringLiteral("&Post"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    bottom->addStretch(1);
    bottom->addWidget(cmdPost);
    bottom->addWidget(cmdCancel);
    layout->addLayout(bottom);

    ui::Connect(cmdGetData, &QPushButton::clicked, this, [this] { cmdGetData_Click(); });
    // The empty area of the list opens the item window as a row does.
    lvwMain->viewport()->installEventFilter(this);
}

void frmUploadCCReport::Form_Load()
{
    LoadSavedData();
}

void frmUploadCCReport::LoadSavedData()
{
    // Cleared first, so that another call replaces the rows and does not double them; a result
    // without records leaves the list empty.
    lvwMain->Clear();
    db::Recordset rs = session::OpenClient(uploadcc::SavedDataStatement());
    for (; !rs.Eof(); rs.MoveNext())
        lvwMain->AddItem(rs.Fields("AccountName").Text(),
                         uploadcc::SubItems(rs.Fields("AccountNum").Value(), rs.Fields("Class").Value(),
                                            rs.Fields("BeginningBalance").Value(), rs.Fields("AR").Value(),
                                            rs.Fields("Collection").Value()));
    rs.Close();
}

void frmUploadCCReport::cmdGetData_Click()
{
    // The indicator plays from the application folder's animation; a file that is missing or cannot be
    // read leaves it still, and the list stays as it is.
    auto* movie = new QMovie(QDir(QCoreApplication::applicationDirPath()).filePath("findcomp.avi"), {}, aniLoading);
    // A label does not own its movie, and setMovie leaves the previous one alive as a child of the
    // label, so each click would otherwise add one until the window goes. deleteLater waits for
    // the event loop, when the label already holds the new movie.
    if (QMovie* old = aniLoading->movie())
        old->deleteLater();
    aniLoading->setMovie(movie);
    if (movie->isValid())
        movie->start();
}

bool frmUploadCCReport::eventFilter(QObject* watched, QEvent* event)
{
    // The pointer is tested first because it is null until BuildControls sets it and again once
    // the list is destroyed, and viewport() must not be called then.
    if (lvwMain && watched == lvwMain->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        ui::Guard([] { frmUpdateCCReportItem::Default().Show(ui::Modal); });
        // Returning true consumes the double-click, so the list does not act on it as well; other
        // events go on to the base form.
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}
