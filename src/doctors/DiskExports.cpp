/*
 * Turns an exported diskette file into the text the bank gets, and finds the doctors whose missing
 * account would spoil such a file. The rewrite reads the whole file, converts its text in memory
 * and writes it back to the same path. The account check runs a query through the session and
 * words a refusal from the names found; acting on it is left to the caller.
 */
#include "doctors/DiskExports.h"

#include "core/Session.h"
#include "doctors/DisbursementRules.h"
#include "platform/components/FileSystemObject.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"

#include <QFile>

namespace diskexports {

QString BankLineEnds(const QString& exported)
{
    QString text = exported;
    // CR LF is reduced to LF first, or the last replacement would make it CR CR LF. "A\r\nB"
    // becomes "A\nB", then "A\nB\n", then "A\r\nB\r\n"; an empty text stays empty.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text.append(QLatin1Char('\n'));
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

bool CleanExportFile(const QString& path, bool cleaned)
{
    QFile file(components::FileSystemObject::LocalPath(path));
    // Opened without the Text flag, here and for writing, so Qt does not translate the line ends.
    if (file.open(QIODevice::ReadOnly)) {
        const QString exported = QString::fromLocal8Bit(file.readAll());
        const QString rewritten = cleaned ? disbursement::CleanExportText(exported) : BankLineEnds(exported);
        file.close();
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(rewritten.toLocal8Bit()) >= 0) {
            file.close();
            return true;
        }
    }
    ui::MsgBox("The file " + path + " could not be rewritten for the bank. " + file.errorString(), ui::vbCritical,
               "Export Report to Disk");
    return false;
}

QString UnbankedDoctorsStatement()
{
    // Hyphens and spaces count as blank: an account of "- -" is listed just as NULL is, while
    // "12-3" is not.
    return QStringLiteral("SELECT DISTINCT DoctorName FROM Billing..tbTolvBankRemittance WHERE (SPID = @@SPID OR SPID "
                          "IS NULL) AND LTRIM(RTRIM(REPLACE(ISNULL(BankAccount, ''), '-', ''))) = '' ORDER BY "
                          "DoctorName");
}

QStringList UnbankedDoctors()
{
    QStringList names;
    for (db::Recordset rs = session::OpenClient(UnbankedDoctorsStatement()); !rs.Eof(); rs.MoveNext())
        names << rs.Fields(QStringLiteral("DoctorName")).Text().trimmed();
    return names;
}

QString UnbankedRefusal(const QStringList& doctors)
{
    return QStringLiteral("%1 %2 no bank account: the bank file would pay no account. Please enter it in the doctor "
                          "file and write the file again.\nThe bank file was not written.")
        .arg(doctors.join(QStringLiteral(", ")), doctors.size() == 1 ? QStringLiteral("has") : QStringLiteral("have"));
}

} // namespace diskexports
