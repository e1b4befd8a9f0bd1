#include "StartedProgram.h"
#include "accounts/frmERFile.h"
#include "allocation/frmAllocationPayment.h"
#include "allocation/frmApplyPF.h"
#include "allocation/frmBatchInvoiceProf.h"
#include "breakdown/frmSOABreakDownPartition.h"
#include "breakdown/frmSOABreakDownPartitionVer2.h"
#include "breakdown/frmSOABreakdownPerItem.h"
#include "core/frmReports.h"
#include "core/frmStandBy.h"
#include "core/frmTransferPassword.h"
#include "core/frmUserLogIn.h"
#include "core/frmUserLogs.h"
#include "core/frmUserPassword.h"
#include "core/frmUserSettings.h"
#include "discounts/frmPassword.h"
#include "discounts/frmSpecialDiscount.h"
#include "invoicing/frmInvoicing_Clinic.h"
#include "lookup/ctlGrid.h"
#include "lookup/frmARSearcher.h"
#include "lookup/frmHelpSearch.h"
#include "lookup/frmKelvane.h"
#include "lookup/frmLookUp.h"
#include "lookup/frmLookUpNew.h"
#include "lookup/frmLookupDocBill.h"
#include "lookup/frmPatientList.h"
#include "lookup/frmSearchCompany.h"
#include "lookup/frmSearchPatient.h"
#include "lookup/frmSearchPatientBatch.h"
#include "lookup/frmSearchRevenue.h"
#include "lookup/frmSearchVend.h"
#include "lookup/frmSearcherFinancial.h"
#include "lookup/frmUtilities.h"
#include "partition/frmTransferAccount.h"
#include "payroll/frmPayrollDeduction.h"
#include "payroll/frmSalaryDeduction.h"
#include "payroll/frmSalaryDeductionEntry.h"
#include "platform/components/frmCodeList.h"
#include "platform/components/frmFirstStart.h"
#include "platform/components/frmLogin.h"
#include "platform/db/SqlText.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/BillingGrid.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/CountBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Form.h"
#include "platform/ui/LeaveCheck.h"
#include "posting/EntryGridForm.h"
#include "posting/frmInterest.h"
#include "posting/frmLoyaltyCardRedeem.h"
#include "posting/frmSpecialProcedures.h"
#include "rentals/frmKRVRentals.h"
#include "reportwindows/frmUpdateCCReportItem.h"
#include "statements/frmOPDPendingRequest.h"
#include "statements/frmStatementOfAccountViewing.h"
#include "support/OddAmounts.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <map>
#include <optional>
#include <set>

namespace {

// A column as a save names it, "Database..table.Column".
struct ColumnName {
    QString database;
    QString table;
    QString column;
};

std::optional<ColumnName> columnNamed(const QString& name)
{
    const qsizetype dots = name.indexOf(QStringLiteral(".."));
    const qsizetype last = name.lastIndexOf('.');
    if (dots <= 0 || last <= dots + 2)
        return std::nullopt;
    return ColumnName{name.left(dots), name.mid(dots + 2, last - dots - 2), name.mid(last + 1)};
}

// The characters a text column holds, 0 for "max"; nothing for a column of another type.
std::optional<int> textWidth(const QString& declaredType)
{
    static const QRegularExpression text(QStringLiteral(R"(^n?(?:var)?char\s*\(\s*(\d+|max)\s*\))"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = text.match(declaredType.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).compare(QLatin1String("max"), Qt::CaseInsensitive) == 0 ? 0 : m.captured(1).toInt();
}

bool isMoney(const QString& declaredType)
{
    static const QRegularExpression money(QStringLiteral(R"(^(small)?money\b|^(decimal|numeric)\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
    return money.match(declaredType.trimmed()).hasMatch();
}

bool isCount(const QString& declaredType)
{
    static const QRegularExpression count(QStringLiteral(R"(^(tiny|small|big)?int\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
    return count.match(declaredType.trimmed()).hasMatch();
}

// A box a clerk types free text into: a line or text box open to typing, but the box inside a list, a date
// picker or a grid (a grid's cells are walked as cells).
bool isFreeTextBox(const QWidget* w)
{
    // The entry box that floats over a flex grid's cell while it is typed in: its text goes into the cell.
    if (w->objectName() == u"txtEntry" || w->objectName() == u"txtRevenueEntry")
        return false;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const ui::DatePicker*>(p) || qobject_cast<const ctlGrid*>(p) ||
            qobject_cast<const ui::BillingGrid*>(p) || qobject_cast<const QAbstractItemView*>(p))
            return false;
    if (auto* line = qobject_cast<const QLineEdit*>(w))
        return !line->isReadOnly();
    if (auto* text = qobject_cast<const QTextEdit*>(w))
        return !text->isReadOnly();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return !plain->isReadOnly();
    return false;
}

QString nameOf(const ui::Form& window, const QWidget* box)
{
    return window.ClassName() + "." +
           (box->objectName().isEmpty() ? box->metaObject()->className() : box->objectName());
}

// The columns of an entry grid a clerk types text into: those open to typing that take more than a number (an amount
// column takes the grid's amount rule, a rate or a reading no more than its digits).
QList<int> textColumns(const QWidget* grid)
{
    QList<int> columns;
    if (auto* flex = qobject_cast<const ctlGrid*>(grid)) {
        for (short c = 1; c < flex->Cols(); ++c)
            if (!flex->ColumnLocked(c) && !flex->KeepsStoredAmounts(c) &&
                flex->ColumnFilter(c) != ctlGridRules::FilterSignedNumber &&
                flex->ColumnFilter(c) != ctlGridRules::FilterUnsignedNumber &&
                flex->ColumnFilter(c) != ctlGridRules::FilterDate)
                columns << c;
    } else if (auto* billing = qobject_cast<const ui::BillingGrid*>(grid)) {
        for (int c = 0; c < billing->GridCols(); ++c)
            if (billing->ColumnEditable(c) && billing->ColumnEntryType(c) != 2)
                columns << c;
    } else if (auto* entry = qobject_cast<const posting::EntryGridForm*>(grid->window());
               entry && grid == entry->grdRevenueEntry.data()) {
        columns = entry->TextColumns();
    }
    return columns;
}

// What is wrong with one box or grid column against the column its save writes.
void declarationFindings(const QString& name, const ui::BoxColumn& declared,
                         const localserver::LocalConnection& database, bool saves, QStringList& findings)
{
    if (declared.noColumn)
        return;
    if (declared.column.isEmpty()) {
        if (saves)
            findings << name + " declares no column";
        return;
    }
    const std::optional<ColumnName> column = columnNamed(declared.column);
    const QString type = column ? database.ColumnType(column->database, column->table, column->column) : QString();
    if (type.isEmpty()) {
        findings << name + " names " + declared.column + ", which the database does not have";
        return;
    }
    const std::optional<int> width = textWidth(type);
    // Narrower cuts what the box is loaded with on a save with nothing typed; wider fails the save at the server.
    if (width && *width > 0 && declared.limit != *width)
        findings << QStringLiteral("%1 takes %2 characters; %3 holds %4")
                        .arg(name, declared.limit ? QString::number(declared.limit) : QStringLiteral("any number of"),
                             declared.column)
                        .arg(*width);
}

// What is wrong with the boxes of a window against the columns their save writes: a box whose column the database
// does not have, a text box that takes more than its column holds, and, in a window that saves, a box that declares
// neither its column nor that no save writes it.
QStringList columnFindings(const ui::Form& window, const localserver::LocalConnection& database, bool saves)
{
    QStringList findings;
    for (const QWidget* box : window.findChildren<QWidget*>())
        if (isFreeTextBox(box))
            declarationFindings(nameOf(window, box), ui::ColumnOf(box), database, saves, findings);
    // A grid's text columns, each as a box of its own.
    for (const QWidget* grid : window.findChildren<QWidget*>())
        for (int c : textColumns(grid))
            declarationFindings(nameOf(window, grid) + QStringLiteral(" column %1").arg(c), ui::ColumnOf(grid, c),
                                database, saves, findings);
    return findings;
}

// The boxes of a window its save writes into a column of a type `typed` accepts: money columns for the amount boxes,
// int columns for the count boxes (platform/ui/CountBox.h).
QList<QPointer<QLineEdit>> boxesWritingInto(ui::Form& window, const localserver::LocalConnection& database,
                                            bool (*typed)(const QString& type))
{
    QList<QPointer<QLineEdit>> boxes;
    for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
        const std::optional<ColumnName> column = columnNamed(ui::ColumnOf(box).column);
        if (isFreeTextBox(box) && column && typed(database.ColumnType(column->database, column->table, column->column)))
            boxes << box;
    }
    return boxes;
}

// Types `text` into `box` as a clerk who comes to it from nowhere (so that no other box's check holds the focus) and
// leaves it with Tab: what the box's own key rule let through, or nothing once the window or the box is gone (or was
// never open to typing).
std::optional<QString> typeAndLeave(ui::Form& window, const QPointer<QLineEdit>& box, const QString& text)
{
    if (!window.IsLoaded() || !box || !box->isVisible() || !box->isEnabled())
        return std::nullopt;
    support::Activate(&window);
    if (QWidget* before = QApplication::focusWidget())
        before->clearFocus();
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClicks(box, text);
    const QString typed = box->text();
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
    if (!window.IsLoaded() || !box)
        return std::nullopt;
    return typed;
}

// Types each odd amount into every amount box of the window (a box its save writes into a money column) and
// leaves it as a clerk does: the box shows the cents the amount stores, or the window keeps the clerk in it
// with the text as typed.
QStringList amountFindings(ui::Form& window, const localserver::LocalConnection& database)
{
    QStringList findings;
    const QList<QPointer<QLineEdit>> boxes = boxesWritingInto(window, database, isMoney);
    for (const QPointer<QLineEdit>& box : boxes) {
        for (const support::OddAmount& odd : support::OddAmounts()) {
            const std::optional<QString> typed = typeAndLeave(window, box, QString::fromLatin1(odd.typed));
            if (!typed)
                break;
            const std::optional<QString> plain = ui::StoredAmountText(*typed);
            const std::optional<QString> grouped = ui::StoredAmountText(*typed, ui::AmountLook::Grouped);
            const QString shown = box->text();
            const QString where = nameOf(window, box) + " typed \"" + odd.typed + "\"";
            // A window may refuse an amount by its own rule (below zero, more than is owed): the clerk is kept in the
            // box or the box emptied, never left holding another amount than the one stored.
            const bool kept = QApplication::focusWidget() == box;
            if (plain && shown != *plain && shown != *grouped && !kept && !shown.isEmpty())
                findings << where + " shows \"" + shown + "\" instead of \"" + *plain + "\"";
            if (!plain && shown == *typed && !kept)
                findings << where + " was left holding \"" + shown + "\"";
        }
    }
    return findings;
}

// Types text that is no count into every count box open to typing and leaves it as a clerk does: the window keeps
// the clerk in the box, or the box no longer shows the text.
QStringList countFindings(ui::Form& window, const localserver::LocalConnection& database)
{
    QStringList findings;
    for (const QPointer<QLineEdit>& box : boxesWritingInto(window, database, isCount)) {
        for (const char* odd : {"2.5", "1e1", "abc", "3000000000"}) {
            const std::optional<QString> typed = typeAndLeave(window, box, QString::fromLatin1(odd));
            if (!typed)
                break;
            if (!ui::CountOf(*typed) && box->text() == *typed && !typed->isEmpty() &&
                QApplication::focusWidget() != box)
                findings << nameOf(window, box) + " typed \"" + odd + "\" was left holding \"" + *typed + "\"";
        }
    }
    return findings;
}

// Every window class whose source writes to the database: its save decides what each of its boxes is.
std::set<QString> windowsThatSave()
{
    // A member defined in the file: a definition starts its line, a call never does.
    static const QRegularExpression definition(QStringLiteral(R"(^(?:[\w:<>,*&]+[\s*&]+)*(\w+)::~?\w+\s*\()"),
                                               QRegularExpression::MultilineOption);
    static const QRegularExpression writes(
        QStringLiteral(R"(SaveInTransaction\(|\bUPDATE\s|\bINSERT\s+INTO\b|_Save|_Update|Save\w*Statement)"));
    std::set<QString> classes;
    QDirIterator files(QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath(QStringLiteral("src")),
                       {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        if (!writes.match(text).hasMatch())
            continue;
        classes.insert(QFileInfo(file.fileName()).completeBaseName());
        for (QRegularExpressionMatchIterator m = definition.globalMatch(text); m.hasNext();)
            classes.insert(m.next().captured(1));
    }
    return classes;
}

// A window whose save writes an amount typed into one of its boxes.
bool savesTypedAmounts(ui::Form& window, const std::set<QString>& saving, const localserver::LocalConnection& database)
{
    return saving.count(window.ClassName()) && !boxesWritingInto(window, database, isMoney).isEmpty();
}

class BoxesByColumn : public app_tests::StartedProgram {
protected:
    // Checks every window `open` opens (modally, or inside the main window), once per window class.
    void sweep(const std::function<void()>& open)
    {
        eachWindowOpened(
            open, [this](ui::Form& w) { inspect(w); },
            [this](ui::Form& w) {
                // A pick-list or question a check opened on the way: its boxes are held to the rule as any window's.
                check(w);
                if (w.IsLoaded())
                    w.Unload();
            });
    }

    void inspect(ui::Form& w)
    {
        check(w);
        if (w.IsLoaded())
            w.Unload(ui::vbFormControlMenu);
    }

    // Holds the boxes of a window to the rules, once per window class, leaving it open.
    void check(ui::Form& w)
    {
        if (inspected_.insert(w.ClassName()).second) {
            if (savesTypedAmounts(w, saving_, *data_))
                savingAmounts_.insert(w.ClassName());
            findings_ << columnFindings(w, *data_, saving_.count(w.ClassName()) > 0);
            findings_ << amountFindings(w, *data_);
            for (const QPointer<QLineEdit>& box : boxesWritingInto(w, *data_, isCount))
                countBoxes_.insert(nameOf(w, box));
            findings_ << countFindings(w, *data_);
        }
    }

    // The stay the sweep opens windows for, as its ledger hands it to a window opened by name.
    openers::Request sweptStay(const QString& stay)
    {
        const db::Recordset rs = data_->Execute("Select p.HospNum, p.AccountNum, m.LastName, m.FirstName From "
                                                "Patient_Data..tbPatient p Join Patient_Data..tbMaster m On m.HospNum "
                                                "= p.HospNum Where p.IDNum = " +
                                                db::Quote(stay));
        return {.hospNum = rs.Fields("HospNum").Value().toString(),
                .admissionNumber = stay,
                .accountNum = rs.Fields("AccountNum").Value().toString(),
                .patientName =
                    rs.Fields("LastName").Value().toString() + ", " + rs.Fields("FirstName").Value().toString(),
                .lastName = rs.Fields("LastName").Value().toString(),
                .firstName = rs.Fields("FirstName").Value().toString(),
                .layout = QStringLiteral("frmPatientsLedger"),
                .formType = QStringLiteral("Transaction Entry"),
                .startDate = QStringLiteral("12/01/2026"),
                .endDate = QStringLiteral("12/31/2026")};
    }

    app_tests::AnsweringDialogs answers_;
    const std::set<QString> saving_ = windowsThatSave();
    std::set<QString> inspected_;
    std::set<QString> savingAmounts_; // the windows whose save writes an amount typed into a box
    std::set<QString> countBoxes_;    // every box a save writes into an int column, "window.box"
    QStringList findings_;
};

// The windows whose save writes an amount typed into a box, each with the test that types the odd amounts, saves and
// reads back what the database keeps ("100.125" stores 100.13, text that is no amount refused with nothing stored),
// The sweep finds every such window: one missing here, or a test named here that is not there, fails it.
using ReadBacks = std::map<QString, const char*>;
const ReadBacks kAmountsReadBack = {
    {"frmAllocationPayment", "AllocationTest, EveryHospitalBillBoxShowsTheAmountItStores"},
    {"frmDoctorBF", "DoctorBuildFile, EveryRentalTermShowsWhatItStoresOrIsRefused"},
    {"frmLOAInfo", "LOAInfoTest, ATypedAmountIsStoredAsTheBoxShowsItOrRefused"},
    {"frmManualPosting", "ManualPostingTest, ACreditLimitShowsWhatIsStoredAndNeverGoesBelowZero"},
    {"frmPayrollDeductionCancel", "AdjustmentTest, EveryTypedAmortizationIsStoredAsTheBoxShowsItOrRefused"},
    {"frmPromisory", "NotesTest, EveryAmountBoxShowsWhatTheNoteStoresOrIsRefused"},
    {"frmQO", "QualityObjective, EachFigureShowsWhatIsPostedOrIsRefused"},
    {"frmRefundVoucher", "RefundVoucherTest, TheAmountToRefundShowsWhatTheVoucherStores"},
    {"frmReminderLetter", "NoticeTest, TheAmountDueShowsWhatTheNoticeStoresOrIsRefused"},
    {"frmSOABreakDownPartitionVer2", "BreakdownTest, TwoHMOCostsAndSharesKeepTheCentsTheyStore"},
    {"frmARRegistration", "RegistrationTest, EveryTypedAmountIsStoredAsItsBoxShowsItOrRefused"},
    {"frmUpdateLumpsum", "AllocationTest, ALumpsumShowsTheAmountItStoresOrRefusesIt"},
    {"frmTransferAccount", "PartitionEntryTest, EveryTypedShareIsStoredAsItsBoxShowsItOrRefused"},
};

// Every box whose save writes an int column, each with the test that types into it what is no count ("2.5",
// "3000000000"), saves and reads back that nothing was stored as another count. A box that opens only once a record
// is chosen is out of the sweep's typing: its test is the check.
const ReadBacks kCountsReadBack = {
    {"frmPayrollDeductionCancel.txtPayments", "TypesFinalReview, AnAdjustedNumberOfPaymentsIsKeptAsShownOrRefused"},
};

// The test sources' text, where each test named above must stand.
QString testSources()
{
    QString all;
    QDirIterator files(QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath(QStringLiteral("tests")),
                       {QStringLiteral("*_test.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            all += QString::fromUtf8(file.readAll());
    }
    return all;
}

// What is wrong with the read-back table against the windows found saving typed amounts: a window it lacks, one
// naming no test, and a test named that the test sources do not hold.
QStringList readBackFindings(const std::set<QString>& savingAmounts, const ReadBacks& readBacks, const QString& sources,
                             const QString& saves = QStringLiteral("saves typed amounts"))
{
    QStringList findings;
    for (const QString& window : savingAmounts)
        if (!readBacks.count(window))
            findings << window + " " + saves + " and has no read-back test";
    for (const auto& [window, test] : readBacks) {
        if (!test)
            findings << window + " names no read-back test";
        else if (!sources.contains(QStringLiteral("TEST_F(%1)").arg(QLatin1String(test))))
            findings << window + " names " + test + ", which no test file holds";
    }
    return findings;
}

// The text of every source file under src/ of the tree the tests were built from, by its path there.
std::map<QString, QString> programSources(const QStringList& patterns)
{
    std::map<QString, QString> sources;
    const QDir root(qEnvironmentVariable("AR_SOURCE_DIR"));
    QDirIterator files(root.filePath(QStringLiteral("src")), patterns, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            sources[root.relativeFilePath(file.fileName())] = QString::fromUtf8(file.readAll());
    }
    return sources;
}

// Every window class of the program: each class its headers make a default instance of.
std::set<QString> windowClasses(const std::map<QString, QString>& headers)
{
    static const QRegularExpression window(QStringLiteral(R"(\bpublic\s+ui::DefaultInstance<(\w+)>)"));
    std::set<QString> classes;
    for (const auto& [path, text] : headers)
        for (QRegularExpressionMatchIterator m = window.globalMatch(text); m.hasNext();)
            classes.insert(m.next().captured(1));
    return classes;
}

// What is wrong with the sweep's reach against every window class: a class it did not open that is not listed as
// one it cannot open, a class listed that it opened after all, and a listed class the program does not have.
using NotOpened = std::map<QString, const char*>;
QStringList reachFindings(const std::set<QString>& classes, const std::set<QString>& inspected,
                          const NotOpened& notOpened)
{
    QStringList findings;
    for (const QString& window : classes)
        if (!inspected.count(window) && !notOpened.count(window))
            findings << window + " was not opened by the sweep";
    for (const auto& [window, reason] : notOpened) {
        if (!classes.count(window))
            findings << window + " is listed as not opened, and the program has no such window";
        else if (inspected.count(window))
            findings << window + " is listed as not opened, and the sweep opened it";
    }
    return findings;
}

// Every question a window asks with an input box, by where it is asked: the column its answer is saved in and the
// characters that column holds, or the amount rule. A question asked with the bare input box declares nothing; one
// asked for a column names a column the database has, takes no more than it holds, and an amount is asked for a
// money column.
QStringList inputFindings(const std::map<QString, QString>& sources, const localserver::LocalConnection& database,
                          QStringList* asked = nullptr)
{
    static const QRegularExpression bare(QStringLiteral(R"(\bInputBox\s*\()"));
    static const QRegularExpression askFor(QStringLiteral(R"(\bAskForColumn\s*\()"));
    static const QRegularExpression declared(QStringLiteral(
        R"re(\b(TextAnswer|AmountAnswer)\s*\(\s*(?:QStringLiteral\()?"([^"]*)"\)?\s*(?:,\s*(\d+)\s*)?\))re"));
    const auto lineOf = [](const QString& text, qsizetype at) { return text.left(at).count('\n') + 1; };
    QStringList findings;
    for (const auto& [path, text] : sources) {
        // The dialogs themselves and the helper that asks for a column.
        if (path.startsWith(QLatin1String("src/platform/ui/")))
            continue;
        for (QRegularExpressionMatchIterator m = bare.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch call = m.next();
            findings << QStringLiteral("%1:%2 asks with the bare input box, declaring no column")
                            .arg(path)
                            .arg(lineOf(text, call.capturedStart()));
        }
        int declarations = 0;
        for (QRegularExpressionMatchIterator m = declared.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch d = m.next();
            ++declarations;
            const QString where = QStringLiteral("%1:%2").arg(path).arg(lineOf(text, d.capturedStart()));
            const bool amount = d.captured(1) == QLatin1String("AmountAnswer");
            const std::optional<ColumnName> column = columnNamed(d.captured(2));
            const QString type =
                column ? database.ColumnType(column->database, column->table, column->column) : QString();
            if (asked)
                *asked << where + " " + d.captured(2) + (amount ? QStringLiteral(" amount") : " " + d.captured(3));
            if (type.isEmpty()) {
                findings << where + " names " + d.captured(2) + ", which the database does not have";
                continue;
            }
            if (amount != isMoney(type)) {
                findings << where + (amount ? " asks an amount for " : " asks a text for ") + d.captured(2) + ", " +
                                type;
                continue;
            }
            const std::optional<int> width = textWidth(type);
            const int takes = d.captured(3).toInt();
            if (!amount && width && *width > 0 && (takes <= 0 || takes > *width))
                findings << QStringLiteral("%1 takes %2 characters; %3 holds %4")
                                .arg(where, QString::number(takes), d.captured(2))
                                .arg(*width);
        }
        if (askFor.match(text).hasMatch() && declarations == 0)
            findings << path + " asks for a column it does not declare with TextAnswer or AmountAnswer";
    }
    return findings;
}

// The commands that open a window from the ledger itself, handed the open ledger: the ledger's own openers reach them.
const std::set<QString> kOpenedFromTheLedgerOnly = {"frmStatementOfAccountOptions"};

// The windows no main-window item, ledger button or command by name opens: pick-lists and questions another window
// opens on the way, and windows opened from another window's list or button. Each is loaded as its opener loads it
// when the sweep has not met it by then, so that every box it builds is held to its column.
const std::map<QString, std::function<void()>> kOpenedDirectly = {
    {"frmARSearcher", [] { frmARSearcher::Default().Show(ui::Modal); }},
    {"frmAllocationPayment", [] { frmAllocationPayment::Default().Show(ui::Modal); }},
    {"frmApplyPF", [] { frmApplyPF::Default().Show(ui::Modal); }},
    {"frmBatchInvoiceProf", [] { frmBatchInvoiceProf::Default().Show(ui::Modal); }},
    {"frmCodeList", [] { components::frmCodeList::Default().Show(ui::Modal); }},
    {"frmERFile", [] { frmERFile::Default().Show(ui::Modal); }},
    {"frmFirstStart", [] { components::frmFirstStart::Default().Show(ui::Modal); }},
    {"frmHelpSearch", [] { frmHelpSearch::Default().Show(ui::Modal); }},
    {"frmInterest", [] { frmInterest::Default().Show(ui::Modal); }},
    {"frmInvoicing_Clinic", [] { frmInvoicing_Clinic::Default().Show(ui::Modal); }},
    {"frmKRVRentals", [] { frmKRVRentals::Default().Show(ui::Modal); }},
    {"frmKelvane", [] { frmKelvane::Default().Show(ui::Modal); }},
    {"frmLogin", [] { components::frmLogin::Default().Show(ui::Modal); }},
    {"frmLookUp", [] { frmLookUp::Default().Show(ui::Modal); }},
    {"frmLookUpNew", [] { frmLookUpNew::Default().Show(ui::Modal); }},
    {"frmLookupDocBill", [] { frmLookupDocBill::Default().Show(ui::Modal); }},
    {"frmLoyaltyCardRedeem", [] { frmLoyaltyCardRedeem::Default().Show(ui::Modal); }},
    {"frmOPDPendingRequest", [] { frmOPDPendingRequest::Default().Show(ui::Modal); }},
    {"frmPassword", [] { frmPassword::Default().Show(ui::Modal); }},
    {"frmPatientList", [] { frmPatientList::Default().Show(ui::Modal); }},
    {"frmPayrollDeduction", [] { frmPayrollDeduction::Default().Show(ui::Modal); }},
    {"frmReports", [] { frmReports::Default().Show(ui::Modal); }},
    {"frmSOABreakDownPartition", [] { frmSOABreakDownPartition::Default().Show(ui::Modal); }},
    {"frmSOABreakDownPartitionVer2", [] { frmSOABreakDownPartitionVer2::Default().Show(ui::Modal); }},
    {"frmSOABreakdownPerItem", [] { frmSOABreakdownPerItem::Default().Show(ui::Modal); }},
    {"frmSalaryDedCancellation", [] { frmSalaryDedCancellation::Default().Show(ui::Modal); }},
    {"frmSalaryDeduction", [] { frmSalaryDeduction::Default().Show(ui::Modal); }},
    {"frmSalaryDeductionMD", [] { frmSalaryDeductionMD::Default().Show(ui::Modal); }},
    {"frmSearchCompany", [] { frmSearchCompany::Default().Show(ui::Modal); }},
    {"frmSearchPatient", [] { frmSearchPatient::Default().Show(ui::Modal); }},
    {"frmSearchPatientBatch", [] { frmSearchPatientBatch::Default().Show(ui::Modal); }},
    {"frmSearchRevenue", [] { frmSearchRevenue::Default().Show(ui::Modal); }},
    {"frmSearchVend", [] { frmSearchVend::Default().Show(ui::Modal); }},
    {"frmSearcherFinancial", [] { frmSearcherFinancial::Default().Show(ui::Modal); }},
    {"frmSpecialDiscount", [] { frmSpecialDiscount::Default().Show(ui::Modal); }},
    {"frmSpecialProcedures", [] { frmSpecialProcedures::Default().Show(ui::Modal); }},
    {"frmStandBy", [] { frmStandBy::Default().Show(ui::Modal); }},
    {"frmStatementOfAccountViewing", [] { frmStatementOfAccountViewing::Default().Show(ui::Modal); }},
    {"frmTransferAccountV2", [] { frmTransferAccountV2::Default().Show(ui::Modal); }},
    {"frmTransferAccountV3", [] { frmTransferAccountV3::Default().Show(ui::Modal); }},
    {"frmTransferPassword", [] { frmTransferPassword::Default().Show(ui::Modal); }},
    {"frmUpdateCCReportItem", [] { frmUpdateCCReportItem::Default().Show(ui::Modal); }},
    {"frmUserLogIn", [] { frmUserLogIn::Default().Show(ui::Modal); }},
    {"frmUserLogs", [] { frmUserLogs::Default().Show(ui::Modal); }},
    {"frmUserPassword", [] { frmUserPassword::Default().Show(ui::Modal); }},
    {"frmUserSettings", [] { frmUserSettings::Default().Show(ui::Modal); }},
    {"frmUtilities", [] { frmUtilities::Default().Show(ui::Modal); }},
};

// The windows the sweep cannot open, each with why.
const NotOpened kNotOpened = {};

// Every box of every window of the program (through the main window, the ledger, every command by name, or as its
// opener loads it) takes no more characters than the column its
// save writes holds, and every amount box shows the cents each odd amount stores once left, or keeps the clerk in it.
TEST_F(BoxesByColumn, EveryBoxOfEveryWindowIsDeclaredAndKeepsItsColumn)
{
    selectPatientOfSeveralStays();
    for (const QString& item : connectedItems())
        sweep([&] { frmMain::Default().Item(item)->trigger(); });
    openLedger("0000501", [&](PatientsLedgerBase& ledger) {
        check(ledger);
        forEachLedgerOpener(ledger, [&](const QString&, const std::function<void()>& open) { sweep(open); });
    });
    // Every command registered by name: the windows other windows open for a stay, and the main-window items this
    // hospital hides, each handed the ledger's stay.
    const QStringList items = connectedItems();
    const openers::Request stay = sweptStay("0000501");
    for (const QString& name : openers::RegisteredNames())
        if (!items.contains(name) && !kOpenedFromTheLedgerOnly.count(name))
            sweep([&] { openers::FindCommand(name)(stay); });
    // The stand-by lock holds the workstation until a user logs in again: the lock and the log-in are each checked on
    // the way, and the administrator unlocks it.
    modals.On<components::frmLogin>([&](components::frmLogin& login) {
        check(login);
        login.txtUserName->setText("ADMIN");
        login.txtPassword->setText("admin123");
        login.cmdOK->click();
    });
    modals.On<frmStandBy>([&](frmStandBy& lock) {
        check(lock);
        lock.cmdOK->click();
    });
    for (const auto& [window, open] : kOpenedDirectly)
        if (!inspected_.count(window))
            sweep(open);
    // The main window and the searcher inside it stand for the whole run.
    check(frmMain::Default());
    check(frmSearcher::Default());
    QStringList windows;
    for (const QString& w : inspected_)
        windows << w;
    EXPECT_GT(inspected_.size(), 60u) << windows.join(", ").toStdString();
    EXPECT_TRUE(inspected_.count("frmPatientMasterFileInfo")) << windows.join(", ").toStdString();
    EXPECT_TRUE(findings_.isEmpty()) << findings_.join("\n").toStdString();
    EXPECT_EQ(readBackFindings(savingAmounts_, kAmountsReadBack, testSources()), QStringList());
    EXPECT_EQ(readBackFindings(countBoxes_, kCountsReadBack, testSources(), QStringLiteral("saves a typed count")),
              QStringList());
    for (const auto& [box, test] : kCountsReadBack)
        EXPECT_TRUE(countBoxes_.count(box)) << box.toStdString() << " is listed and was not found";
    EXPECT_EQ(reachFindings(windowClasses(programSources({QStringLiteral("*.h")})), inspected_, kNotOpened),
              QStringList());
}

// Every question asked with an input box declares the column its answer is saved in, the characters it holds, or the
// amount rule; the two the program asks are found.
TEST_F(BoxesByColumn, EveryInputBoxAnswerIsDeclaredByItsColumn)
{
    QStringList asked;
    EXPECT_EQ(inputFindings(programSources({QStringLiteral("*.cpp"), QStringLiteral("*.h")}), *data_, &asked),
              QStringList());
    EXPECT_EQ(asked
                  .filter(QRegularExpression(" (Billing..tbTolvLedger.ControlNum 20|Billing..tbTolvPartition.ProfFee "
                                             "amount)$"))
                  .size(),
              2)
        << asked.join("\n").toStdString();
}

// The input box check on sample sources: a bare input box, a column the database lacks, a text wider than its column,
// an amount asked for a text column, and an ask whose column is declared nowhere in its file.
TEST_F(BoxesByColumn, TheInputBoxCheckFindsEachSampleFault)
{
    const std::map<QString, QString> sources = {
        {"src/a/Bare.cpp", "void f()\n{\n    const QString x = ui::InputBox(\"Remark\");\n}\n"},
        {"src/a/Fits.cpp", "ui::AskForColumn(ui::TextAnswer(QStringLiteral(\"Billing..tbTolvLedger.ControlNum\"), 20), "
                           "p);\nui::AskForColumn(ui::AmountAnswer(\"Billing..tbTolvPartition.ProfFee\"), p);\n"},
        {"src/a/Faults.cpp", "ui::TextAnswer(\"Billing..tbTolvLedger.Control\", 20);\n"
                             "ui::TextAnswer(\"Billing..tbTolvLedger.ControlNum\", 21);\n"
                             "ui::AmountAnswer(\"Billing..tbTolvLedger.ControlNum\");\n"},
        {"src/a/Undeclared.cpp", "ui::AskForColumn(kept, p);\n"},
        {"src/platform/ui/Dialogs.cpp", "QString InputBox(const QString& prompt)\n"},
    };
    EXPECT_EQ(
        inputFindings(sources, *data_),
        QStringList({"src/a/Bare.cpp:3 asks with the bare input box, declaring no column",
                     "src/a/Faults.cpp:1 names Billing..tbTolvLedger.Control, which the database does not have",
                     "src/a/Faults.cpp:2 takes 21 characters; Billing..tbTolvLedger.ControlNum holds 20",
                     "src/a/Faults.cpp:3 asks an amount for Billing..tbTolvLedger.ControlNum, varchar(20)",
                     "src/a/Undeclared.cpp asks for a column it does not declare with TextAnswer or AmountAnswer"}));
}

// The reach check: a window class the sweep did not open and that is not listed is named, as is a listed one that was
// opened and one the program lacks; the classes are read from every header making a default instance.
TEST_F(BoxesByColumn, TheReachCheckNamesAWindowTheSweepDidNotOpen)
{
    const std::set<QString> classes = windowClasses(
        {{"src/a/frmOne.h", "class frmOne : public ui::Form, public ui::DefaultInstance<frmOne> {"},
         {"src/a/frmTwo.h", "class frmTwo final : public Base,\n    public ui::DefaultInstance<frmTwo> {"},
         {"src/a/Form.h", "template <class T>\nclass DefaultInstance {"}});
    EXPECT_EQ(classes, std::set<QString>({"frmOne", "frmTwo"}));
    EXPECT_EQ(reachFindings(classes, {"frmOne"}, {}), QStringList{"frmTwo was not opened by the sweep"});
    EXPECT_EQ(reachFindings(classes, {"frmOne"}, {{"frmTwo", "a reason"}}), QStringList());
    EXPECT_EQ(reachFindings(classes, {"frmOne", "frmTwo"}, {{"frmTwo", "a reason"}, {"frmGone", "a reason"}}),
              QStringList({"frmGone is listed as not opened, and the program has no such window",
                           "frmTwo is listed as not opened, and the sweep opened it"}));
}

// A window of sample boxes: the check finds a box without its width, one wider or narrower than its column, one naming
// a column the database lacks, an undeclared box of a window that saves, and an amount box that bypasses the rule.
class SampleBoxes : public ui::Form, public ui::DefaultInstance<SampleBoxes> {
public:
    QLineEdit* add(const QString& name)
    {
        auto* box = new QLineEdit(this);
        box->setObjectName(name);
        layout()->addWidget(box);
        return box;
    }

protected:
    void BuildControls() override { new QVBoxLayout(this); }
};

TEST_F(BoxesByColumn, TheCheckFindsEachSampleFault)
{
    SampleBoxes& w = SampleBoxes::Default();
    w.Load();
    ui::FitToColumn(w.add("txtFits"), "Patient_Data..tbMasterInfo.BarangayCaptain", 60);
    ui::FitToColumn(w.add("txtNarrower"), "Patient_Data..tbMasterInfo.SpouseTelNo", 15);
    ui::NoColumn(w.add("txtCriteria"));
    ui::FitToColumn(w.add("txtNoWidth"), "Patient_Data..tbMasterInfo.BarangayCaptain", 0);
    ui::FitToColumn(w.add("txtWider"), "Patient_Data..tbMasterInfo.Occupation", 250);
    ui::FitToColumn(w.add("txtUnknown"), "Patient_Data..tbMasterInfo.Captain", 60);
    w.add("txtUndeclared");
    QLineEdit* kept = w.add("txtKeptAmount");
    ui::FitToColumn(kept, "Billing..tbBillHMOCharges.PrimaryInCost", 0);
    ui::SetLeaveCheck(kept, [kept] { return ui::ShowStoredAmount(kept); });
    ui::FitToColumn(w.add("txtRawAmount"), "Billing..tbBillHMOCharges.SecondaryInCost", 0);
    QLineEdit* count = w.add("txtKeptCount");
    ui::FitToColumn(count, "Billing..tbPayrollDeduct.Payments", 0);
    ui::SetLeaveCheck(count, [count] { return ui::ShowStoredCount(count); });
    ui::FitToColumn(w.add("txtRawCount"), "Billing..tbPayrollDeduct.Payments", 0);
    w.add("txtAfter"); // where Tab goes from the last amount box
    w.Show(ui::Modeless);

    EXPECT_EQ(
        columnFindings(w, *data_, true),
        QStringList({"SampleBoxes.txtNarrower takes 15 characters; Patient_Data..tbMasterInfo.SpouseTelNo holds 30",
                     "SampleBoxes.txtNoWidth takes any number of characters; "
                     "Patient_Data..tbMasterInfo.BarangayCaptain holds 60",
                     "SampleBoxes.txtWider takes 250 characters; Patient_Data..tbMasterInfo.Occupation holds 30",
                     "SampleBoxes.txtUnknown names Patient_Data..tbMasterInfo.Captain, which the database does "
                     "not have",
                     "SampleBoxes.txtUndeclared declares no column", "SampleBoxes.txtAfter declares no column"}));
    EXPECT_EQ(columnFindings(w, *data_, false).size(), 4); // a window that saves nothing declares no box
    EXPECT_EQ(amountFindings(w, *data_),
              QStringList({"SampleBoxes.txtRawAmount typed \"0.005\" shows \"0.005\" instead of \"0.01\"",
                           "SampleBoxes.txtRawAmount typed \"100.125\" shows \"100.125\" instead of \"100.13\"",
                           "SampleBoxes.txtRawAmount typed \"1e15\" was left holding \"1e15\"",
                           "SampleBoxes.txtRawAmount typed \"-\" was left holding \"-\"",
                           "SampleBoxes.txtRawAmount typed \"abc\" was left holding \"abc\"",
                           "SampleBoxes.txtRawAmount typed \"1.2.3\" was left holding \"1.2.3\""}));
    EXPECT_EQ(countFindings(w, *data_),
              QStringList({"SampleBoxes.txtRawCount typed \"2.5\" was left holding \"2.5\"",
                           "SampleBoxes.txtRawCount typed \"1e1\" was left holding \"1e1\"",
                           "SampleBoxes.txtRawCount typed \"abc\" was left holding \"abc\"",
                           "SampleBoxes.txtRawCount typed \"3000000000\" was left holding \"3000000000\""}));
    w.Unload();
}

// The read-back table: a window saving typed amounts that it lacks, one it names without a test, and a test it names
// that no test file holds are each found; a window's amount box asks for a read-back only where the window saves.
TEST_F(BoxesByColumn, TheReadBackCheckFindsEachSampleFault)
{
    SampleBoxes& w = SampleBoxes::Default();
    w.Load();
    ui::FitToColumn(w.add("txtCosts"), "Billing..tbBillHMOCharges.PrimaryInCost", 0);
    ui::FitToColumn(w.add("txtNote"), "Patient_Data..tbMasterInfo.Occupation", 30);
    w.Show(ui::Modeless);
    EXPECT_TRUE(savesTypedAmounts(w, {"SampleBoxes"}, *data_));
    EXPECT_FALSE(savesTypedAmounts(w, {"frmPromisory"}, *data_));
    w.Unload();
    SampleBoxes& text = SampleBoxes::Default();
    text.Load();
    ui::FitToColumn(text.add("txtNote"), "Patient_Data..tbMasterInfo.Occupation", 30);
    text.Show(ui::Modeless);
    EXPECT_FALSE(savesTypedAmounts(text, {"SampleBoxes"}, *data_)); // no amount box
    text.Unload();

    const QString sources = QStringLiteral("TEST_F(SampleTest, ReadsBack)\n{\n}\n");
    EXPECT_EQ(readBackFindings({"SampleBoxes", "frmListed"}, {{"frmListed", "SampleTest, ReadsBack"}}, sources),
              QStringList{"SampleBoxes saves typed amounts and has no read-back test"});
    EXPECT_EQ(readBackFindings({"frmListed", "frmNotYet"}, {{"frmListed", "SampleTest, Reads"}, {"frmNotYet", nullptr}},
                               sources),
              QStringList({"frmListed names SampleTest, Reads, which no test file holds",
                           "frmNotYet names no read-back test"}));
    EXPECT_EQ(readBackFindings({"frmListed"}, {{"frmListed", "SampleTest, ReadsBack"}}, sources), QStringList());
}

// The grids' text columns: the check finds one narrower, one wider than its column and one declaring nothing, in an
// entry grid and in a billing grid, and passes an amount column; a declared column's cell takes no more than its column
// holds.
TEST_F(BoxesByColumn, TheCheckFindsEachSampleGridColumnAndTheCellsKeepTheirWidths)
{
    SampleBoxes& w = SampleBoxes::Default();
    w.Load();
    auto* entry = new ctlGrid(&w);
    entry->setObjectName(QStringLiteral("grdEntry"));
    w.layout()->addWidget(entry);
    entry->SetCols(5);
    entry->SetRows(3);
    ui::FitToColumn(entry, 1, "Patient_Data..tbMasterInfo.SpouseTelNo", 15);
    ui::FitToColumn(entry, 2, "Patient_Data..tbMasterInfo.Occupation", 250);
    entry->KeepStoredAmounts({4});
    auto* billing = new ui::BillingGrid(&w);
    billing->setObjectName(QStringLiteral("grdBilling"));
    w.layout()->addWidget(billing);
    billing->SetGridCols(3);
    billing->SetGridRows(2);
    for (int c : {0, 1, 2})
        billing->SetColumnEditable(c, true);
    billing->SetColumnEntryType(0, 1);
    billing->SetColumnEntryType(1, 1);
    billing->SetColumnEntryType(2, 2);
    ui::FitToColumn(billing, 1, "Patient_Data..tbMasterInfo.BarangayCaptain", 60);
    w.Show(ui::Modeless);

    EXPECT_EQ(columnFindings(w, *data_, true),
              QStringList({"SampleBoxes.grdEntry column 1 takes 15 characters; Patient_Data..tbMasterInfo.SpouseTelNo "
                           "holds 30",
                           "SampleBoxes.grdEntry column 2 takes 250 characters; Patient_Data..tbMasterInfo.Occupation "
                           "holds 30",
                           "SampleBoxes.grdEntry column 3 declares no column",
                           "SampleBoxes.grdBilling column 0 declares no column"}));

    const QString typed(40, QLatin1Char('7'));
    entry->SetRow(1);
    entry->SetCol(1);
    entry->ShowEntry();
    QTest::keyClicks(entry->txtEntry, typed);
    EXPECT_EQ(entry->txtEntry->text().size(), 15);
    entry->SetCol(3); // a column declaring no width takes any number
    entry->ShowEntry();
    QTest::keyClicks(entry->txtEntry, typed);
    EXPECT_EQ(entry->txtEntry->text().size(), 40);
    billing->SetCurrentRow(1);
    billing->SetCurrentCol(1);
    EXPECT_EQ(billing->Entry()->maxLength(), 60);
    billing->SetCurrentCol(0);
    EXPECT_EQ(billing->Entry()->maxLength(), 32767);
    w.Unload();
}

} // namespace
