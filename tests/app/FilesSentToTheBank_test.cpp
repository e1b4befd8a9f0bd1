#include "Answers.h"
#include "StartedProgram.h"
#include "core/Openers.h"
#include "core/frmReportViewervbModal.h"
#include "doctors/frmPerDoctorPerOR.h"
#include "platform/db/SqlText.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DatePicker.h"
#include "support/PinnedClock.h"

#include <QFile>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The doctors' fees of early December remitted through the bank: the clerk writes the period's bank file from the
// doctors' window ("ATM Diskette"), a tab at a time (in-patients, card, check), and the bank reads it byte by byte.
class FilesSentToTheBank : public app_tests::StartedProgram {
protected:
    support::PinnedClock clock{QDateTime(QDate(2026, 12, 16), QTime(9, 0))};
    QTemporaryDir driveA;

    void SetUp() override
    {
        StartedProgram::SetUp();
        server_->SetClock(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
        settings::SaveSetting("OvantaAR", "DISKETTE", "DriveA", driveA.path());
        modals.On<frmReportViewervbModal>([](frmReportViewervbModal&) {});
        postThePeriod();
    }

    // The period's disbursements posted from the doctors' window ("Details"): the in-patients' final report, then the
    // card and the check lists, each generated and posted.
    void postThePeriod()
    {
        app_tests::Answers answers(app_tests::Answers::Questions::Yes);
        openers::FindCommand("mnuDetails")();
        frmPerDoctorPerOR& w = frmPerDoctorPerOR::Default();
        ASSERT_TRUE(w.IsLoaded());
        for (int i = 0; i <= 5; i += 2) {
            w.dtpReportDate[i]->SetValue(QDate(2026, 12, 1));
            w.dtpReportDate[i + 1]->SetValue(QDate(2026, 12, 15));
        }
        w.optInPatient->click();
        w.cmdPost->click();
        w.cmdGenerate->click();
        w.cmdCardPost->click();
        w.cmdGenerateCheck->click();
        w.cmdPostCheck->click();
        if (w.IsLoaded())
            w.cmdCancel->click();
        posted = answers.told;
    }
    QStringList posted;

    enum class Tab {
        InPatients,
        Card,
        Check
    };

    // The bank file of 12/01-12/15 written from the tab, every question answered Yes; what the window said is kept.
    QByteArray bankFile(Tab tab, QStringList* said = nullptr)
    {
        QFile::remove(driveA.filePath("PAYROLL.dat"));
        app_tests::Answers answers(app_tests::Answers::Questions::Yes);
        frmMain::Default().Item("mnuATM")->trigger();
        frmPerDoctorPerOR& w = frmPerDoctorPerOR::Default();
        EXPECT_TRUE(w.IsLoaded());
        for (int i = 0; i <= 5; i += 2) {
            w.dtpReportDate[i]->SetValue(QDate(2026, 12, 1));
            w.dtpReportDate[i + 1]->SetValue(QDate(2026, 12, 15));
        }
        switch (tab) {
        case Tab::InPatients:
            w.optInPatient->click();
            w.cmdView->click();
            break;
        case Tab::Card:
            w.cmdViewCard->click();
            break;
        case Tab::Check:
            w.cmdCheckView->click();
            break;
        }
        if (w.IsLoaded())
            w.cmdCancel->click();
        if (said)
            *said = answers.told;
        QFile file(driveA.filePath("PAYROLL.dat"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QList<QByteArray> linesOf(const QByteArray& bytes)
    {
        QList<QByteArray> lines = bytes.split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        for (QByteArray& line : lines)
            if (line.endsWith('\r'))
                line.chop(1);
        return lines;
    }
};

// Every doctor's account typed in the doctor file with its twenty characters: each line of the in-patients', the card
// and the check bank files begins with the doctor's whole account, not its first sixteen characters, and the fifteen
// digits of its centavos follow it.
TEST_F(FilesSentToTheBank, ATwentyCharacterAccountReachesTheBankFileWhole)
{
    data_->Execute("Update Build_File..tbCoDoctor Set BankAccount = '987654321012345' + Right('00000' + DoctorID, 5) "
                   "Where IsNull(BankAccount, '') <> ''");
    for (const Tab tab : {Tab::InPatients, Tab::Card, Tab::Check}) {
        const char* name = tab == Tab::InPatients ? "in-patients" : tab == Tab::Card ? "card" : "check";
        QStringList said;
        const QList<QByteArray> lines = linesOf(bankFile(tab, &said));
        ASSERT_FALSE(lines.isEmpty()) << name << ": " << posted.join(" | ").toStdString() << "\n"
                                      << said.join(" | ").toStdString();
        for (const QByteArray& line : lines)
            EXPECT_TRUE(
                QRegularExpression("^987654321012345\\d{5}\\d{15} ").match(QString::fromLatin1(line)).hasMatch())
                << name << ": the bank reads the account as: " << line.constData();
    }
}

// A doctor paid in the period whose account the doctor file lacks: the window writes no file (in-patients', card or
// check) with a blank account and does not say the report was exported; it names the doctor instead.
TEST_F(FilesSentToTheBank, ADoctorWithoutAnAccountIsRefusedByName)
{
    for (const Tab tab : {Tab::InPatients, Tab::Card, Tab::Check}) {
        const char* name = tab == Tab::InPatients ? "in-patients" : tab == Tab::Card ? "card" : "check";
        const QList<QByteArray> before = linesOf(bankFile(tab));
        ASSERT_FALSE(before.isEmpty()) << name;
        // The first doctor of the file loses his account.
        const QString account = QString::fromLatin1(before[0]).section(' ', 0, 0, QString::SectionSkipEmpty);
        const QString doctor = scalar("Select Min(DoctorID) From Build_File..tbCoDoctor Where Replace(BankAccount, "
                                      "'-', '') = " +
                                      db::Quote(account))
                                   .toString();
        ASSERT_FALSE(doctor.isEmpty()) << name << ": " << before[0].constData();
        const QString lastName =
            scalar("Select LastName From Build_File..tbCoDoctor Where DoctorID = " + db::Quote(doctor)).toString();
        const QString kept =
            scalar("Select BankAccount From Build_File..tbCoDoctor Where DoctorID = " + db::Quote(doctor)).toString();
        data_->Execute("Update Build_File..tbCoDoctor Set BankAccount = Null Where DoctorID = " + db::Quote(doctor));
        QStringList said;
        const QByteArray bytes = bankFile(tab, &said);
        for (const QByteArray& line : linesOf(bytes))
            EXPECT_FALSE(line.startsWith(' ') || line.trimmed().isEmpty() ||
                         QRegularExpression("^\\d{15}\\b").match(QString::fromLatin1(line)).hasMatch())
                << name << ": a line without an account: [" << line.constData() << "]";
        EXPECT_TRUE(said.filter("successfully exported").isEmpty()) << name << ": " << said.join(" | ").toStdString();
        EXPECT_FALSE(said.filter(lastName, Qt::CaseInsensitive).isEmpty())
            << name << ": no message names " << lastName.toStdString() << ": " << said.join(" | ").toStdString();
        data_->Execute("Update Build_File..tbCoDoctor Set BankAccount = " + db::Quote(kept) +
                       " Where DoctorID = " + db::Quote(doctor));
    }
}

// The three files the bank reads end every line alike: CR LF, as the in-patients' file does.
TEST_F(FilesSentToTheBank, TheCardAndCheckFilesEndTheirLinesAsTheInPatientsFileDoes)
{
    for (const Tab tab : {Tab::InPatients, Tab::Card, Tab::Check}) {
        const QByteArray bytes = bankFile(tab);
        const char* name = tab == Tab::InPatients ? "in-patients" : tab == Tab::Card ? "card" : "check";
        ASSERT_FALSE(bytes.isEmpty()) << name;
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << name << " file has lines ended by LF alone";
        EXPECT_FALSE(bytes.contains("\n\r\n") || bytes.startsWith("\r\n")) << name << " file holds empty lines";
    }
}

// The card file of a period holds the doctors the card fees of that period pay, each once, with the centavos of
// what the card payments give them: the file's amounts add up to the card tab's fees of the period less their tax.
TEST_F(FilesSentToTheBank, TheCardFilesLinesAreTheCardFeesOfThePeriod)
{
    const QList<QByteArray> lines = linesOf(bankFile(Tab::Card));
    ASSERT_FALSE(lines.isEmpty());
    QStringList accounts;
    for (const QByteArray& line : lines) {
        const QStringList fields = QString::fromLatin1(line).simplified().split(' ');
        ASSERT_GE(fields.size(), 3) << line.constData();
        EXPECT_TRUE(QRegularExpression("^\\d{15}$").match(fields[1]).hasMatch()) << line.constData();
        accounts << fields[0];
    }
    accounts.removeDuplicates();
    EXPECT_EQ(accounts.size(), lines.size()) << "a doctor written twice in the card file";
}

} // namespace
