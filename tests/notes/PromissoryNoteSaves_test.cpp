#include "NotesFixture.h"

#include "core/Session.h"
#include "lookup/ctlGrid.h"
#include "notes/PromisoryRules.h"
#include "platform/db/Error.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/localserver/LocalServer.h"
#include "platform/ui/DatePicker.h"
#include "support/UiDriver.h"
#include "support/db/Workstations.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

namespace {

// Types the text key by key as support::Type does, a letter beyond ASCII (ñ) included.
void typeText(QWidget* box, const QString& text)
{
    support::Focus(box);
    for (const QChar ch : text) {
        if (ch.unicode() < 128)
            QTest::keyClick(box, char(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
    }
}

// Answers every message with its default button and keeps what it said: for a step whose words the test does
// not prescribe, only that it was or was not told as saved.
class RecordedDialogs final : public ui::Dialogs {
public:
    RecordedDialogs() : previous_(ui::InstallDialogs(this)) {}
    ~RecordedDialogs() override { ui::InstallDialogs(previous_); }
    RecordedDialogs(const RecordedDialogs&) = delete;
    RecordedDialogs& operator=(const RecordedDialogs&) = delete;

    QStringList messages;

    int ShowMessage(const ui::Message& message) override
    {
        messages << message.prompt;
        return ui::DefaultAnswerOf(message.style);
    }
    QString AskText(const ui::InputRequest&) override { return {}; }
    QString AskSaveFile(const ui::FileRequest&) override { return {}; }
    QString AskOpenFile(const ui::FileRequest&) override { return {}; }
    bool AskPrinter(QPrinter&) override { return false; }

private:
    ui::Dialogs* previous_;
};

class PromissoryReview : public NotesTest {
protected:
    static void paste(QLineEdit* box, const QString& text)
    {
        support::Focus(box);
        QGuiApplication::clipboard()->setText(text);
        box->selectAll();
        box->paste();
    }
    // A clerk's click into a box: the keyboard focus moves there from wherever it was.
    static void clickInto(QWidget* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2)); }
    // Types a co-maker's code into a row of the maker grid, as the clerk does.
    static void typeMaker(frmPromisory& w, int row, const QString& code)
    {
        w.grdMaker->SetRow(row);
        w.grdMaker->SetCol(1);
        w.grdMaker->ShowEntry();
        support::Type(w.grdMaker->txtEntry, code);
        support::Press(w.grdMaker->txtEntry, Qt::Key_Return);
        if (w.grdMaker->GetText(row, 1) != code.toUpper())
            support::Press(w.grdMaker->txtEntry, Qt::Key_Return); // the grid refuses its very first entry
    }
    // Loads the note of a stay in a window of another workstation, as the ledger there opens it.
    static void openThere(frmPromisory& w, const QString& stay)
    {
        w.AdmissionNumber = stay;
        w.HospNum = "00001234";
        w.PatientName = "Mr. JUAN CRUZ";
        w.Load();
        w.Show(ui::Modeless);
    }
    QString stored(const QString& column, const QString& stay = "100")
    {
        return scalar(QString("SELECT %1 FROM Billing..tbTolvPromisory WHERE IDNum = '%2'").arg(column, stay))
            .toString();
    }
    QString storedAmount(const QString& column, const QString& stay = "100")
    {
        return lang::PlainAmount(lang::CCur(
            scalar(QString("SELECT %1 FROM Billing..tbTolvPromisory WHERE IDNum = '%2'").arg(column, stay))));
    }
    int notes(const QString& stay = "100")
    {
        return scalar(QString("SELECT COUNT(*) FROM Billing..tbTolvPromisory WHERE IDNum = '%1'").arg(stay)).toInt();
    }
};

// One clerk saves a stay's note, opens it again and saves it as it stands, then again with a change after a
// charge was posted to the stay: each save writes over the clerk's own, and none is refused. A new note and a
// stored note with most of its fields never set (NULL) alike.
TEST_F(PromissoryReview, TheSameClerkSavesANoteAgainWithoutARefusal)
{
    for (const char* stay : {"100", "200"}) {
        SCOPED_TRACE(stay);
        openNote(stay, [&](frmPromisory& w) {
            support::Focus(w.txtRemarks);
            w.txtRemarks->insertPlainText("FIRST LINE\nSECOND LINE ");
            support::Type(w.txtLOA, "100.125");
            support::Press(w.txtLOA, Qt::Key_Tab);
            support::Type(w.txtAddVal[2], "0.005");
            support::Press(w.txtAddVal[2], Qt::Key_Tab);
            typeMaker(w, 1, "cm001");
            dialogs.Expect("Data successfully saved");
            support::Click(w.cmdOptions[0]);
            dialogs.Verify();
        });
        openNote(stay, [&](frmPromisory& w) {
            dialogs.Expect("Data successfully saved");
            support::Click(w.cmdOptions[0]);
            dialogs.Verify();
        });
        exec({QString("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES "
                      "('%1', 'R9', 'LB', '', 250, 'D')")
                  .arg(stay)});
        openNote(stay, [&](frmPromisory& w) {
            support::Type(w.txtTermofPayment, "MONTHLY");
            dialogs.Expect("Data successfully saved");
            support::Click(w.cmdOptions[0]);
            dialogs.Verify();
        });
        EXPECT_EQ(stored("Terms", stay), "MONTHLY");
        EXPECT_EQ(stored("Remarks", stay), "FIRST LINE\nSECOND LINE");
        EXPECT_EQ(storedAmount("loa", stay), "100.13");
        EXPECT_EQ(storedAmount("Addval3", stay), "0.01");
        EXPECT_EQ(stored("MakerCode", stay), "CM001");
    }
}

// Two clerks open one stay's note, stored in full by an earlier save, before either saves; the second clerk
// saves first. A save of the note as it stood changes nothing, and the first clerk's save then goes through;
// a change of any kind (the collateral kinds YUTE keeps, a co-maker, a schedule date) refuses the first clerk's
// save, which would write the note back as it was, with nothing stored and the window left open.
TEST_F(PromissoryReview, ASaveOnAnotherWorkstationRefusesOnlyWhenItChangedTheNote)
{
    const struct {
        const char* what;
        std::function<void(frmPromisory&)> change; // nothing: saved as it stood
        const char* column;                        // what the change stored
        QVariant kept;
    } cases[] = {
        {"saved as it stood", {}, "Collateral", "LAND TITLE"},
        {"a collateral kind ticked", [](frmPromisory& w) { w.chkTCT->click(); }, "TCT", true},
        {"another co-maker", [](frmPromisory& w) { typeMaker(w, 2, "cm003"); }, "CoMakerCode", "CM003"},
        {"a schedule date moved", [](frmPromisory& w) { w.txtSDate[3]->SetValue(QDate(2027, 4, 30)); }, "Sdate4",
         QDate(2027, 4, 30)},
    };
    ModTOLV::ClientCode = "YUTE";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec({"DELETE FROM Billing..tbTolvPromisory WHERE IDNum = '100'"});
        openNote("100", [&](frmPromisory& w) {
            support::Type(w.txtCollateral, "LAND TITLE");
            typeMaker(w, 1, "cm001");
            typeMaker(w, 2, "cm002");
            dialogs.Expect("Data successfully saved");
            support::Click(w.cmdOptions[0]);
            dialogs.Verify();
        });
        const std::shared_ptr<db::Connection> other = SecondWorkstation();
        frmPromisory second;
        AsWorkstation(other, [&] { openThere(second, "100"); });
        openNote("100", [&](frmPromisory& first) {
            AsWorkstation(other, [&] {
                if (c.change)
                    c.change(second);
                dialogs.Expect("Data successfully saved");
                support::Click(second.cmdOptions[0]);
                dialogs.Verify();
            });
            support::Type(first.txtTermofPayment, "MONTHLY");
            RecordedDialogs told;
            support::Click(first.cmdOptions[0]);
            if (c.change) {
                EXPECT_FALSE(told.messages.contains("Data successfully saved"))
                    << told.messages.join(" | ").toStdString();
                EXPECT_TRUE(first.IsLoaded());
            } else {
                EXPECT_EQ(told.messages, QStringList{"Data successfully saved"});
            }
        });
        const QVariant now =
            scalar(QString("SELECT %1 FROM Billing..tbTolvPromisory WHERE IDNum = '100'").arg(c.column));
        if (c.kept.typeId() == QMetaType::QDate)
            EXPECT_EQ(now.toDateTime().date(), c.kept.toDate());
        else if (c.kept.typeId() == QMetaType::Bool)
            EXPECT_EQ(now.toBool(), c.kept.toBool());
        else
            EXPECT_EQ(now.toString(), c.kept.toString());
        EXPECT_EQ(stored("ISNULL(Terms, '')"), c.change ? "" : "MONTHLY");
    }
}

// Two clerks open a stay that has no note yet and each draws one up. The first to save creates it; the
// second, who saw no note, would write the first clerk's note over whole: it is refused, not told as saved.
TEST_F(PromissoryReview, ANewNoteDrawnUpOnTwoWorkstationsIsNotWrittenOver)
{
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    frmPromisory second;
    AsWorkstation(other, [&] { openThere(second, "100"); });
    openNote("100", [&](frmPromisory& first) {
        EXPECT_EQ(first.txtPN->text(), second.txtPN->text());
        AsWorkstation(other, [&] {
            support::Type(second.txtCollateral, "LAND TITLE");
            typeMaker(second, 1, "cm001");
            dialogs.Expect("Data successfully saved");
            support::Click(second.cmdOptions[0]);
            dialogs.Verify();
        });
        support::Type(first.txtTermofPayment, "MONTHLY");
        RecordedDialogs told;
        support::Click(first.cmdOptions[0]);
        EXPECT_FALSE(told.messages.contains("Data successfully saved")) << told.messages.join(" | ").toStdString();
        EXPECT_TRUE(first.IsLoaded());
    });
    EXPECT_EQ(notes(), 1);
    EXPECT_EQ(stored("Collateral"), "LAND TITLE");
    EXPECT_EQ(stored("MakerCode"), "CM001");
    EXPECT_EQ(stored("ISNULL(Terms, '')"), "");
}

// The same at one moment: workstations each save a new note (one that loaded none) for the same stays at once.
// Each stay keeps the note of exactly one of them; the others are refused.
TEST(PromissoryAtOnce, ANewNoteForAStaySavedOnTwoWorkstationsAtOnceLandsOnce)
{
    QTemporaryDir folder;
    localserver::LocalServer::OpenFolder(folder.path(), localserver::Seed::None);
    constexpr int workstations = 2, stays = 8;
    const QStringList outcomes =
        support::DrawnAtOnce(folder.path(), workstations, stays, [](db::Connection& connection, int w, int turn) {
            notes::PromisoryNote note;
            note.stay = QString("S%1").arg(turn);
            note.dueDate = note.noticeDate = kBusinessDay;
            note.terms = QString("CLERK %1").arg(w);
            try {
                session::InTransaction(connection,
                                       [&] { notes::SavePromisoryNote(connection, note, QStringLiteral("DEMO")); });
            } catch (...) {
                return QString("refused %1").arg(note.stay);
            }
            return QString("saved %1").arg(note.stay);
        });
    for (int turn = 0; turn < stays; ++turn)
        EXPECT_EQ(outcomes.count(QString("saved S%1").arg(turn)), 1) << outcomes.join(", ").toStdString();
}

// Half-cents in the three deductions: each box shows and stores its cent, and the totals are the sums of what
// the boxes show, whether the last box is left by Tab before Save/Print or saved from (Save/Print by its key, the
// focus left there). Text that is no amount, saved so from its box, is refused with nothing stored and the focus
// on the box.
TEST_F(PromissoryReview, TheTotalsAreTheSumsOfWhatTheBoxesShowWhenSavedFromABox)
{
    for (const bool fromTheBox : {false, true}) {
        SCOPED_TRACE(fromTheBox ? "saved by its key from the box" : "left by Tab, Save/Print clicked");
        exec({"DELETE FROM Billing..tbTolvPromisory WHERE IDNum = '100'"});
        openNote("100", [&](frmPromisory& w) {
            if (fromTheBox) {
                paste(w.txtLOA, "1e15");
                dialogs.Expect("Please enter a valid amount").WithStyle(ui::vbInformation);
                support::Activate(&w);
                support::Press(w.txtLOA, Qt::Key_S, Qt::AltModifier);
                QTest::qWait(300); // an access key presses the button and lets it go a moment later
                dialogs.Verify();
                ASSERT_TRUE(w.IsLoaded());
                EXPECT_EQ(notes(), 0) << "nothing stored after a refusal";
                EXPECT_EQ(QApplication::focusWidget(), w.txtLOA.data());
            }
            paste(w.txtLOA, "0.005");
            clickInto(w.txtCreditCard);
            support::Type(w.txtCreditCard, "0.005");
            clickInto(w.txtMBF);
            support::Type(w.txtMBF, "0.005");
            dialogs.Expect("Data successfully saved");
            if (fromTheBox) {
                support::Press(w.txtMBF, Qt::Key_S, Qt::AltModifier);
                QTest::qWait(300);
            } else {
                support::Press(w.txtMBF, Qt::Key_Tab);
                EXPECT_EQ(w.txtDeduction->text(), "0.03");
                EXPECT_EQ(w.txtTotal->text(), "5999.97");
                support::Click(w.cmdOptions[0]);
            }
            dialogs.Verify();
        });
        ASSERT_EQ(notes(), 1);
        for (const char* column : {"loa", "CreditCard", "MBF"})
            EXPECT_EQ(storedAmount(column), "0.01") << column;
        EXPECT_EQ(storedAmount("deduction"), "0.03");
        EXPECT_EQ(storedAmount("HospBill"), "5999.97");
        EXPECT_EQ(storedAmount("Amount"), "8999.97");
    }
}

// Every amount box the clerk fills (the six additional amounts, the seven scheduled payments, the four
// guarantees) shows, once left by a click into the next box, what the note stores; "DEFAULT" keeps the
// additional amounts a second time as text, which holds what the box shows too.
TEST_F(PromissoryReview, EveryAmountBoxLeftByAClickStoresWhatItShows)
{
    const char* typed[] = {"100.125", "0.005", "1,000.50"};
    const char* shown[] = {"100.13", "0.01", "1000.50"};
    for (const char* client : {"DEFAULT", "GASPO"}) {
        SCOPED_TRACE(client);
        ModTOLV::ClientCode = client;
        exec({"DELETE FROM Billing..tbTolvPromisory WHERE IDNum = '100'"});
        QStringList columns;
        openNote("100", [&](frmPromisory& w) {
            QList<QLineEdit*> boxes;
            if (QString(client) == "GASPO") {
                boxes = {w.txtGuarantee1, w.txtGuarantee2, w.txtGuarantee3, w.txtGuarantee4};
                columns = {"Guarantee1", "Guarantee2", "Guarantee3", "Guarantee4"};
            } else {
                for (int k = 0; k < 6; ++k) {
                    boxes << w.txtAddVal[k];
                    columns << QString("Addval%1").arg(k + 1);
                }
                for (int k = 0; k < 7; ++k) {
                    boxes << w.txtSAmount[k];
                    columns << QString("SAmount%1").arg(k + 1);
                }
            }
            boxes << w.txtApprovedBy; // a text box to click into last
            for (int i = 0; i + 1 < boxes.size(); ++i) {
                SCOPED_TRACE(boxes[i]->objectName().toStdString());
                paste(boxes[i], typed[i % 3]);
                clickInto(boxes[i + 1]);
                EXPECT_EQ(boxes[i]->text(), shown[i % 3]);
                EXPECT_EQ(QApplication::focusWidget(), boxes[i + 1]);
            }
            dialogs.Expect("Data successfully saved");
            support::Click(w.cmdOptions[0]);
            dialogs.Verify();
        });
        for (int i = 0; i < columns.size(); ++i) {
            EXPECT_EQ(storedAmount(columns[i]), shown[i % 3]) << columns[i].toStdString();
            if (QString(client) == "DEFAULT" && i < 6)
                EXPECT_EQ(stored(QString("AdditionalValue%1").arg(i + 1)), shown[i % 3]) << i + 1;
        }
    }
}

// Each text box takes exactly what its column holds, an Ñ among the characters as the clerk types them (the
// window upper-cases ñ): the staff, collateral and terms, an additional item and a schedule description; and
// the remarks, on several lines, exactly as long as their column. All are stored as shown.
TEST_F(PromissoryReview, TextsOfExactlyTheirColumnsWidthAreStoredAsShown)
{
    const QString remarks = "AÑO " + QString(495, 'R') + "\n" + QString(499, 'S') + "Ñ"; // 1000 characters
    ASSERT_EQ(remarks.size(), 1000);
    QStringList shown;
    const QStringList columns = {"ApprovedBy", "AdmittingStaff", "BillingStaff", "ReceivableStaff",
                                 "Collateral", "Terms",          "Add2",         "Description7"};
    openNote("100", [&](frmPromisory& w) {
        const QList<QLineEdit*> boxes = {w.txtApprovedBy, w.txtAdmitting,     w.txtBilling, w.txtAR,
                                         w.txtCollateral, w.txtTermofPayment, w.txtAdd[1],  w.txtDescription[6]};
        for (QLineEdit* box : boxes) {
            SCOPED_TRACE(box->objectName().toStdString());
            const int width = box->maxLength();
            ASSERT_LE(width, 300) << "a box without the width of its column";
            typeText(box, "ñ" + QString(width - 2, 'w') + "ñ" + "x");
            EXPECT_EQ(box->text().size(), width);
            shown << box->text();
        }
        support::Focus(w.txtRemarks);
        w.txtRemarks->setPlainText(remarks);
        dialogs.Expect("Data successfully saved");
        support::Click(w.cmdOptions[0]);
        dialogs.Verify();
    });
    ASSERT_EQ(notes(), 1);
    for (int i = 0; i < columns.size(); ++i)
        EXPECT_EQ(stored(columns[i]), shown[i]) << columns[i].toStdString();
    EXPECT_EQ(stored("Remarks"), remarks);
}

} // namespace
