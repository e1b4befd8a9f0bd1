#include "Answers.h"
#include "ReceivableStay.h"
#include "accounts/frmLOAInfo.h"
#include "accounts/frmZoningEntry.h"
#include "allocation/BatchRules.h"
#include "allocation/frmBatchAllocation.h"
#include "allocation/frmBatchInvoiceProf.h"
#include "breakdown/frmSOABreakDownPartitionVer2.h"
#include "discounts/DiscountEngine.h"
#include "doctors/frmDoctorBF.h"
#include "lookup/frmSearchCompany.h"
#include "lookup/frmSearchPatient.h"
#include "notes/frmPromisory.h"
#include "notes/frmReminderLetter.h"
#include "payroll/frmPayrollDeduction.h"
#include "payroll/frmPayrollDeductionCancel.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/MaskedEdit.h"

#include <QTreeWidget>

namespace {

using app_tests::Answers;
using lang::Currency;

// The employees' stay of the receivable course with its laboratory and doctor 1001's fee: each scenario loads a stay
// or a document into a window reached as the clerk reaches it, types into the boxes and cells that open once it is
// loaded, and reads back what the database keeps.
class TypesFinalReview : public app_tests::ReceivableStay {
protected:
    void SetUp() override
    {
        ReceivableStay::SetUp();
        laboratoryAndFee();
    }
    int count(const QString& sql) { return scalar(sql).toInt(); }
    int preparations_ = 0;

    // Fills every box of `w` that a save writes to its column's whole width ("100.13" in an amount box); answers the
    // columns filled, each with what its box shows.
    static QMap<QString, QString> fillToWidth(QWidget& w)
    {
        QMap<QString, QString> filled;
        int n = 0;
        for (QLineEdit* box : w.findChildren<QLineEdit*>()) {
            const ui::BoxColumn column = ui::ColumnOf(box);
            if (column.column.isEmpty() || !box->isVisible() || !box->isEnabled() || box->isReadOnly())
                continue;
            support::Focus(box);
            box->selectAll();
            const QChar mark(QLatin1Char('A' + (n++ % 26)));
            QTest::keyClicks(box, column.limit == 0 ? QString("100.13") : QString(column.limit, mark));
            support::Press(box, Qt::Key_Tab);
            filled[column.column] = box->text();
        }
        return filled;
    }
    // Whether a box shows again what it showed when filled: the same text, or the same amount.
    static bool sameShown(const QString& again, const QString& filled)
    {
        return again.trimmed() == filled.trimmed() ||
               (filled == "100.13" && lang::CurrencyOrZero(again) == lang::CurrencyOrZero(filled));
    }
    // What the stay's row keeps in each of `columns` ("Database..table.Column", all of one table), as text.
    QStringList keptRow(const QStringList& columns)
    {
        QStringList names;
        for (const QString& column : columns)
            names << column.mid(column.lastIndexOf('.') + 1);
        const QString table = columns.value(0).left(columns.value(0).lastIndexOf('.'));
        const QList<QList<QVariant>> rows =
            rowsOf("Select " + names.join(", ") + " From " + table + " Where IDNum = '" + stay + "'");
        QStringList cells;
        for (int i = 0; i < names.size(); ++i)
            cells << names[i] + "=" + rows.value(0).value(i).toString();
        return cells;
    }

    // ---- The payroll preparation of salary deductions ----

    static void clickCell(PayrollPreparation& w, int row, int col)
    {
        ui::FlexGrid& grid = *w.grdEntry;
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.CellRect(row, col).translated(-grid.viewport()->pos()).center());
    }
    static void enter(PayrollPreparation& w, const QString& text = QString())
    {
        if (!text.isEmpty()) {
            w.txtEntry->selectAll();
            QTest::keyClicks(w.txtEntry, text);
        }
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }
    // Salary deduction from the File menu: employee SANTOS, MARIA and her father's stay picked from their lists,
    // `granted` typed over the amount the stay owes and `payments` as the number of payments, then saved. Answers
    // what the amount granted and the payments showed.
    std::pair<QString, QString> prepareDeduction(const QString& granted, const QString& payments)
    {
        const auto shown = std::make_shared<std::pair<QString, QString>>();
        const auto prepare = [=, this](PayrollPreparation& w) {
            support::Activate(&w);
            w.optPatientType[0]->click();
            clickCell(w, 1, PayrollPreparation::colCode);
            modals.On<frmSearchCompany>([](frmSearchCompany& f) {
                ASSERT_GT(f.lvwDispWindow->topLevelItemCount(), 0);
                f.lvwDispWindow->setCurrentItem(f.lvwDispWindow->topLevelItem(0));
                f.cmdSelect->click();
            });
            enter(w, "SANTOS");
            modals.On<frmSearchPatient>([](frmSearchPatient& f) {
                ASSERT_GT(f.lvwDispWindow->topLevelItemCount(), 0);
                f.lvwDispWindow->setCurrentItem(f.lvwDispWindow->topLevelItem(0));
                f.cmdSelect->click();
            });
            enter(w, "ZAMORA");
            EXPECT_EQ(w.grdEntry->TextMatrix(1, PayrollPreparation::colIDNum), stay);
            enter(w, granted);
            enter(w, payments);
            *shown = {w.grdEntry->TextMatrix(1, PayrollPreparation::colAmountGranted),
                      w.grdEntry->TextMatrix(1, PayrollPreparation::colPayment)};
            support::Click(w.cmdOptions[0]);
            if (w.IsLoaded())
                w.Unload();
        };
        modals.On<frmPayrollDeduction>(prepare);
        modals.On<frmPayrollDeductionVer1>(prepare);
        frmMain::Default().Item("mnuSalaryDeduction")->trigger();
        EXPECT_EQ(modals.Shown<frmPayrollDeduction>() + modals.Shown<frmPayrollDeductionVer1>(), ++preparations_);
        return *shown;
    }

    // ---- The two-HMO breakdown of the stay's statement ----

    // The two-HMO breakdown (client YUTE) from the ledger's statement options, handed to `edit` once loaded, then saved
    // with Save.
    void twoHmo(const std::function<void(frmSOABreakDownPartitionVer2&)>& edit)
    {
        const QString was = ModTOLV::ClientCode;
        ModTOLV::ClientCode = "YUTE";
        report::ShowRecorder shows;
        modals.On<frmStatementOfAccountOptions>([=, this](frmStatementOfAccountOptions& w) {
            modals.On<frmSOABreakDownPartitionVer2>([=, this](frmSOABreakDownPartitionVer2& b) {
                support::Activate(&b);
                edit(b);
                support::Click(b.optOptions[0]);
                if (b.IsLoaded())
                    b.Unload();
            });
            w.mnuDepartmental->trigger();
            w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[0]->click(); });
        ModTOLV::ClientCode = was;
    }
    static void typeInBox(QLineEdit* box, const QString& text)
    {
        support::Focus(box);
        box->selectAll();
        support::Type(box, text);
        support::Press(box, Qt::Key_Tab);
    }
    // The secondary account chosen as the clerk does: Multiple Company checked, the code typed and left.
    static void chooseSecondary(frmSOABreakDownPartitionVer2& b, const QString& code)
    {
        if (!b.chkMultipleCompany->isChecked())
            b.chkMultipleCompany->click();
        typeInBox(b.txtAccount, code);
    }
    // The stay's stored two-HMO allocation, a line a text.
    QStringList storedAllocation()
    {
        QStringList lines;
        for (const QList<QVariant>& row :
             rowsOf("Select RevenueID, ItemID, Description, LineAmount, HMO, HMO2, Excess, SecondaryAccount, "
                    "PrimaryInCost, SecondaryInCost, PrimaryAccount From Billing..tbBillHMOCharges Where IDNum = '" +
                    stay + "' Order By RevenueID, ItemID")) {
            QStringList cells;
            for (const QVariant& cell : row)
                cells << cell.toString();
            lines << cells.join(" ");
        }
        return lines;
    }
};

// ---- A number of payments the procedure keeps as a whole number ----

// The number of payments of a salary deduction is a count: a fraction, a text that is no whole number and a count
// past what the preparation's column holds are refused by the window, or kept as the cell shows them; never stored as
// no payments at all with success told.
TEST_F(TypesFinalReview, ASalaryDeductionsNumberOfPaymentsIsKeptAsShownOrRefused)
{
    for (const char* typed : {"2.5", "12x", "3000000000", "1e1"}) {
        SCOPED_TRACE(typed);
        data_->Execute("Delete From Billing..tbPayrollDeduct");
        Answers told(Answers::Questions::Yes);
        const auto [granted, payments] = prepareDeduction("1500", typed);
        EXPECT_FALSE(told.saidServersWords()) << told.all();
        const QList<QList<QVariant>> kept = rowsOf("Select Payments, Amortization, AmountGranted From "
                                                   "Billing..tbPayrollDeduct Where IDNum = '" +
                                                   stay + "'");
        if (kept.isEmpty()) {
            EXPECT_FALSE(told.saidSuccess()) << told.all();
            continue;
        }
        EXPECT_TRUE(told.saidSuccess()) << told.all();
        EXPECT_NE(kept[0].value(0).toLongLong(), 0) << "payments " << kept[0].value(0).toString().toStdString();
        EXPECT_EQ(kept[0].value(0).toString(), payments) << told.all();
        // What the payroll deducts each time times the payments is the amount granted.
        EXPECT_EQ(money(kept[0].value(1)).ToDouble() * kept[0].value(0).toDouble(), money(kept[0].value(2)).ToDouble());
    }
}

// The amount granted follows the amount rule: half a cent is the cent the cell shows and the preparation keeps; a
// text that is no amount is refused by the window, nothing stored and no success told.
TEST_F(TypesFinalReview, ASalaryDeductionsAmountGrantedKeepsWhatItsCellShows)
{
    struct Case {
        const char* typed;
        const char* stored; // empty where the window refuses it
    };
    for (const Case& c : {Case{"100.125", "100.13"}, Case{"1-2", ""}, Case{"1.2.3", ""}, Case{"abc", ""}}) {
        SCOPED_TRACE(c.typed);
        data_->Execute("Delete From Billing..tbPayrollDeduct");
        Answers told(Answers::Questions::Yes);
        const auto [granted, payments] = prepareDeduction(c.typed, "1");
        EXPECT_FALSE(told.saidServersWords()) << told.all();
        const QList<QList<QVariant>> kept =
            rowsOf("Select AmountGranted, Amortization From Billing..tbPayrollDeduct Where IDNum = '" + stay + "'");
        if (QString(c.stored).isEmpty()) {
            EXPECT_TRUE(kept.isEmpty()) << kept.value(0).value(0).toString().toStdString();
            EXPECT_FALSE(told.saidSuccess()) << told.all();
            continue;
        }
        EXPECT_EQ(lang::CurrencyOrZero(granted), lang::CurrencyOrZero(c.stored)) << granted.toStdString();
        ASSERT_EQ(kept.size(), 1) << told.all();
        EXPECT_EQ(money(kept[0].value(0)), lang::CurrencyOrZero(c.stored));
        EXPECT_EQ(money(kept[0].value(1)), lang::CurrencyOrZero(c.stored));
    }
}

// The adjustment of that preparation (1,500.00 in 3 payments of 500.00) from the File menu, found by the employee's
// father's name and edited: `payments` typed as the new number of payments, then saved. The payments' box is the count
// the salary is deducted by: a fraction or a count past what the column holds is refused, or kept as the box shows it;
// never stored as no payments at all with success told.
TEST_F(TypesFinalReview, AnAdjustedNumberOfPaymentsIsKeptAsShownOrRefused)
{
    for (const char* typed : {"2.5", "3000000000", "1.2.3"}) {
        SCOPED_TRACE(typed);
        data_->Execute("Delete From Billing..tbPayrollDeduct");
        {
            Answers told(Answers::Questions::Yes);
            prepareDeduction("1500", "3");
            ASSERT_EQ(count("Select Count(*) From Billing..tbPayrollDeduct Where Payments = 3"), 1) << told.all();
        }
        Answers told(Answers::Questions::Yes);
        QString shown, granted;
        modals.On<frmPayrollDeductionCancel>([&](frmPayrollDeductionCancel& w) {
            support::Activate(&w);
            w.StartDate->SetValue(QDate(2020, 1, 1));
            w.txtSearch->setText("ZAMORA");
            w.cmdFind->click();
            ASSERT_GE(w.grdEntry->Rows(), 2) << told.all();
            ui::FlexGrid& grid = *w.grdEntry;
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                              grid.CellRect(1, 3).translated(-grid.viewport()->pos()).center());
            w.cmdEdit->click();
            ASSERT_TRUE(w.txtPayments->isEnabled()) << told.all();
            w.txtPayments->clear();
            support::Type(w.txtPayments, typed);
            shown = w.txtPayments->text();
            granted = w.txtAmount->text();
            w.cmdSave->click();
            if (w.IsLoaded())
                w.Unload();
        });
        frmMain::Default().Item("mnuSalaryDeductCancel")->trigger();
        EXPECT_FALSE(told.saidServersWords()) << told.all();
        const QList<QList<QVariant>> kept =
            rowsOf("Select Payments, Amortization, AmountGranted From Billing..tbPayrollDeduct");
        ASSERT_EQ(kept.size(), 1);
        if (!told.saidSuccess()) {
            EXPECT_EQ(kept[0].value(0).toInt(), 3) << told.all();
            continue;
        }
        EXPECT_EQ(kept[0].value(0).toString(), shown) << told.all();
        EXPECT_NE(kept[0].value(0).toLongLong(), 0) << "granted " << kept[0].value(2).toString().toStdString();
        EXPECT_EQ(money(kept[0].value(2)), lang::CurrencyOrZero(granted)) << granted.toStdString();
    }
}

// ---- Documents kept at their columns' whole widths, saved again untouched ----

// A promissory note whose every box was filled to its column's width comes back into the window from the ledger and,
// saved again with nothing typed, keeps every text as it was.
TEST_F(TypesFinalReview, APromissoryNoteAtItsColumnsWidthsIsKeptWhenSavedAgainUntouched)
{
    report::ShowRecorder shows;
    Answers told(Answers::Questions::Yes);
    QMap<QString, QString> filled;
    modals.On<frmPromisory>([&](frmPromisory& w) {
        filled = fillToWidth(w);
        support::Click(w.cmdOptions[0]);
        if (w.IsLoaded())
            w.Unload();
    });
    openLedger(stay, [](PatientsLedgerBase& w) { w.mnuPromisory->trigger(); });
    // The note's bill, fee, deductions and amount due are the stay's figures of the day at each opening.
    for (const char* refreshed : {"HospBill", "ProfFee", "Amount", "deduction"})
        filled.remove(QString("Billing..tbTolvPromisory.") + refreshed);
    ASSERT_GT(filled.size(), 10);
    const QStringList first = keptRow(filled.keys());
    ASSERT_FALSE(first.isEmpty()) << told.all();
    EXPECT_FALSE(told.saidServersWords()) << told.all();
    told.told.clear();
    QMap<QString, QString> shown;
    modals.On<frmPromisory>([&](frmPromisory& w) {
        for (const QString& column : filled.keys())
            for (QLineEdit* box : w.findChildren<QLineEdit*>())
                if (ui::ColumnOf(box).column == column)
                    shown[column] = box->text();
        support::Click(w.cmdOptions[0]);
        if (w.IsLoaded())
            w.Unload();
    });
    openLedger(stay, [](PatientsLedgerBase& w) { w.mnuPromisory->trigger(); });
    EXPECT_FALSE(told.saidServersWords()) << told.all();
    EXPECT_EQ(keptRow(filled.keys()), first) << told.all();
    for (auto it = filled.cbegin(); it != filled.cend(); ++it)
        EXPECT_TRUE(sameShown(shown.value(it.key()), it.value()))
            << it.key().toStdString() << ": " << shown.value(it.key()).toStdString();
}

// A letter of authority whose every box was filled to its column's width comes back into the window from the ledger
// and, saved again with nothing typed, is kept as it was.
TEST_F(TypesFinalReview, ALetterOfAuthorityAtItsColumnsWidthsIsKeptWhenSavedAgainUntouched)
{
    partitionFromLedger({{"C0002", "100", ""}});
    Answers told(Answers::Questions::Yes);
    QMap<QString, QString> filled;
    modals.On<frmLOAInfo>([&](frmLOAInfo& w) {
        filled = fillToWidth(w);
        support::Click(w.cmdSave);
        if (w.IsLoaded())
            w.Unload();
    });
    openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions_Click(19); });
    ASSERT_FALSE(filled.isEmpty());
    const QStringList first = keptRow(filled.keys());
    ASSERT_FALSE(first.isEmpty()) << told.all();
    EXPECT_FALSE(told.saidServersWords()) << told.all();
    told.told.clear();
    QMap<QString, QString> shown;
    modals.On<frmLOAInfo>([&](frmLOAInfo& w) {
        for (QLineEdit* box : w.findChildren<QLineEdit*>())
            if (filled.contains(ui::ColumnOf(box).column))
                shown[ui::ColumnOf(box).column] = box->text();
        support::Click(w.cmdSave);
        if (w.IsLoaded())
            w.Unload();
    });
    openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions_Click(19); });
    EXPECT_FALSE(told.saidServersWords()) << told.all();
    EXPECT_EQ(keptRow(filled.keys()), first) << told.all();
    for (auto it = filled.cbegin(); it != filled.cend(); ++it)
        EXPECT_TRUE(sameShown(shown.value(it.key()), it.value()))
            << it.key().toStdString() << ": " << shown.value(it.key()).toStdString();
}

// A collection notice whose every box was filled to its column's width comes back into the window from the ledger's
// reports menu and, saved again with nothing typed, keeps every text as it was.
TEST_F(TypesFinalReview, ACollectionNoticeAtItsColumnsWidthsIsKeptWhenSavedAgainUntouched)
{
    report::ShowRecorder shows;
    Answers told(Answers::Questions::Yes);
    QMap<QString, QString> filled;
    modals.On<frmReminderLetter>([&](frmReminderLetter& w) {
        support::Click(w.optReminderOption[2]);
        filled = fillToWidth(w);
        support::Click(w.cmdOptions[0]);
        if (w.IsLoaded())
            w.Unload();
    });
    openLedger(stay, [](PatientsLedgerBase& w) { w.mnuReminder->trigger(); });
    ASSERT_GT(filled.size(), 2) << told.all();
    const QStringList first = keptRow(filled.keys());
    EXPECT_FALSE(told.saidServersWords()) << told.all();
    told.told.clear();
    QMap<QString, QString> shown;
    modals.On<frmReminderLetter>([&](frmReminderLetter& w) {
        support::Click(w.optReminderOption[2]);
        for (QLineEdit* box : w.findChildren<QLineEdit*>())
            if (filled.contains(ui::ColumnOf(box).column))
                shown[ui::ColumnOf(box).column] = box->text();
        support::Click(w.cmdOptions[0]);
        if (w.IsLoaded())
            w.Unload();
    });
    openLedger(stay, [](PatientsLedgerBase& w) { w.mnuReminder->trigger(); });
    EXPECT_FALSE(told.saidServersWords()) << told.all();
    EXPECT_EQ(keptRow(filled.keys()), first) << told.all();
    for (auto it = filled.cbegin(); it != filled.cend(); ++it)
        EXPECT_TRUE(sameShown(shown.value(it.key()), it.value()))
            << it.key().toStdString() << ": " << shown.value(it.key()).toStdString();
}

// ---- A date typed in a box the procedure keeps as a date ----

// The stay's zoning, its discharge date typed over the one loaded: a date the calendar does not have is refused by
// the window naming the box, nothing stored and no success told; never another day kept, never the server's words.
TEST_F(TypesFinalReview, AZoningsDischargeDateThatIsNoDayIsRefused)
{
    data_->Execute("INSERT INTO Build_File..tbCoBarangay (Barangay, Zone) VALUES ('SAN ROQUE', 'Z07')");
    // The barangay typed is looked up; the list answers with zone Z07.
    modals.On<components::frmCodeList>([](components::frmCodeList& list) {
        for (int i = 0; i < list.lvwList->topLevelItemCount(); ++i)
            for (int c = 0; c < list.lvwList->columnCount(); ++c)
                if (list.lvwList->topLevelItem(i)->text(c) == "Z07")
                    list.lvwList->setCurrentItem(list.lvwList->topLevelItem(i));
        list.cmdSelect_Click();
    });
    for (const char* typed : {"02302026", "13012026", "12452026"}) {
        SCOPED_TRACE(typed);
        Answers told(Answers::Questions::Yes);
        frmZoningEntry& w = frmZoningEntry::Default();
        w.Open("00007771", stay, ui::Modeless);
        support::Activate(&w);
        typeInBox(w.txtBarangay[0], "san roque");
        EXPECT_EQ(w.txtBarangay[0]->text(), "Z07");
        support::Focus(w.txtdcrDate);
        w.txtdcrDate->selectAll();
        w.txtdcrDate->setCursorPosition(0);
        QTest::keyClicks(w.txtdcrDate, typed);
        const QString shown = w.txtdcrDate->Text();
        support::Press(w.txtdcrDate, Qt::Key_Tab);
        support::Click(w.optOptions[0]);
        if (w.IsLoaded())
            w.Unload();
        const QList<QList<QVariant>> kept =
            rowsOf("Select DcrDate From Billing..tbTolvZoning Where IDNum = '" + stay + "'");
        EXPECT_FALSE(told.saidServersWords()) << told.all();
        EXPECT_FALSE(told.saidSuccess()) << told.all() << " shown " << shown.toStdString() << " kept "
                                         << kept.value(0).value(0).toString().toStdString();
        EXPECT_TRUE(kept.isEmpty()) << kept.value(0).value(0).toString().toStdString();
        EXPECT_FALSE(told.told.filter("Dcr", Qt::CaseInsensitive).isEmpty() &&
                     told.told.filter("date", Qt::CaseInsensitive).isEmpty())
            << told.all();
    }
}

// A doctor's birthday typed in the doctors' file as a day the calendar does not have is refused by the window naming
// the box: the birthday kept stays as it was, never emptied or moved to another day, never the server's words.
TEST_F(TypesFinalReview, ADoctorsBirthdayThatIsNoDayIsRefused)
{
    data_->Execute("Update Build_File..tbCoDoctor Set Birthday = '1970-03-05'");
    for (const char* typed : {"02301970", "13011970"}) {
        SCOPED_TRACE(typed);
        Answers told(Answers::Questions::Yes);
        QString doctor, shown;
        modals.On<frmDoctorBF>([&](frmDoctorBF& w) {
            support::Activate(&w);
            support::Click(w.cmdEdit);
            doctor = w.txtDoctorID->text().trimmed();
            support::Focus(w.txtBday);
            w.txtBday->selectAll();
            w.txtBday->setCursorPosition(0);
            QTest::keyClicks(w.txtBday, typed);
            shown = w.txtBday->Text();
            support::Press(w.txtBday, Qt::Key_Tab);
            w.cmdSave->click();
            if (w.IsLoaded())
                w.Unload();
        });
        frmMain::Default().Item("mnuDoctor")->trigger();
        const QVariant kept = scalar("Select Birthday From Build_File..tbCoDoctor Where DoctorID = '" + doctor + "'");
        EXPECT_FALSE(told.saidServersWords()) << told.all();
        EXPECT_FALSE(told.told.contains("Doctor information was updated in the build file.")) << told.all();
        EXPECT_EQ(kept.toDateTime().date(), QDate(1970, 3, 5))
            << shown.toStdString() << " kept " << kept.toString().toStdString();
        EXPECT_FALSE(told.told.filter("birth", Qt::CaseInsensitive).isEmpty()) << told.all();
    }
}

// ---- A discount typed into the loaded stay's lines ----

// The senior citizen's discount from the ledger, the laboratory line's discount typed over the computed one: half a
// cent is the cent the cell shows and the lines the discount posts keep; a text that is no amount leaves the cell as
// it was.
TEST_F(TypesFinalReview, ADiscountTypedInTheStaysLinesKeepsTheCentItShows)
{
    for (const char* typed : {"100.125", "1-2"}) {
        SCOPED_TRACE(typed);
        Answers told(Answers::Questions::Yes);
        QString shown, total;
        modals.On<frmDiscountComputation>([&](frmDiscountComputation& w) {
            w.cmbDiscount->setCurrentIndex(w.cmbDiscount->findText("CF", Qt::MatchStartsWith));
            support::Click(w.cmdGo);
            if (!w.chkSeniorCitizen->isChecked())
                w.chkSeniorCitizen->click();
            support::Click(w.cmdCompute);
            ui::FlexGrid& grid = *w.grdSeniorDiscount;
            int row = -1;
            for (int r = 1; r < grid.Rows(); ++r)
                if (grid.TextMatrix(r, discounts::colRevenue) == "LB" &&
                    grid.TextMatrix(r, discounts::colReportItem) == "Y")
                    row = r;
            ASSERT_GT(row, 0);
            const QString before = grid.TextMatrix(row, discounts::colDiscount);
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                              grid.CellRect(row, discounts::colDiscount).translated(-grid.viewport()->pos()).center());
            ASSERT_TRUE(w.txtEntry->isVisible());
            w.txtEntry->selectAll();
            QTest::keyClicks(w.txtEntry, typed);
            QTest::keyClick(w.txtEntry, Qt::Key_Return);
            shown = grid.TextMatrix(row, discounts::colDiscount);
            if (QString(typed) == "1-2")
                EXPECT_EQ(shown, before);
            total = w.txtDiscount->text();
            support::Click(w.cmdSaveDiscount);
            w.cmdCancelDiscount->click();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[14]->click(); });
        EXPECT_FALSE(told.saidServersWords()) << told.all();
        QStringList odd;
        for (const QList<QVariant>& row :
             rowsOf("Select RefNum, RevenueID, Amount From Billing..tbBillDailyBill Where IDNum = '" + stay + "'")) {
            const QString amount = QString::number(row.value(2).toDouble(), 'f', 4);
            if (!amount.endsWith("00"))
                odd << row.value(0).toString() + " " + row.value(1).toString() + " " + amount;
        }
        EXPECT_EQ(odd, QStringList()) << "shown " << shown.toStdString() << ", total " << total.toStdString() << "; "
                                      << told.all();
        EXPECT_TRUE(told.told.contains("Discount Successfully Saved!")) << told.all();
        if (QString(typed) == "100.125")
            EXPECT_EQ(lang::CurrencyOrZero(shown), Currency::FromDouble(100.13)) << shown.toStdString();
    }
}

// ---- The doctors' deductions of a batch, opened from the batch's list ----

// The stay billed by a transmittal and its invoice loaded into the batch allocation; the doctors' window opened from
// the stay's row: `percent` typed into doctor 1001's discount percent, then saved; opened again from the row, what it
// shows. Answers what the cell showed at the save and when opened again.
std::pair<QString, QString> batchDiscountPercent(support::ModalHooks& modals, const QString& invoice,
                                                 const QString& stay, const QString& percent)
{
    // The hooks outlive this call: what they read is their own (the fixture's hooks by their address).
    const auto shown = std::make_shared<std::pair<QString, QString>>();
    const auto fromTheRow = [hooks = &modals, stay](frmBatchAllocation& w,
                                                    const std::function<void(frmBatchInvoiceProf&)>& body) {
        int row = 0;
        for (int r = 1; r < w.grdPatient->Rows(); ++r)
            if (w.grdPatient->GetText(r, 1) == stay)
                row = r;
        ASSERT_GT(row, 0);
        w.grdPatient->SetRow(row);
        w.grdPatient->SetCol(11);
        hooks->On<frmBatchInvoiceProf>([body](frmBatchInvoiceProf& f) {
            body(f);
            if (f.IsLoaded())
                f.Unload();
        });
        emit w.grdPatient->Browse();
    };
    const auto doctorRow = [](frmBatchInvoiceProf& f) {
        for (int r = 1; r < f.grdProf->Rows(); ++r)
            if (f.grdProf->GetText(r, allocation::prof::DoctorId) == "1001")
                return r;
        return -1;
    };
    modals.On<frmBatchAllocation>([=](frmBatchAllocation& w) {
        support::Activate(&w);
        w.txtInvoiceNumber->setText(invoice);
        w.cmdLoad->click();
        fromTheRow(w, [&](frmBatchInvoiceProf& f) {
            const int row = doctorRow(f);
            ASSERT_GT(row, 0);
            ctlGrid& grid = *f.grdProf;
            grid.SetRow(row);
            grid.SetCol(allocation::prof::DiscountPercent);
            grid.ShowEntry();
            grid.txtEntry->selectAll();
            QTest::keyClicks(grid.txtEntry, percent);
            QTest::keyClick(grid.txtEntry, Qt::Key_Return);
            if (grid.txtEntry->isVisible())
                QTest::keyClick(grid.txtEntry, Qt::Key_Return);
            shown->first = grid.GetText(row, allocation::prof::DiscountPercent);
            f.cmdSave->click();
        });
        fromTheRow(w, [&](frmBatchInvoiceProf& f) {
            const int row = doctorRow(f);
            ASSERT_GT(row, 0);
            shown->second = f.grdProf->GetText(row, allocation::prof::DiscountPercent);
        });
        w.Unload();
    });
    frmMain::Default().Item("mnuBatchPayment")->trigger();
    return *shown;
}

// A doctor's discount percent in a batch is kept as its cell shows it: a percent of more decimals than the batch
// keeps shows what is kept, and a text that is no number is refused, never kept as 0 while the cell shows the text.
TEST_F(TypesFinalReview, ABatchDoctorsDiscountPercentIsKeptAsItsCellShowsIt)
{
    const QString invoice = transmit("E0777", stay);
    ASSERT_FALSE(invoice.isEmpty());
    report::ShowRecorder shows;
    for (const char* typed : {"12.345", "1.2.3", "5-"}) {
        SCOPED_TRACE(typed);
        Answers told(Answers::Questions::Yes);
        const auto [atSave, again] = batchDiscountPercent(modals, invoice, stay, typed);
        EXPECT_FALSE(told.saidServersWords()) << told.all();
        const QList<QList<QVariant>> kept = rowsOf(
            "Select DiscPer From Billing..BatchInvoicePatientList_PF Where IDNum = '" + stay + "' And Itemid = '1001'");
        ASSERT_FALSE(kept.isEmpty()) << told.all();
        EXPECT_NE(atSave, QString(typed) == "12.345" ? "" : typed) << told.all();
        EXPECT_EQ(lang::CurrencyOrZero(atSave), money(kept[0].value(0)))
            << atSave.toStdString() << " shown, " << kept[0].value(0).toString().toStdString() << " kept";
        EXPECT_EQ(lang::CurrencyOrZero(again), money(kept[0].value(0))) << again.toStdString();
    }
}

// ---- The two-HMO breakdown: boxes and cells that open once a secondary account is found ----

class TwoHmoReview : public TypesFinalReview {
protected:
    void SetUp() override
    {
        TypesFinalReview::SetUp();
        data_->Execute("INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('H0777', 'SECOND CARE')");
        // The code typed is looked up; the list answers with it.
        modals.On<components::frmCodeList>([](components::frmCodeList& list) {
            for (int i = 0; i < list.lvwList->topLevelItemCount(); ++i)
                if (list.lvwList->topLevelItem(i)->text(0) == "H0777")
                    list.lvwList->setCurrentItem(list.lvwList->topLevelItem(i));
            list.cmdSelect_Click();
        });
    }
    static int rowOf(ctlGrid& grid, const QString& revenue)
    {
        for (int r = 1; r < grid.Rows(); ++r)
            if (grid.GetText(r, 0) == revenue)
                return r;
        return -1;
    }
    // The secondary account H0777 with `cost` typed as its incremental cost, `share` as its share of the laboratory
    // and `fee` of doctor 1001's fee, then saved; answers what the box and the two cells showed.
    QStringList secondary(const QString& cost, const QString& share, const QString& fee)
    {
        const auto shown = std::make_shared<QStringList>();
        twoHmo([=, this](frmSOABreakDownPartitionVer2& b) {
            chooseSecondary(b, "H0777");
            EXPECT_EQ(b.txtAccount->text(), "H0777");
            typeInBox(b.txtSecondIncremental, cost);
            *shown << b.txtSecondIncremental->text();
            const int laboratory = rowOf(*b.grdHospCharges, "LB");
            const int doctor = rowOf(*b.grdProfFee, "MD");
            EXPECT_GT(laboratory, 0);
            EXPECT_GT(doctor, 0);
            *shown << typeInGrid(*b.grdHospCharges, laboratory, 6, share);
            *shown << typeInGrid(*b.grdProfFee, doctor, 7, fee);
        });
        return *shown;
    }
};

// The secondary account's incremental cost and its shares of a hospital line and of a doctor's fee follow the amount
// rule as the primary's do: half a cent is the cent each shows and the allocation keeps; a text that is no amount is
// refused, never kept as 0.00 or as its leading number.
TEST_F(TwoHmoReview, TheSecondaryAccountsCostAndSharesKeepWhatTheyShow)
{
    struct Case {
        const char* typed;
        const char* stored; // empty where the window refuses it
    };
    for (const Case& c : {Case{"100.125", "100.13"}, Case{"1-2", ""}, Case{"1.2.3", ""}, Case{"abc", ""}}) {
        SCOPED_TRACE(c.typed);
        data_->Execute("Delete From Billing..tbBillHMOCharges");
        Answers told(Answers::Questions::Yes);
        const QStringList shown = secondary(c.typed, c.typed, c.typed);
        ASSERT_EQ(shown.size(), 3);
        EXPECT_FALSE(told.saidServersWords()) << told.all();
        const auto first = [&](const QString& sql) {
            const QList<QList<QVariant>> rows = rowsOf(sql);
            return rows.isEmpty() ? QVariant() : rows[0].value(0);
        };
        const QVariant cost = first("Select Max(SecondaryInCost) From Billing..tbBillHMOCharges");
        const QVariant share = first("Select HMO2 From Billing..tbBillHMOCharges Where RevenueID = 'LB'");
        const QVariant fee = first("Select HMO2 From Billing..tbBillHMOCharges Where RevenueID = 'MD'");
        const QString stored(c.stored);
        if (stored.isEmpty()) {
            // Refused: nothing saved, or, saved, each box and cell shows what is kept, never the text typed.
            if (!told.saidSuccess()) {
                EXPECT_EQ(storedAllocation(), QStringList());
                continue;
            }
            EXPECT_EQ(QStringList(shown).filter(c.typed), QStringList()) << told.all();
            EXPECT_EQ(money(cost), lang::CurrencyOrZero(shown[0])) << shown[0].toStdString();
            EXPECT_EQ(money(share), lang::CurrencyOrZero(shown[1])) << shown[1].toStdString();
            EXPECT_EQ(money(fee), lang::CurrencyOrZero(shown[2])) << shown[2].toStdString();
            continue;
        }
        EXPECT_TRUE(told.saidSuccess()) << told.all();
        for (const QString& text : shown)
            EXPECT_EQ(lang::CurrencyOrZero(text), lang::CurrencyOrZero(stored)) << text.toStdString();
        EXPECT_EQ(money(cost), lang::CurrencyOrZero(stored)) << cost.toString().toStdString();
        EXPECT_EQ(money(share), lang::CurrencyOrZero(stored)) << share.toString().toStdString();
        EXPECT_EQ(money(fee), lang::CurrencyOrZero(stored)) << fee.toString().toStdString();
    }
}

// The largest incremental cost the allocation's money column holds is kept as the money the box shows; one cent more
// is refused by the window, never kept as another amount nor refused by the server's words. (The money range ends at
// 922,337,203,685,477.5807: .58 is its last cent. The embedded server keeps amounts this large as the nearest binary
// number, as its money type does everywhere: what is kept is compared with what that type makes of the amount shown.)
TEST_F(TwoHmoReview, TheLargestIncrementalCostIsKeptToTheCent)
{
    struct Case {
        const char* typed;
        bool kept;
    };
    for (const Case& c :
         {Case{"922337203685477.57", true}, Case{"922337203685477.58", true}, Case{"922337203685477.59", false}}) {
        SCOPED_TRACE(c.typed);
        data_->Execute("Delete From Billing..tbBillHMOCharges Where IDNum = '" + stay + "'");
        Answers told(Answers::Questions::Yes);
        QString shown;
        twoHmo([&](frmSOABreakDownPartitionVer2& b) {
            typeInBox(b.txtPrimaryIncremental, c.typed);
            shown = b.txtPrimaryIncremental->text();
        });
        EXPECT_FALSE(told.saidServersWords()) << told.all();
        const QList<QList<QVariant>> kept =
            rowsOf("Select Distinct Cast(PrimaryInCost As varchar(30)) From Billing..tbBillHMOCharges Where IDNum = '" +
                   stay + "'");
        if (c.kept) {
            EXPECT_TRUE(told.saidSuccess()) << told.all();
            ASSERT_EQ(kept.size(), 1) << told.all();
            const QString asMoney =
                scalar("Select Cast(Cast('" + QString(c.typed) + "' As money) As varchar(30))").toString();
            EXPECT_EQ(lang::CurrencyOrZero(kept[0].value(0).toString()), lang::CurrencyOrZero(asMoney))
                << kept[0].value(0).toString().toStdString() << " kept, " << shown.toStdString() << " shown";
            EXPECT_FALSE(told.told.contains("Overflow")) << told.all();
            EXPECT_EQ(lang::CurrencyOrZero(shown), lang::CurrencyOrZero(c.typed)) << shown.toStdString();
            continue;
        }
        EXPECT_FALSE(told.saidSuccess() && !kept.isEmpty() &&
                     lang::CurrencyOrZero(kept[0].value(0).toString()) != lang::CurrencyOrZero(shown))
            << told.all() << " kept " << kept.value(0).value(0).toString().toStdString() << " shown "
            << shown.toStdString();
    }
}

// A two-HMO allocation saved once comes back into the window as it was kept: Save with nothing typed keeps every
// line, both accounts and both incremental costs as they stood.
TEST_F(TwoHmoReview, AStoredAllocationSavedAgainUntouchedIsKeptAsItWas)
{
    Answers told(Answers::Questions::Yes);
    twoHmo([&](frmSOABreakDownPartitionVer2& b) {
        typeInBox(b.txtPrimaryIncremental, "150.75");
        chooseSecondary(b, "H0777");
        typeInBox(b.txtSecondIncremental, "49.25");
        EXPECT_EQ(b.txtSecondIncremental->text(), "49.25");
        const int laboratory = rowOf(*b.grdHospCharges, "LB");
        const int doctor = rowOf(*b.grdProfFee, "MD");
        ASSERT_GT(laboratory, 0);
        ASSERT_GT(doctor, 0);
        typeInGrid(*b.grdHospCharges, laboratory, 5, "600.10");
        typeInGrid(*b.grdHospCharges, laboratory, 6, "300.20");
        typeInGrid(*b.grdProfFee, doctor, 6, "200.30");
        typeInGrid(*b.grdProfFee, doctor, 7, "100.40");
    });
    const QStringList first = storedAllocation();
    ASSERT_FALSE(first.isEmpty());
    told.told.clear();
    QStringList shownAtLoad;
    twoHmo([&](frmSOABreakDownPartitionVer2& b) {
        shownAtLoad << b.txtPrimaryIncremental->text() << b.txtSecondIncremental->text() << b.txtAccount->text()
                    << b.txtTotalExcess->text();
    });
    EXPECT_TRUE(told.saidSuccess()) << told.all();
    EXPECT_EQ(storedAllocation(), first) << shownAtLoad.join(" | ").toStdString();
}

} // namespace
