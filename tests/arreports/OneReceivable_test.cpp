#include "ArReportsFixture.h"

#include "core/ReportOutput.h"
#include "ledger/LedgerCommands.h"
#include "ledger/frmPatientsLedger.h"
#include "platform/components/PatientSearch.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Currency.h"
#include "platform/report/Report.h"
#include "support/db/PrintedReport.h"

#include <QLineEdit>
#include <QMap>

#include <optional>

namespace {

using lang::Currency;

// What one stay owes as each reader of the receivable sees it: the ledger window's total bill, the complete
// statement's balance, and for every account of the stay the aging, the summary of unpaid bills, the open
// items and the subsidiary ledger; and what the stay's accounts owe on the summary aging (of all their stays).
struct Figures {
    Currency ledger, statement, aging, unpaid, openItems, subsidiary, summaryAging;
};

// The demo's stay split three ways: 15,000.00 to the HMO (C0002, primary), 8,000.00 to the employer (C0005),
// 2,000.00 to the patient.
class OneReceivable : public ArReportsTest {
protected:
    void SetUp() override
    {
        ArReportsTest::SetUp();
        ModTOLV::PatientSearch = std::make_shared<components::clsPatientSearch>();
        ModTOLV::PatientSearch->UseConnection(connection_);
        ModTOLV::AdmissionRecord = &ModTOLV::PatientSearch->Admission();
        ModTOLV::PatientQuery = &ModTOLV::PatientSearch->PatientClass();
        ModTOLV::ActivatePartitionV2 = 1;
        ledger::RegisterCommands();
        server_->SetClock(QDateTime(QDate(2026, 12, 10), QTime(15, 0)));
        stay = scalar("SELECT IDNum FROM Billing..tbTolvPartition WHERE AccountNum = 'C0005' AND IsPrimary = 0")
                   .toString();
        ASSERT_FALSE(stay.isEmpty());
        ModTOLV::CurrentEmployeeCode = "00123";
        ModTOLV::SelectedAdmissionNumber = stay;
        ModTOLV::SelectedIsDischarged = true;
    }

    static Currency amount(const QVariant& value) { return Currency::FromDouble(value.toDouble()); }
    QList<QList<QVariant>> rowsOf(const QString& sql) { return connection_->Execute(sql).Data().rows; }

    // The ledger window's "Total Bill" of the stay.
    Currency ledgerTotal()
    {
        const auto total = std::make_shared<Currency>();
        modals.On<frmPatientsLedger>([=, this](frmPatientsLedger& ledger) {
            *total = lang::CurrencyOrZero(ledger.txtTotalBill->text());
            ledger.Unload();
        });
        openers::FindCommand("frmPatientsLedger")({.hospNum = hospNum,
                                                   .admissionNumber = stay,
                                                   .accountNum = "C0002",
                                                   .layout = ModTOLV::LedgerLayout(ModTOLV::ActivatePartitionV2)});
        return *total;
    }

    // The numbers of the lines of a print, filled as the viewer would show it, of one kind of line.
    static QList<QList<Currency>> printedNumbers(const QString& file, const QVariantList& values, report::LineKind kind,
                                                 const QString& naming = {})
    {
        return support::PrintedNumbers(ModTOLV::ReportsFolder + file, values, kind, naming);
    }

    Figures figures()
    {
        Figures f;
        f.ledger = ledgerTotal();
        // The complete statement's closing balance.
        QVariantList statement{stay};
        while (statement.size() < 30)
            statement << QString();
        statement[26] = 0.0; // the credit line, a number
        const auto footers =
            printedNumbers("\\SOA_CompleteDepartmental.rpt", statement, report::LineKind::ReportFooter);
        if (!footers.isEmpty())
            f.statement = footers.last().last();
        for (const QList<QVariant>& row : aged())
            if (row.value(1).toString() == stay)
                f.aging += amount(row.value(5));
        // Each account's line of the stay ends with its balance (no interest or fee asked for).
        connection_->Execute("Billing..sp_Tolv_RepUnpaidBills '', 'A'");
        for (const QList<Currency>& line :
             printedNumbers("\\UnpaidBills.rpt", {"Rizal Ave.", "", "", "", "", 0.0, "Santos, Ana"},
                            report::LineKind::Detail, stay))
            f.unpaid += line.last();
        for (const QString& account : accounts()) {
            for (const QList<Currency>& line :
                 printedNumbers("\\OpenItem.rpt", {account, "A", "Rizal Ave.", 0.0, 0.0, "", "", "", ""},
                                report::LineKind::Detail, stay))
                f.openItems += line.last();
            for (const QList<Currency>& line :
                 printedNumbers("\\SubsidiaryledgerUnpaid.rpt", {account, "ST. JUDE", "Rizal Ave.", "", ""},
                                report::LineKind::Detail, stay))
                f.subsidiary += line.last();
            for (const QList<Currency>& line :
                 printedNumbers("\\AgingSummaryVer2.rpt", {"01/01/1900", "12/10/2026", account, "Rizal Ave."},
                                report::LineKind::Detail, account))
                f.summaryAging += line.last();
        }
        return f;
    }

    QStringList accounts()
    {
        QStringList found;
        for (const QList<QVariant>& row :
             rowsOf("SELECT DISTINCT AccountNum FROM Billing..tbTolvLedger WHERE IDNum = '" + stay + "'"))
            found << row.value(0).toString();
        return found;
    }

    // What each account owes of the stay, as the aging gives it.
    // The aging reports' rows up to the business day: account, stay, ..., balance.
    QList<QList<QVariant>> aged()
    {
        return rowsOf("Billing..sp_TOLV_RepAgingReport '01/01/2026', '12/10/2026 23:59:59.99', '', '', '0', '1'");
    }

    QMap<QString, double> agedByAccount()
    {
        QMap<QString, double> owed;
        for (const QList<QVariant>& row : aged())
            if (row.value(1).toString() == stay)
                owed[row.value(0).toString()] += row.value(5).toDouble();
        return owed;
    }

    void expectAgreement(const char* kind, Currency expected)
    {
        SCOPED_TRACE(kind);
        const Figures f = figures();
        EXPECT_EQ(f.ledger.ToDouble(), expected.ToDouble());
        EXPECT_EQ(f.statement.ToDouble(), expected.ToDouble());
        EXPECT_EQ(f.aging.ToDouble(), expected.ToDouble());
        EXPECT_EQ(f.unpaid.ToDouble(), expected.ToDouble());
        EXPECT_EQ(f.openItems.ToDouble(), expected.ToDouble());
        EXPECT_EQ(f.subsidiary.ToDouble(), expected.ToDouble());
        // The summary holds the accounts' other stays too: it moves as the stay does.
        if (baseline)
            EXPECT_EQ((f.summaryAging - baseline->summaryAging).ToDouble(), (expected - baseline->ledger).ToDouble());
    }

    std::optional<Figures> baseline;

    // A partition of the stay among the HMO (primary), the employer and the patient, as the partition window
    // of ten accounts saves it: each account's share of the hospital bill and of the doctors' fees (the server
    // refuses shares of either side beyond what the stay owes there).
    QString partition(QStringList hospital, QStringList fees)
    {
        QStringList accounts{"C0002", "C0005", hospNum}, totals;
        for (int i = 0; i < 3; ++i)
            totals << (lang::CurrencyOrZero(hospital[i]) + lang::CurrencyOrZero(fees[i])).ToString();
        while (accounts.size() < 11) {
            accounts << QString();
            totals << "0";
            hospital << "0";
            fees << "0";
        }
        QStringList values{stay};
        values << accounts << totals << "00123" << hospital << fees;
        for (QString& value : values)
            value = "'" + value + "'";
        return "Billing..sp_TOLV_MultipleCompany_Ver2 " + values.join(", ");
    }

    QString stay;
    QString hospNum = "00001005";
};

TEST_F(OneReceivable, EveryKindOfPostedLineReachesEveryReaderOfTheStaysReceivable)
{
    // The split stay's accounts owe their shares on every reader.
    EXPECT_EQ(agedByAccount(), (QMap<QString, double>{{"C0002", 15000}, {"C0005", 8000}, {hospNum, 2000}}));
    expectAgreement("as the demo leaves it", Currency(25000));
    baseline = figures();

    // Each line as the window that posts it sends it, and the stay's total bill after it.
    const struct {
        const char* kind;
        QString statement;
        int total;
    } postings[] = {
        {"charge (transaction entry)",
         "BILLING..sp_TOLV_SaveCharges  'I', '" + stay +
             "' ,  '00001005', 'C900001AR', 'LB' ,  'LB101', '1', '1000',  "
             "'00123', '',  'D', 'AR02', '',  '','','','', '', ''",
         26000},
        {"credit (transaction entry)",
         "BILLING..sp_TOLV_SaveCharges  'I', '" + stay +
             "' ,  '00001005', 'C900002AR', 'PY' ,  'CASH', '1', '500',  "
             "'00123', '',  'C', 'AR09', '',  '','','','', '', ''",
         25500},
        {"refund voucher",
         "BILLING..sp_TOLV_SaveCharges 'I','" + stay +
             "','00001005','00000124R','RV','','1',300,"
             "'00123','','D','','','C0002'",
         25800},
        {"discount",
         "BILLING..sp_TOLV_SaveCharges_Discount 'I', '" + stay +
             "', '00001005', 'DS00001', 'DS', '', "
             "'1', '400', '00123', '', 'C', '', ''",
         25400},
        {"allocation",
         "Billing..sp_TOLV_SaveAllocatedCharges 'I','" + stay +
             "','00001005','CP','5000','00123','C',"
             "'','','','','C0002','OR990001','0','C0002','',0,0,0,'12/08/2026'",
         20400},
        {"adjustment (reversal of a charge)",
         "BILLING..sp_TOLV_SaveCharges  'I', '" + stay +
             "' ,  '00001005', 'C900003AR', 'RB' ,  'RB100', '1', '-250',  "
             "'00123', '',  'D', 'AA01','','','','','','','','0'",
         20150},
        {"salary deduction",
         "BILLING..sp_TOLV_SaveSalaryDeduction  '12/05/2026', 'I', '" + stay +
             "' ,  '00001005', 'SD00001', 'SD' ,  '', '1', '700',  '00123', '',  'C', 'AR18'",
         19450},
        {"package",
         "BILLING..sp_TOLV_SaveCharges 'I', '" + stay +
             "', '00001005', 'C900004AR', 'OR', 'PKG01', '1', "
             "'2500', '00123', '', 'D', '', '', 'C0002', 'PK', 'PKG01'",
         21950},
        // The package deal's lines: the items not charged, and what was charged beyond the price.
        {"package deal (items not charged)",
         "BILLING..sp_TOLV_SaveCharges 'I', '" + stay +
             "', '00001005', 'C900005AR', 'PK', '', '1', "
             "'300.00', '00123', '', 'D', '', '', 'C0002', 'PK', 'PKG01'",
         22250},
        {"package deal (income or discount)",
         "BILLING..sp_TOLV_SaveCharges 'I', '" + stay +
             "', '00001005', 'C900005AR', 'EP', '', '1', "
             "'800.00', '00123', '', 'D', '', '', 'C0002', 'PK', 'PKG01'",
         21450},
        {"doctor's fee",
         "BILLING..sp_TOLV_SaveCharges  'I', '" + stay +
             "' ,  '00001005', 'C900006AR', 'MD' ,  '1001', '1', '2000',  "
             "'00123', '',  'P', 'AR08', '',  '','','','', '', ''",
         23450},
        {"discount with a doctor's share",
         "BILLING..sp_TOLV_SaveCharges_Discount 'I', '" + stay +
             "', '00001005', 'D9001', 'FD', '1001', "
             "'1', ' 200', '00123', '', 'P', '', ''",
         23250},
        {"deposit applied",
         "BILLING..sp_TOLV_SaveCharges  'I', '" + stay +
             "' ,  '00001005', 'OR990002', 'AF' ,  '', '1', '450',  "
             "'00123', '',  'C', '', '',  '','','','', '', ''",
         22800},
        {"medicare",
         "BILLING..sp_TOLV_SaveCharges  'I', '" + stay +
             "' ,  '00001005', 'PHIC9002', 'MC' ,  '', '1', '600',  "
             "'00123', '',  'C', 'AR17'",
         22200},
    };
    for (const auto& posting : postings) {
        connection_->Execute(posting.statement);
        expectAgreement(posting.kind, Currency(posting.total));
    }
    // Every line went to the account that keeps the stay's remainder; the other shares stand.
    EXPECT_EQ(agedByAccount(), (QMap<QString, double>{{"C0002", 12200}, {"C0005", 8000}, {hospNum, 2000}}));

    // A new partition moves the changed shares, and saving it again moves nothing more.
    for (int save = 0; save < 2; ++save) {
        connection_->Execute(partition({"10400", "0", "0"}, {"1800", "6000", "4000"}));
        expectAgreement("partition", Currency(22200));
        EXPECT_EQ(agedByAccount(), (QMap<QString, double>{{"C0002", 12200}, {"C0005", 6000}, {hospNum, 4000}}));
    }
    EXPECT_EQ(
        scalar("SELECT count(*) FROM Billing..tbTolvLedger WHERE IDNum = '" + stay + "' AND LineTable = 'P'").toInt(),
        12)
        << "each account's share moves on the side it is given, once for each partition that changed it";
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvLedger WHERE IDNum = '" + stay +
                     "' AND LineTable = 'P' AND Amount = 0")
                  .toInt(),
              0);

    // Taking a posted line back takes back its receivable line.
    connection_->Execute("DELETE FROM Billing..tbBillDailyBill WHERE IDNum = '" + stay + "' AND RefNum = 'C900001AR'");
    expectAgreement("charge deleted", Currency(21200));
}

} // namespace
