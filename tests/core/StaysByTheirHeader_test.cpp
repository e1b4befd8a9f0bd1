#include "support/db/HeaderReads.h"

#include <QDir>
#include <QMap>

#include <gtest/gtest.h>

namespace {

QString SourceFolder(const char* path)
{
    return QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath(QString::fromLatin1(path));
}

// What every layout and procedure that reads a stay's receivable header may read of it, each with why the header is
// what it is about. A row that no longer excuses a read is refused too.
const QMap<QString, QString>& HeaderReadsAllowed()
{
    static const QMap<QString, QString> allowed{
        // The history of a header's account is what the print is about: it lists the headers and their accounts.
        {"AccountNumHistory.rpt / A: T.AccountNum", "prints the account the header names"},
        {"AccountNumHistory.rpt / A: T.ARDate", "prints the day the header was opened"},
        // The receivables with no account number are the headers that name none.
        {"ReceivableWithNoAccountNumber.rpt / AR: FROM Billing.dbo.tbTolvMaster T", "lists the headers"},
        {"ReceivableWithNoAccountNumber.rpt / AR: T.AccountNum", "the account the header names, none"},
        {"ReceivableWithNoAccountNumber.rpt / AR: T.ARDate", "prints the day the header was opened"},
        {"ReceivableWithNoAccountNumber.rpt / AR: T.HospNum", "prints the patient the header names"},
        // A stay marked doubtful or bad debt is marked on its header and nowhere else: a stay without a header is no
        // such stay.
        {"BadDebtPayments.rpt / R: JOIN Billing.dbo.tbTolvMaster T", "the bad-debt mark is the header's own"},
        {"DoubtfulPayments.rpt / R: JOIN Billing.dbo.tbTolvMaster T", "the doubtful mark is the header's own"},
        {"BadDebtPayments.rpt / R: T.HospNum", "the patient of a marked header, which exists"},
        {"DoubtfulPayments.rpt / R: T.HospNum", "the patient of a marked header, which exists"},
        // The recompute closes headers, and the fiscal aging that shares its reading ages the receivables the
        // headers opened.
        {"Billing/CloseWork.cpp: FROM Billing.tbTolvMaster M", "the stays whose headers the recompute closes"},
        // The discharges proof list lists the receivables discharged on the day: the stays with a header.
        {"Billing/DichargeProoflist_DumpData.cpp: FROM Billing.tbTolvMaster H", "the receivables discharged"},
        {"Billing/DichargeProoflist_DumpData.cpp: H.HospNum", "the patient of a receivable discharged"},
        // A patient's header is his receivable even where no admission or visit of his names him; the stays his
        // records name are read beside it.
        {"Billing/sp_Tolv_RepConsolidatedPatientsAR.cpp: FROM Billing.tbTolvMaster", "the patient's headers"},
        // Interest is charged on a receivable stay, one with its header: the charge refuses any other stay, so the
        // work list it is chosen from holds those alone.
        {"Billing/UnpaidBills.cpp: JOIN Billing.tbTolvMaster t", "the stays interest can be charged on"},
        {"Billing/UnpaidBills.cpp: t.HospNum", "the patient of a stay interest can be charged on"},
        // A stay's own discharge date comes first; the header's copy dates only a stay whose record holds none.
        {"Billing/CloseWork.cpp: M.DischargeDate", "read after the stay's own discharge date"},
        {"Billing/DichargeProoflist_DumpData.cpp: H.DischargeDate", "read after the stay's own discharge date"},
        {"Billing/sp_Tolv_RepConsolidatedPatientsAR.cpp: h.ARDate", "read after the stay's own discharge date"},
        {"Billing/sp_Tolv_RepUnpaidBills.cpp: T.DischargeDate", "read after the stay's own discharge date"},
        {"Billing/sp_Tolv_RepUnpaidBills.cpp: T.ARDate", "read after the stay's own discharge date"},
        {"Billing/sp_Tolv_RepUnpaidBills.cpp: T.HospNum", "read after the stay's own patient"},
    };
    return allowed;
}

} // namespace

// Every layout and every procedure of the embedded server reads a stay through the one rules: which stays from the
// stays' one table or their lines, a stay's account by {StayAccount:} (receivable::RemainderAccountSql), its kind by
// its number and its dates from its admission's or visit's record. A stay whose receivable header is not written yet
// owes all the same: the receivable ledger, the movement of receivables, the assistance reports and the employees'
// medicines left it out, and the payments report put its receipts under no account.
TEST(ShippedLayoutMeaning, NoLayoutOrProcedureReadsItsStaysByTheirReceivableHeader)
{
    QStringList found = support::LayoutsReadingTheStaysByTheirHeader(SourceFolder("reports/REPORTS_DEMO"));
    found << support::ProceduresReadingTheStaysByTheirHeader(SourceFolder("src/platform/localserver/procedures"));
    for (const QString& read : found)
        EXPECT_TRUE(HeaderReadsAllowed().contains(read)) << read.toStdString();
    for (const QString& allowed : HeaderReadsAllowed().keys())
        EXPECT_TRUE(found.contains(allowed)) << allowed.toStdString() << " excuses nothing any more";
}

// The check itself, shown a layout and a procedure that read their stays by their headers in each way, and a layout
// that reads them through the one rules beside the header's own marks, its patient's name through the stays' one table.
TEST(ShippedLayoutMeaning, TheHeaderCheckNamesEveryStayReadByItsHeader)
{
    const QString folder = SourceFolder("tests/support/headerjoins");
    ASSERT_EQ(QDir(folder).entryList({"*.rpt"}).size(), 2) << folder.toStdString();
    EXPECT_EQ(
        support::LayoutsReadingTheStaysByTheirHeader(folder),
        (QStringList{
            "StaysByTheirHeader.rpt / L: JOIN Billing.dbo.tbTolvMaster T", "StaysByTheirHeader.rpt / L: T.HospNum",
            "StaysByTheirHeader.rpt / A: FROM Billing.dbo.tbTolvMaster T", "StaysByTheirHeader.rpt / A: T.HospNum",
            "StaysByTheirHeader.rpt / P: FROM Billing.dbo.tbTolvMaster H", "StaysByTheirHeader.rpt / P: H.HospNum",
            "StaysByTheirHeader.rpt / N: N.HospNum", "StaysByTheirHeader.rpt / Stay / S: H.AccountNum",
            "StaysByTheirHeader.rpt / Stay / S: H.DischargeDate"}));
    EXPECT_EQ(support::ProceduresReadingTheStaysByTheirHeader(QDir(folder).filePath("procedures")),
              (QStringList{"ByTheirHeader.cpp: JOIN Billing.tbTolvMaster M", "ByTheirHeader.cpp: M.AccountNum",
                           "ByTheirHeader.cpp: FROM Billing.tbTolvMaster t", "ByTheirHeader.cpp: t.HospNum"}));
}
