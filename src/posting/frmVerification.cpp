/*
 * Takes a reference number, checks on the server that a document with it exists, and then prepares
 * and shows a report. The opener sets ReportType before the window loads: Form_Load uses it to
 * decide whether the two payment options are visible, and cmdOK_Click passes it on to choose the
 * report. Enter in the reference box and the OK button lead to the same handler, which turns its
 * own errors into messages.
 */
#include "posting/frmVerification.h"

#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "lookup/LookupSupport.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/Twips.h"
#include "posting/Verification.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

void frmVerification::BuildControls()
{
    SetCaption(QStringLiteral("Verification"));
    auto* layout = new QVBoxLayout(this);
    auto* reference = new QHBoxLayout;
    lblRefNum = new QLabel(QStringLiteral("Reference #: "), this);
    txtRefNum = new QLineEdit(this);
    txtRefNum->setObjectName(QStringLiteral("txtRefNum"));
    lblRefNum->setBuddy(txtRefNum);
    reference->addWidget(lblRefNum);
    reference->addWidget(txtRefNum, 1);
    layout->addLayout(reference);
    auto* options = new QHBoxLayout;
    optPHIC = new QRadioButton(QStringLiteral("PHIC PAYMENT"), this);
    optPHIC->setObjectName(QStringLiteral("optPHIC"));
    optDoctorPHIC = new QRadioButton(QStringLiteral("PHIC DOCTOR's PAYMENT"), this);
    optDoctorPHIC->setObjectName(QStringLiteral("optDoctorPHIC"));
    options->addWidget(optPHIC);
    options->addWidget(optDoctorPHIC);
    options->addStretch();
    layout->addLayout(options);
    lblHint = new QLabel(QStringLiteral("Enter Reference Number  or <ESC>/Cancel to exit"), this);
    layout->addWidget(lblHint);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Fills cmdOK and cmdCancel, so the connections below have to come after it.
    lookup::AddSelectCancel(*buttons, this, QStringLiteral("&OK"), QStringLiteral("&Cancel"), cmdOK, cmdCancel,
                            QStringLiteral("cmdOK"));
    layout->addLayout(buttons);
    ui::Connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    ui::Connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
    SetCancelButton(cmdCancel);
    SetEscCloses(true);

    // Reference numbers are upper case and never carry an apostrophe.
    ui::SetKeyFilter(txtRefNum, [](int key) {
        if (key == '\'')
            return 0;
        return ui::UpperCaseLetter(key);
    });
    // Sends the box's events to eventFilter, which selects the text on focus and treats Enter as
    // OK.
    txtRefNum->installEventFilter(this);
    resize(ui::Twips(5200), ui::Twips(2200));
}

void frmVerification::Form_Load()
{
    // The comparison ignores case, so "Allocation Verification" matches. For other report types
    // both options stay hidden and, as radio buttons start unchecked, reach the report choice as
    // false.
    const bool allocation = ReportType.toUpper() == QLatin1String("ALLOCATION VERIFICATION");
    optPHIC->setVisible(allocation);
    optDoctorPHIC->setVisible(allocation);
}

bool frmVerification::eventFilter(QObject* watched, QEvent* event)
{
    // Selecting is put off to the next turn of the event loop, because the box's own handling of
    // the focus or of a mouse press comes after this filter and would undo the selection. With the
    // box as context, the call is dropped if the box is destroyed first.
    if (watched == txtRefNum && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtRefNum, [box = txtRefNum] { box->selectAll(); });
    if (watched == txtRefNum && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter, so both are
        // tested.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            ui::Guard([this] { cmdOK_Click(); });
            // Enter then moves on, also after "Document does not exist." put the focus back.
            if (txtRefNum && txtRefNum->hasFocus())
                focusNextChild();
            // True ends the event here, so the line edit and the window do not handle the same
            // Enter a second time.
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

// Works in a fixed order: look up the document, choose the report, prepare it, show it. A missing
// document or an empty choice ends the click early, and the window stays open on each path.
void frmVerification::cmdOK_Click()
{
    // Released before each message and before the report is shown, so the busy cursor does not
    // stay while the user has to act.
    ui::Hourglass busy;
    try {
        const QString reference = txtRefNum->text().trimmed();
        db::Recordset found = session::Connection().OpenRecordset(posting::SearchRefNumStatement(reference),
                                                                  db::CursorType::Dynamic, db::LockType::Optimistic);
        const bool exists = !found.Eof();
        // Closed before the message can appear, so the cursor is not held open on the server while
        // the user reads it.
        found.Close();
        if (!exists) {
            busy.Release();
            ui::MsgBox(QStringLiteral("Document does not exist."), ui::vbInformation, QStringLiteral("Notification"));
            txtRefNum->setFocus();
            return;
        }
        // Yields the file, the caption and the parameters together; when it is empty there is
        // nothing to print and the click ends without a message.
        const auto choice =
            posting::VerificationReport(ReportType, optPHIC->isChecked(), optDoctorPHIC->isChecked(), reference,
                                        ModTOLV::HospitalAddress, session::User().employeename());
        if (!choice)
            return;
        // The separator is added here, so a folder D:\R and a file A give D:\R\A.
        const reportoutput::PreparedReport prepared =
            reportoutput::Prepare(ModTOLV::ReportsFolder + QStringLiteral("\\") + choice->file, choice->parameters);
        busy.Release();
        reportoutput::Show(prepared, {.caption = choice->caption});
    } catch (...) {
        // The exception may come before or after the release above, so this can be the second one
        // on the same object.
        busy.Release();
        ui::MsgBox(ui::ErrorText(std::current_exception()), ui::vbCritical, QStringLiteral("Error"));
    }
}
