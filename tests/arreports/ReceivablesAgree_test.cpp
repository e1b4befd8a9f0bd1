#include "ArReportsFixture.h"

#include "core/ReportOutput.h"
#include "platform/lang/Currency.h"
#include "platform/report/Report.h"

#include <QMap>

namespace {

// The receivable layouts read the stay's accounts by what each receivable line counts as.
class ReceivablesAgree : public ArReportsTest {
protected:
    QList<QList<QVariant>> rowsOf(const QString& sql) { return connection_->Execute(sql).Data().rows; }

    // The detail lines of a print that name the stay, each with the group header it stands under: the header's
    // texts, then the line's.
    static QList<QStringList> linesOfStay(const QString& file, const QVariantList& values, const QString& stay)
    {
        const reportoutput::PreparedReport prepared = reportoutput::Prepare(ModTOLV::ReportsFolder + file, values);
        QList<QStringList> found;
        if (!prepared)
            return found;
        QStringList header;
        for (const report::Line& line : prepared->Fill().body) {
            QStringList texts;
            for (const report::Cell& cell : line.cells)
                texts << cell.text.trimmed();
            if (line.kind == report::LineKind::GroupHeader)
                header = texts;
            else if (line.kind == report::LineKind::Detail && texts.contains(stay))
                found << header + texts;
        }
        return found;
    }
};

// A split stay: its partition moved the patient's share from the company, with receivable lines that carry no
// revenue code. The discharged patients' receivable gives each account its own row, and the company payment
// reports print no move as a payment.
TEST_F(ReceivablesAgree, AMoveBetweenAccountsIsNeitherAPaymentNorLost)
{
    const QString stay = "0000505";
    QMap<QString, QString> owed;
    for (const QList<QVariant>& row :
         rowsOf("SELECT AccountNum, sum(Amount) FROM Billing..tbTolvLedger WHERE IDNum = '" + stay +
                "' GROUP BY AccountNum"))
        owed[row.value(0).toString()] = lang::Currency::FromDouble(row.value(1).toDouble()).ToString();
    ASSERT_EQ(owed.size(), 2);
    EXPECT_EQ(owed, (QMap<QString, QString>{{"C0004", "3800.6"}, {"00001007", "4400.4"}}));
    const QVariantList period{"01/01/2026", "12/31/2026"};
    // The hospital bill of each account: the company's share less the fees, and the patient's share moved to him.
    EXPECT_EQ(linesOfStay("\\AccountsReceivableDetail.rpt", period + QVariantList{"", "Rizal Ave.", 4}, stay),
              (QList<QStringList>{{"BAYANIHAN POWER COOPERATIVE", "0000505", "11/06/2026", "2,050.10"},
                                  {"PERSONAL", "0000505", "11/08/2026", "4,400.40"}}));
    const auto payments = [&] {
        return linesOfStay("\\CompanyPaymentDetailed.rpt", period + QVariantList{"", 0}, stay) +
               linesOfStay("\\CompanyPaymentSummary.rpt", period + QVariantList{"", 0}, stay);
    };
    EXPECT_EQ(payments(), QList<QStringList>()) << "the move is no payment";
    // The company's payment allocated to the stay counts; PhilHealth's credit is no company's payment.
    connection_->Execute("Billing..sp_TOLV_SaveAllocatedCharges 'I','0000505','00001007','CP','1000','00123','C',"
                         "'','','','','C0004','OR990001','0','C0004','',0,0,0,'12/08/2026'");
    connection_->Execute("BILLING..sp_TOLV_SaveCharges  'I', '0000505' ,  '00001007', 'PHIC9001', 'MC' ,  '', '1', "
                         "'500',  '00123', '',  'C', 'AR17'");
    const QList<QStringList> printed = payments();
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed[0].mid(printed[0].indexOf("0000505")).last(), "1,000.00");
    EXPECT_EQ(printed[1].last(), "1,000.00");
}

} // namespace
