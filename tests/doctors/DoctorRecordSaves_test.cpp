#include "DoctorsFixture.h"

#include "doctors/frmDoctorBF.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TabbedDialog.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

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

// Doctor 1001 with a specialization and a category named, and 1002 with most of his record never set (NULL).
class DoctorRecordReview : public DoctorsTest {
protected:
    void SetUp() override
    {
        DoctorsTest::SetUp();
        exec({"INSERT INTO Build_File..tbCoSpecialization (SpecializationID, Specialization) VALUES ('SURG', "
              "'SURGERY')",
              "INSERT INTO Build_File..tbCoDocCategory (CategoryID, Category) VALUES ('VIS', 'VISITING')",
              "UPDATE Build_File..tbCoDoctor SET MiddleName = 'SISON', Sex = 'M', Status = 'A', Title = 'MD', "
              "SpecializationID = 'SURG', CategoryID = 'VIS', GrossRental = 15000, RoomId = 'MAB-301', "
              "RentalVAT = 12 WHERE DoctorID = '1001'"});
    }

    static void clickRow(frmDoctorBF& w, int row)
    {
        const QRect cell = w.Grid1->CellRect(row, 1);
        QTest::mouseClick(w.Grid1->viewport(), Qt::LeftButton, {},
                          cell.translated(-w.Grid1->viewport()->pos()).center());
    }
    static void retype(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        support::Press(box, Qt::Key_Delete);
        typeText(box, text);
    }
    static void paste(QLineEdit* box, const QString& text)
    {
        support::Focus(box);
        QGuiApplication::clipboard()->setText(text);
        box->selectAll();
        box->paste();
    }
    void open(const std::function<void(frmDoctorBF&)>& steps)
    {
        const auto shown = std::make_shared<bool>(false);
        modals.On<frmDoctorBF>([=, this](frmDoctorBF& w) {
            support::Activate(&w);
            *shown = true;
            steps(w);
        });
        run("mnuDoctor");
        EXPECT_TRUE(*shown);
    }
    QString stored(const QString& column, const QString& doctor = "1001")
    {
        return scalar(QString("SELECT %1 FROM Build_File..tbCoDoctor WHERE DoctorID = '%2'").arg(column, doctor))
            .toString();
    }
    QString storedAmount(const QString& column, const QString& doctor = "1001")
    {
        return lang::PlainAmount(lang::CCur(scalar(
            QString("SELECT ISNULL(%1, 0) FROM Build_File..tbCoDoctor WHERE DoctorID = '%2'").arg(column, doctor))));
    }
    // A second workstation shows the doctor of the list's row before the first does; `change` runs there while
    // both show him, then the first clerk changes his telephone and his light bill and saves each: neither is
    // refused.
    void firstSavesAfter(int row, const std::function<void(frmDoctorBF& second, db::Connection& other)>& change)
    {
        const std::shared_ptr<db::Connection> other = SecondWorkstation();
        // The second workstation's window lasts as long as the hook below that reaches it.
        const auto second = std::make_shared<frmDoctorBF>();
        AsWorkstation(other, [&] {
            second->Load();
            second->Show(ui::Modeless);
            support::Activate(second.get());
        });
        const QString doctor = row == 1 ? "1001" : "1002";
        open([=, this](frmDoctorBF& first) {
            clickRow(first, row);
            ASSERT_EQ(first.txtDoctorID->text(), doctor);
            AsWorkstation(other, [&] { change(*second, *other); });
            first.cmdEdit->click();
            retype(first.txtTelephone, "555-0123");
            dialogs.Expect("Doctor information was updated in the build file.");
            support::Click(first.cmdSave);
            dialogs.Verify();
            first.SSTab1->SetTab(2);
            first.cmdRentalEdit->click();
            retype(first.txtLightBill, "640");
            support::Click(first.cmdRentalSave);
            EXPECT_TRUE(first.cmdRentalEdit->isEnabled()) << "the rental save went through";
        });
        second->Unload();
        EXPECT_EQ(stored("TelNo", doctor), "555-0123");
        EXPECT_EQ(storedAmount("LightBill", doctor), "640.00");
    }
};

// The same clerk stores a doctor's rental terms, then his record, then the terms again, without showing him
// afresh in between: each save writes over what the clerk's own save left, which no other workstation changed.
// A doctor whose record was never set (NULL throughout) no less than one whose record is filled.
TEST_F(DoctorRecordReview, TheClerksOwnSavesFollowOneAnotherWithoutARefusal)
{
    for (const int row : {1, 2}) {
        const QString doctor = row == 1 ? "1001" : "1002";
        SCOPED_TRACE(doctor.toStdString());
        open([&](frmDoctorBF& w) {
            clickRow(w, row);
            ASSERT_EQ(w.txtDoctorID->text(), doctor);
            w.cmdRentalEdit->click();
            retype(w.txtGrossRental, "16000");
            retype(w.txtRoomID, "MAB-7");
            support::Click(w.cmdRentalSave);
            EXPECT_TRUE(w.cmdRentalEdit->isEnabled()) << "the rental save went through";

            w.cmdEdit->click();
            retype(w.txtTitle, "DR.");
            dialogs.Expect("Doctor information was updated in the build file.");
            support::Click(w.cmdSave);
            dialogs.Verify();
            EXPECT_EQ(w.lblMode->text(), "( VIEW )");

            w.SSTab1->SetTab(2);
            w.cmdRentalEdit->click();
            retype(w.txtCable, "300");
            support::Click(w.cmdRentalSave);
            EXPECT_TRUE(w.cmdRentalEdit->isEnabled()) << "the second rental save went through";
            w.cmdRentalEdit->click();
            retype(w.txtWaterBill, "45");
            support::Click(w.cmdRentalSave);
            EXPECT_TRUE(w.cmdRentalEdit->isEnabled()) << "the third rental save went through";
        });
        EXPECT_EQ(storedAmount("GrossRental", doctor), "16000.00");
        EXPECT_EQ(stored("RoomId", doctor), "MAB-7");
        EXPECT_EQ(stored("Title", doctor), "DR.");
        EXPECT_EQ(storedAmount("Cable", doctor), "300.00");
        EXPECT_EQ(storedAmount("WaterBill", doctor), "45.00");
    }
}

// The name of a doctor's specialization or category renamed in their own files on another workstation changes
// nothing of the doctor: his record's saves, which write the codes only, are not refused.
TEST_F(DoctorRecordReview, ARenamedSpecializationOrCategoryRefusesNoSaveOfTheDoctor)
{
    {
        SCOPED_TRACE("specialization renamed");
        firstSavesAfter(1, [](frmDoctorBF&, db::Connection& other) {
            other.Execute("UPDATE Build_File..tbCoSpecialization SET Specialization = 'GENERAL SURGERY' WHERE "
                          "SpecializationID = 'SURG'");
        });
    }
    {
        SCOPED_TRACE("category renamed");
        firstSavesAfter(1, [](frmDoctorBF&, db::Connection& other) {
            other.Execute(
                "UPDATE Build_File..tbCoDocCategory SET Category = 'VISITING CONSULTANT' WHERE CategoryID = 'VIS'");
        });
    }
}

// A doctor whose record was never set (NULL throughout) saved on another workstation as he stood: the record
// then holds the empty texts, letters and zeros that show as the NULLs did, and the first clerk's saves, which
// would write the same, are not refused.
TEST_F(DoctorRecordReview, ARecordSavedElsewhereAsItStoodRefusesNoSave)
{
    {
        SCOPED_TRACE("record saved unchanged");
        firstSavesAfter(2, [this](frmDoctorBF& second, db::Connection&) {
            clickRow(second, 2);
            second.cmdEdit->click();
            dialogs.Expect("Doctor information was updated in the build file.");
            support::Click(second.cmdSave);
            dialogs.Verify();
        });
    }
    {
        SCOPED_TRACE("rental terms saved unchanged");
        firstSavesAfter(2, [](frmDoctorBF& second, db::Connection&) {
            clickRow(second, 2);
            second.SSTab1->SetTab(2);
            second.cmdRentalEdit->click();
            support::Click(second.cmdRentalSave);
            EXPECT_TRUE(second.cmdRentalEdit->isEnabled());
        });
    }
}

// A term box still holding the clerk's text when a save is clicked stores the amount the box then shows, or refuses
// with nothing stored and the focus on the box. The record's save writes the terms too, and follows the same rule.
TEST_F(DoctorRecordReview, ATermStillBeingTypedAtTheSaveStoresWhatItShowsOrNothing)
{
    enum class Leave {
        ClickRentalSave,
        ClickRecordSave
    };
    const struct {
        const char* how;
        Leave leave;
        bool paste;
    } ways[] = {
        {"rental Save clicked", Leave::ClickRentalSave, false},
        {"record Save clicked, pasted", Leave::ClickRecordSave, true},
    };
    for (const auto& way : ways) {
        const struct {
            const char* typed;
            std::optional<QString> shown; // nothing: refused
        } amounts[] = {{"100.125", "100.13"},  {"0.005", "0.01"},     {"1,000.50", "1000.50"},
                       {"1e15", std::nullopt}, {"abc", std::nullopt}, {"-", std::nullopt}};
        for (const auto& amount : amounts) {
            const char* typed = amount.typed;
            const std::optional<QString> shown = amount.shown;
            SCOPED_TRACE(QString("%1: %2").arg(way.how, typed).toStdString());
            exec({"UPDATE Build_File..tbCoDoctor SET Cable = 95 WHERE DoctorID = '1001'"});
            open([&](frmDoctorBF& w) {
                if (way.leave == Leave::ClickRecordSave)
                    w.cmdEdit->click();
                w.cmdRentalEdit->click();
                connection_->Log().Clear();
                if (way.paste)
                    paste(w.txtCable, typed);
                else
                    retype(w.txtCable, typed);
                if (!shown)
                    dialogs.Expect("Please enter a number in Cable.").WithStyle(ui::vbExclamation);
                else if (way.leave == Leave::ClickRecordSave)
                    dialogs.Expect("Doctor information was updated in the build file.");
                switch (way.leave) {
                case Leave::ClickRentalSave:
                    support::Click(w.cmdRentalSave);
                    break;
                case Leave::ClickRecordSave:
                    support::Click(w.cmdSave);
                    break;
                }
                dialogs.Verify();
                if (!shown) {
                    EXPECT_EQ(QApplication::focusWidget(), w.txtCable.data());
                    EXPECT_TRUE(sentLike("TOLV_Update_Doctor").isEmpty());
                    EXPECT_TRUE(sentLike("sp_Bui_Update_Doctor_Details").isEmpty());
                } else if (way.leave != Leave::ClickRecordSave) {
                    EXPECT_EQ(w.txtCable->text(), *shown);
                }
            });
            EXPECT_EQ(storedAmount("Cable"), shown ? lang::PlainAmount(lang::CurrencyOrZero(*shown)) : "95.00");
        }
    }
}

// Every text box of the record takes no more than its column holds: filled to the brim (with the letter ñ,
// which the boxes upper-case, among others) the record is saved and each column keeps what its box showed.
TEST_F(DoctorRecordReview, EveryTextBoxFilledToTheBrimIsStoredAsShown)
{
    using Box = QPointer<QLineEdit> frmDoctorBF::*;
    const struct {
        Box box;
        int index; // -1: the box itself; else the element of the array
        const char* column;
    } boxes[] = {
        {&frmDoctorBF::txtCommonCode, -1, "commoncode"},
        {&frmDoctorBF::txtLastName, -1, "LastName"},
        {&frmDoctorBF::txtFirstName, -1, "FirstName"},
        {&frmDoctorBF::txtMiddleName, -1, "MiddleName"},
        {&frmDoctorBF::txtAddress, -1, "doctoraddress"},
        {&frmDoctorBF::txtCardCode, -1, "CardCode"},
        {&frmDoctorBF::txtDoctorInfo, -1, "DoctorInfo"},
        {&frmDoctorBF::txtEmailAdd, -1, "EmailAdd"},
        {&frmDoctorBF::txtPhilHealth, -1, "PhilHealthNum"},
        {&frmDoctorBF::txtPMA, -1, "PMANum"},
        {&frmDoctorBF::txtTin, -1, "TinNum"},
        {&frmDoctorBF::txtCPNum, -1, "CellNum"},
        {&frmDoctorBF::txtTelephone, -1, "TelNo"},
        {&frmDoctorBF::txtLicense, -1, "License"},
        {&frmDoctorBF::txtPMCC, -1, "PMCC"},
        {&frmDoctorBF::txtTaxNum, -1, "TaxNumber"},
        {&frmDoctorBF::txtBankAccount, -1, "BankAccount"},
        {&frmDoctorBF::txtTitle, -1, "Title"},
        {&frmDoctorBF::txtDocClinic, -1, "DrClinic"},
        {&frmDoctorBF::txtRoomID, -1, "RoomId"},
        {nullptr, 0, "schedday7"},
        {nullptr, 3, "schedday3"},
    };
    QStringList shown;
    open([&](frmDoctorBF& w) {
        w.cmdEdit->click();
        w.cmdRentalEdit->click();
        for (const auto& b : boxes) {
            QLineEdit* box = b.box ? (w.*b.box).data() : w.txtSchedule[b.index].data();
            SCOPED_TRACE(b.column);
            w.SSTab1->SetTab(b.box == &frmDoctorBF::txtRoomID ? 2 : b.box ? 0 : 1);
            // What the clerk types: "ñ" and a blank-free filler, longer than any column.
            retype(box, "ñ" + QString(120, 'w') + "ñ");
            support::Press(box, Qt::Key_Tab);
        }
        for (const auto& b : boxes)
            shown << (b.box ? (w.*b.box)->text() : w.txtSchedule[b.index]->text());
        dialogs.Expect("Doctor information was updated in the build file.");
        support::Click(w.cmdSave);
        dialogs.Verify();
    });
    // Some boxes are stored upper-cased without upper-casing what is typed: the case is not what is checked here.
    for (int i = 0; i < shown.size(); ++i)
        EXPECT_EQ(stored(boxes[i].column).toUpper(), shown[i].toUpper()) << boxes[i].column;
}

// The clinic information takes many lines: exactly as many characters as its column holds, on two lines and
// with an Ñ among them, is stored as typed; one more is refused with nothing stored.
TEST_F(DoctorRecordReview, ClinicInfoOfExactlyItsColumnsWidthIsStoredAndOneMoreIsNot)
{
    const QString exact = "ÑO " + QString(246, 'A') + "\n" + QString(249, 'B') + "Ñ"; // 500 characters
    ASSERT_EQ(exact.size(), 500);
    open([&](frmDoctorBF& w) {
        w.cmdEdit->click();
        w.SSTab1->SetTab(0);
        support::Focus(w.txtDoctorsInfo);
        w.txtDoctorsInfo->setPlainText(exact + "X");
        dialogs.Expect("Doctors Clinic Info can hold no more than 500 characters.").WithStyle(ui::vbExclamation);
        support::Click(w.cmdSave);
        dialogs.Verify();
        EXPECT_EQ(QApplication::focusWidget(), w.txtDoctorsInfo.data());
        EXPECT_TRUE(sentLike("sp_Bui_Update_Doctor_Details").isEmpty());
        w.txtDoctorsInfo->setPlainText(exact);
        dialogs.Expect("Doctor information was updated in the build file.");
        support::Click(w.cmdSave);
        dialogs.Verify();
    });
    EXPECT_EQ(stored("ClinicInfo"), exact);
}

} // namespace
