#include "platform/components/Billing.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/receivable/LineMeaning.h"
#include "support/UiTest.h"
#include "support/db/LocalDemoServer.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using receivable::LineKind;
using receivable::Side;

class LineMeaningTest : public support::UiTest, protected support::LocalDemoServer {
protected:
    void SetUp() override { OpenLocalDemo(); }
    void TearDown() override { CloseLocalDemo(); }
};

// Every code and class the windows and procedures post, what the line counts as, and that the receivable
// line, the ledger's bill totals and the billing component's balances all count it so.
TEST_F(LineMeaningTest, EveryCodeAndClassTheProgramPostsMeansOneThingToEveryReader)
{
    const struct {
        const char* code;
        const char* lineClass;
        const char* kind;
        Side side;
        int owed;
    } lines[] = {
        {"LB", "D", "CHARGE", Side::HospitalBill, 1},       // a charge (transaction entry)
        {"OR", "D", "CHARGE", Side::HospitalBill, 1},       // a package's charge
        {"EP", "D", "CHARGE", Side::HospitalBill, -1},      // a package's charges beyond its price
        {"RV", "D", "CHARGE", Side::HospitalBill, 1},       // a refund voucher gives money back
        {"IN", "D", "CHARGE", Side::HospitalBill, 1},       // interest charged
        {"LB", "", "CHARGE", Side::HospitalBill, 1},        // a line without a class is a debit
        {"MD", "D", "FEE", Side::DoctorsFees, 1},           // a doctor's fee posted as a debit
        {"MD", "P", "FEE", Side::DoctorsFees, 1},           // a doctor's fee
        {"VT", "P", "FEE", Side::DoctorsFees, 1},           // the doctors' VAT
        {"MC", "C", "MEDICARE", Side::HospitalBill, -1},    // the medicare deduction
        {"MC", "D", "MEDICARE", Side::HospitalBill, -1},    // whatever its class
        {"PY", "C", "PAYMENT", Side::HospitalBill, -1},     // a payment
        {"CP", "C", "PAYMENT", Side::HospitalBill, -1},     // a company's payment (allocation)
        {"CD", "C", "PAYMENT", Side::HospitalBill, -1},     // a receipt's discount
        {"WT", "C", "PAYMENT", Side::HospitalBill, -1},     // a receipt's withholding tax
        {"AI", "C", "PAYMENT", Side::HospitalBill, -1},     // allocation's paired line
        {"AF", "C", "PAYMENT", Side::HospitalBill, -1},     // a deposit applied
        {"DS", "C", "PAYMENT", Side::HospitalBill, -1},     // a discount
        {"PW", "C", "PAYMENT", Side::HospitalBill, -1},     // a discount of a type, and its VAT line
        {"FP", "C", "FEEPAYMENT", Side::DoctorsFees, -1},   // a fee payment (allocation)
        {"66", "C", "FEEPAYMENT", Side::DoctorsFees, -1},   // the withholding tax on a fee (allocation)
        {"MD", "C", "FEEPAYMENT", Side::DoctorsFees, -1},   // a credit of a doctor's fee
        {"FP", "P", "FEEPAYMENT", Side::DoctorsFees, 1},    // a fee payment stored negative
        {"WD", "P", "FEEPAYMENT", Side::DoctorsFees, 1},    // the withholding tax on a fee, stored negative
        {"RD", "P", "FEEPAYMENT", Side::DoctorsFees, 1},    // a refund to a doctor
        {"FD", "C", "FEEPAYMENT", Side::DoctorsFees, -1},   // a fee's discount (allocation)
        {"FD", "P", "FEEPAYMENT", Side::DoctorsFees, -1},   // a fee's discount (the discount window)
        {"SD", "C", "DEDUCTION", Side::HospitalBill, -1},   // a salary deduction of the hospital bill
        {"SF", "P", "FEEDEDUCTION", Side::DoctorsFees, 1},  // one of the doctors' fees, stored negative
        {"SF", "C", "FEEDEDUCTION", Side::DoctorsFees, -1}, // or posted as a credit
        {" md ", " p ", "FEE", Side::DoctorsFees, 1},       // blanks and case do not matter
    };
    auto user = std::make_unique<components::clsCurrentUser>();
    user->SetPasswordDeptCode("7");
    ASSERT_TRUE(user->LogIn("(local)", "ADMIN", "admin123"));
    components::clsBilling billing;
    ASSERT_TRUE(billing.InitConnection(user->SQLConnection()->ConnectionString()));
    const QString stay = "9000002";
    lang::Currency owed, hospital, fees;
    int ref = 0;
    for (const auto& l : lines) {
        SCOPED_TRACE(QString("%1 %2").arg(l.code, l.lineClass).toStdString());
        const receivable::LineMeaning meaning = receivable::MeaningOf(l.code, l.lineClass);
        EXPECT_EQ(receivable::KindText(meaning), l.kind);
        EXPECT_EQ(meaning.side, l.side);
        EXPECT_EQ(meaning.owed, l.owed);
        // The plain condition the layouts carry says the same.
        EXPECT_EQ(data_
                      ->Execute(QString("Select Case When %1 Then -1 Else 1 End From (Select '%2' as RevenueID, %3 "
                                        "as DrCr) X")
                                    .arg(receivable::LowersSql("X."), QString(l.code).trimmed(),
                                         QString(l.lineClass).isEmpty() ? "NULL"
                                                                        : "'" + QString(l.lineClass).trimmed() + "'"))
                      .Data()
                      .rows.value(0)
                      .value(0)
                      .toInt(),
                  l.owed);
        // A doctor's line of class P that lowers the fees is stored negative.
        const int amount =
            QString(l.lineClass).trimmed().toUpper() == "P" && l.owed == 1 && QString(l.kind) != "FEE" ? -100 : 100;
        const QString refNum = QString("M%1").arg(++ref);
        data_->Execute(QString("Insert Into Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) "
                               "Values ('%1', '%2', '%3', %4, %5)")
                           .arg(stay, refNum, QString(l.code).trimmed(), QString::number(amount),
                                QString(l.lineClass).isEmpty() ? "NULL" : "'" + QString(l.lineClass).trimmed() + "'"));
        const auto receivableLine = data_
                                        ->Execute("Select Amount, Kind From Billing..tbTolvLedger Where IDNum = '" +
                                                  stay + "' And RefNum = '" + refNum + "'")
                                        .Data()
                                        .rows;
        ASSERT_EQ(receivableLine.size(), 1);
        EXPECT_EQ(receivableLine[0][0].toDouble(), amount * meaning.owed);
        EXPECT_EQ(receivableLine[0][1].toString(), l.kind);
        owed += lang::Currency(amount * meaning.owed);
        (meaning.side == Side::DoctorsFees ? fees : hospital) += lang::Currency(amount * meaning.owed);
        // The ledger's total bill, the billing component's two balances and the receivable lines agree
        // after every line.
        const auto bill = data_->Execute("Billing..sp_TOLV_LoadConfinementBill '" + stay + "'").Data().rows;
        ASSERT_EQ(bill.size(), 1);
        const double total =
            bill[0][0].toDouble() - bill[0][1].toDouble() + bill[0][2].toDouble() - bill[0][3].toDouble();
        EXPECT_EQ(total, owed.ToDouble());
        EXPECT_EQ(billing.clsAR().HospitalBill(stay), hospital);
        EXPECT_EQ(billing.clsAR().MedicalFee(stay), fees);
        EXPECT_EQ(data_->Execute("Select Sum(Amount) From Billing..tbTolvLedger Where IDNum = '" + stay + "'")
                      .Data()
                      .rows[0][0]
                      .toDouble(),
                  owed.ToDouble());
    }
}

// The statement's lines are debits and credits by the same condition.
TEST(LineMeaning, TheStatementsLinesAreCreditsByTheSameCondition)
{
    QFile part(qEnvironmentVariable("AR_SOURCE_DIR") + "/reports/REPORTS_DEMO/SOA_CompleteLines.part");
    ASSERT_TRUE(part.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(part.readAll()).count(receivable::LowersSql("X.")), 3);
}

} // namespace
