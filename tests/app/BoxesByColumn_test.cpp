#include "StartedProgram.h"
#include "lookup/ctlGrid.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/BillingGrid.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Form.h"
#include "platform/ui/LeaveCheck.h"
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
    if (width && *width > 0 && (declared.limit == 0 || declared.limit > *width))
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

// Types each odd amount into every amount box of the window (a box its save writes into a money column) and
// leaves it as a clerk does: the box shows the cents the amount stores, or the window keeps the clerk in it
// with the text as typed.
// The boxes of a window its save writes into a money column.
QList<QPointer<QLineEdit>> amountBoxes(ui::Form& window, const localserver::LocalConnection& database)
{
    QList<QPointer<QLineEdit>> boxes;
    for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
        const std::optional<ColumnName> column = columnNamed(ui::ColumnOf(box).column);
        if (isFreeTextBox(box) && column &&
            isMoney(database.ColumnType(column->database, column->table, column->column)))
            boxes << box;
    }
    return boxes;
}

QStringList amountFindings(ui::Form& window, const localserver::LocalConnection& database)
{
    QStringList findings;
    const QList<QPointer<QLineEdit>> boxes = amountBoxes(window, database);
    for (const QPointer<QLineEdit>& box : boxes) {
        for (const support::OddAmount& odd : support::OddAmounts()) {
            if (!window.IsLoaded() || !box || !box->isVisible() || !box->isEnabled())
                break;
            support::Activate(&window);
            // The clerk comes to the box from nowhere, so that no other box's check holds the focus.
            if (QWidget* before = QApplication::focusWidget())
                before->clearFocus();
            box->setFocus(Qt::TabFocusReason);
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(odd.typed));
            const QString typed = box->text(); // what the box's own key rule let through
            QTest::keyClick(box, Qt::Key_Tab);
            QApplication::processEvents();
            if (!window.IsLoaded() || !box)
                break;
            const std::optional<QString> plain = ui::StoredAmountText(typed);
            const std::optional<QString> grouped = ui::StoredAmountText(typed, ui::AmountLook::Grouped);
            const QString shown = box->text();
            const QString where = nameOf(window, box) + " typed \"" + odd.typed + "\"";
            // A window may refuse an amount by its own rule (below zero, more than is owed): the clerk is kept in the
            // box or the box emptied, never left holding another amount than the one stored.
            const bool kept = QApplication::focusWidget() == box;
            if (plain && shown != *plain && shown != *grouped && !kept && !shown.isEmpty())
                findings << where + " shows \"" + shown + "\" instead of \"" + *plain + "\"";
            if (!plain && shown == typed && !kept)
                findings << where + " was left holding \"" + shown + "\"";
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
    return saving.count(window.ClassName()) && !amountBoxes(window, database).isEmpty();
}

class BoxesByColumn : public app_tests::StartedProgram {
protected:
    // Checks every window `open` opens (modally, or inside the main window), once per window class.
    void sweep(const std::function<void()>& open)
    {
        eachWindowOpened(
            open, [this](ui::Form& w) { inspect(w); },
            [](ui::Form& w) {
                if (w.IsLoaded())
                    w.Unload(); // a pick-list or question a check opened on the way
            });
    }

    void inspect(ui::Form& w)
    {
        if (inspected_.insert(w.ClassName()).second) {
            if (savesTypedAmounts(w, saving_, *data_))
                savingAmounts_.insert(w.ClassName());
            findings_ << columnFindings(w, *data_, saving_.count(w.ClassName()) > 0);
            findings_ << amountFindings(w, *data_);
        }
        if (w.IsLoaded())
            w.Unload(ui::vbFormControlMenu);
    }

    app_tests::AnsweringDialogs answers_;
    const std::set<QString> saving_ = windowsThatSave();
    std::set<QString> inspected_;
    std::set<QString> savingAmounts_; // the windows whose save writes an amount typed into a box
    QStringList findings_;
};

// The windows whose save writes an amount typed into a box, each with the test that types the odd amounts, saves and
// reads back what the database keeps ("100.125" stores 100.13, text that is no amount refused with nothing stored),
// The sweep finds every such window: one missing here, or a test named here that is not there, fails it.
using ReadBacks = std::map<QString, const char*>;
const ReadBacks kAmountsReadBack = {
    {"frmDoctorBF", "DoctorBuildFile, EveryRentalTermShowsWhatItStoresOrIsRefused"},
    {"frmLOAInfo", "LOAInfoTest, ATypedAmountIsStoredAsTheBoxShowsItOrRefused"},
    {"frmManualPosting", "ManualPostingTest, ACreditLimitShowsWhatIsStoredAndNeverGoesBelowZero"},
    {"frmPromisory", "NotesTest, EveryAmountBoxShowsWhatTheNoteStoresOrIsRefused"},
    {"frmQO", "QualityObjective, EachFigureShowsWhatIsPostedOrIsRefused"},
    {"frmRefundVoucher", "RefundVoucherTest, TheAmountToRefundShowsWhatTheVoucherStores"},
    {"frmReminderLetter", "NoticeTest, TheAmountDueShowsWhatTheNoticeStoresOrIsRefused"},
    {"frmSOABreakDownPartitionVer2", "BreakdownTest, TwoHMOCostsAndSharesKeepTheCentsTheyStore"},
    {"frmARRegistration", "RegistrationTest, EveryTypedAmountIsStoredAsItsBoxShowsItOrRefused"},
    {"frmTransferAccount", "PartitionEntryTest, EveryTypedShareIsStoredAsItsBoxShowsItOrRefused"},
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
QStringList readBackFindings(const std::set<QString>& savingAmounts, const ReadBacks& readBacks, const QString& sources)
{
    QStringList findings;
    for (const QString& window : savingAmounts)
        if (!readBacks.count(window))
            findings << window + " saves typed amounts and has no read-back test";
    for (const auto& [window, test] : readBacks) {
        if (!test)
            findings << window + " names no read-back test";
        else if (!sources.contains(QStringLiteral("TEST_F(%1)").arg(QLatin1String(test))))
            findings << window + " names " + test + ", which no test file holds";
    }
    return findings;
}

// Every box of every window a main-window item or the ledger opens takes no more characters than the column its
// save writes holds, and every amount box shows the cents each odd amount stores once left, or keeps the clerk in it.
TEST_F(BoxesByColumn, EveryBoxOfEveryWindowIsDeclaredAndKeepsItsColumn)
{
    selectPatientOfSeveralStays();
    for (const QString& item : connectedItems())
        sweep([&] { frmMain::Default().Item(item)->trigger(); });
    openLedger("0000501", [&](PatientsLedgerBase& ledger) {
        forEachLedgerOpener(ledger, [&](const QString&, const std::function<void()>& open) { sweep(open); });
    });
    QStringList windows;
    for (const QString& w : inspected_)
        windows << w;
    EXPECT_GT(inspected_.size(), 60u) << windows.join(", ").toStdString();
    EXPECT_TRUE(inspected_.count("frmPatientMasterFileInfo")) << windows.join(", ").toStdString();
    EXPECT_TRUE(findings_.isEmpty()) << findings_.join("\n").toStdString();
    EXPECT_EQ(readBackFindings(savingAmounts_, kAmountsReadBack, testSources()), QStringList());
}

// A window of sample boxes: the check finds a box without its width, one wider than its column, one naming a
// column the database lacks, an undeclared box of a window that saves, and an amount box that bypasses the rule.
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
    w.add("txtAfter"); // where Tab goes from the last amount box
    w.Show(ui::Modeless);

    EXPECT_EQ(columnFindings(w, *data_, true),
              QStringList({"SampleBoxes.txtNoWidth takes any number of characters; "
                           "Patient_Data..tbMasterInfo.BarangayCaptain holds 60",
                           "SampleBoxes.txtWider takes 250 characters; Patient_Data..tbMasterInfo.Occupation holds 30",
                           "SampleBoxes.txtUnknown names Patient_Data..tbMasterInfo.Captain, which the database does "
                           "not have",
                           "SampleBoxes.txtUndeclared declares no column", "SampleBoxes.txtAfter declares no column"}));
    EXPECT_EQ(columnFindings(w, *data_, false).size(), 3); // a window that saves nothing declares no box
    EXPECT_EQ(amountFindings(w, *data_),
              QStringList({"SampleBoxes.txtRawAmount typed \"0.005\" shows \"0.005\" instead of \"0.01\"",
                           "SampleBoxes.txtRawAmount typed \"100.125\" shows \"100.125\" instead of \"100.13\"",
                           "SampleBoxes.txtRawAmount typed \"1e15\" was left holding \"1e15\"",
                           "SampleBoxes.txtRawAmount typed \"-\" was left holding \"-\"",
                           "SampleBoxes.txtRawAmount typed \"abc\" was left holding \"abc\"",
                           "SampleBoxes.txtRawAmount typed \"1.2.3\" was left holding \"1.2.3\""}));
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

// The grids' text columns: the check finds one wider than its column and one declaring nothing, in an entry grid and
// in a billing grid, and passes an amount column; a declared column's cell takes no more than its column holds.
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
              QStringList({"SampleBoxes.grdEntry column 2 takes 250 characters; Patient_Data..tbMasterInfo.Occupation "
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
