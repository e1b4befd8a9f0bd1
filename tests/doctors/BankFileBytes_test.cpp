#include "DoctorsFixture.h"

#include "doctors/frmPerDoctorPerOR.h"

#include <QFile>
#include <QPushButton>

namespace {

using Window = frmPerDoctorPerOR;

// The bank's files read back byte by byte: what the bank receives is what the doctor file and the postings hold,
// every line ended as the bank reads the in-patients' file.
class BankFileBytes : public DisbursementTest {
protected:
    QByteArray written()
    {
        QFile file(driveA_.filePath("PAYROLL.dat"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// The doctor file holds twenty characters of account: the file carries all twenty, then the centavos and the name
// at their columns.
TEST_F(BankFileBytes, AnAccountOfTwentyCharactersReachesTheFileWhole)
{
    exec({"UPDATE Build_File..tbCoDoctor SET BankAccount = '12345678901234567890' WHERE DoctorID = '1001'"});
    postFinal('I');
    exportFile('I');
    EXPECT_EQ(written(), QByteArray("12345678901234567890000000000180000     DR. ALCANTARA, RAMON\r\n"
                                    "0012345679          000000000340000     DR. BUENAVENTURA, CARMELA"));
    EXPECT_EQ(printed_.details.value(0), "12345678901234567890|000000000180000|DR. ALCANTARA, RAMON");
}

// A doctor the file would pay without an account (none in the doctor file, or dashes only) is named and nothing is
// written nor paid, on every tab; once his account is entered the file is written.
TEST_F(BankFileBytes, ADoctorWithoutAnAccountIsNamedAndNothingIsWritten)
{
    postFinal('I');
    postList(false);
    postList(true);
    const QString refused = "DR. ALCANTARA, RAMON has no bank account: the bank file would pay no account. Please "
                            "enter it in the doctor file and write the file again.\nThe bank file was not written.";
    for (const char* account : {"NULL", "'--'"}) {
        SCOPED_TRACE(account);
        exec({QString("UPDATE Build_File..tbCoDoctor SET BankAccount = %1 WHERE DoctorID = '1001'").arg(account)});
        Window& w = open("mnuATM");
        for (QPointer<QPushButton> Window::*button : {&Window::cmdView, &Window::cmdViewCard, &Window::cmdCheckView}) {
            dialogs.Expect(refused).WithStyle(ui::vbExclamation);
            (w.*button)->click();
        }
        w.cmdCancel->click();
        EXPECT_FALSE(QFile::exists(driveA_.filePath("PAYROLL.dat")));
        EXPECT_EQ(linesWhere(fact("BankFile") + " IS NOT NULL"), 0);
    }
    exec({"UPDATE Build_File..tbCoDoctor SET BankAccount = '0012-3456-78' WHERE DoctorID = '1001'"});
    exportFile('I');
    EXPECT_TRUE(written().startsWith("0012345678"));
}

// The card and check files end every line with CR LF, as the in-patients' file does: no line ends with LF alone.
TEST_F(BankFileBytes, CardAndCheckFilesEndEveryLineWithCrLf)
{
    postList(false);
    postList(true);
    for (const char kind : {'D', 'H'}) {
        SCOPED_TRACE(kind);
        const QStringList details = exportFile(kind).details;
        const QByteArray bytes = written();
        ASSERT_FALSE(details.isEmpty());
        EXPECT_EQ(bytes.count("\r\n"), details.size()) << bytes.toStdString();
        EXPECT_EQ(bytes.count('\n'), details.size()) << bytes.toStdString();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        EXPECT_EQ(bytes.count("\r"), details.size());
    }
}

} // namespace
