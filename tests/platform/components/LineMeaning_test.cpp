#include "platform/components/Billing.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "platform/receivable/LineMeaning.h"
#include "support/UiTest.h"
#include "support/db/LocalDemoServer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using receivable::LineKind;
using receivable::Side;

class LineMeaningTest : public support::UiTest, protected support::LocalDemoServer {
protected:
    void SetUp() override { OpenLocalDemo(); }
    void TearDown() override { CloseLocalDemo(); }
};

// Every code and class the windows and procedures post, with the amount as they store it (as the clerk typed
// it), what the line counts as, and that the receivable line, the ledger's bill totals and the billing
// component's balances all count it so.
TEST_F(LineMeaningTest, EveryCodeAndClassTheProgramPostsMeansOneThingToEveryReader)
{
    const struct {
        const char* code;
        const char* lineClass;
        int amount;
        const char* kind;
        Side side;
        int owed;
    } lines[] = {
        {"LB", "D", 100, "CHARGE", Side::HospitalBill, 1},       // a charge (transaction entry)
        {"LB", "D", -100, "CHARGE", Side::HospitalBill, 1},      // its reversal (the correction window)
        {"OR", "D", 100, "CHARGE", Side::HospitalBill, 1},       // a package's charge
        {"EP", "D", 100, "CHARGE", Side::HospitalBill, -1},      // a package's charges beyond its price
        {"RV", "D", 100, "CHARGE", Side::HospitalBill, 1},       // a refund voucher gives money back
        {"IN", "D", 100, "CHARGE", Side::HospitalBill, 1},       // interest charged
        {"LB", "", 100, "CHARGE", Side::HospitalBill, 1},        // a line without a class is a debit
        {"AF", "D", 100, "CHARGE", Side::HospitalBill, 1},       // a deposit applied to fees leaves the bill
        {"MD", "D", 100, "FEE", Side::DoctorsFees, 1},           // a doctor's fee posted as a debit
        {"MD", "P", 100, "FEE", Side::DoctorsFees, 1},           // a doctor's fee
        {"VT", "P", 100, "FEE", Side::DoctorsFees, 1},           // the doctors' VAT
        {"MC", "C", 100, "MEDICARE", Side::HospitalBill, -1},    // the medicare deduction
        {"MC", "D", 100, "MEDICARE", Side::HospitalBill, -1},    // whatever its class
        {"PY", "C", 100, "PAYMENT", Side::HospitalBill, -1},     // a payment
        {"CP", "C", 100, "PAYMENT", Side::HospitalBill, -1},     // a company's payment (allocation)
        {"CD", "C", 100, "PAYMENT", Side::HospitalBill, -1},     // a receipt's discount
        {"WT", "C", 100, "PAYMENT", Side::HospitalBill, -1},     // a receipt's withholding tax
        {"AI", "C", 100, "PAYMENT", Side::HospitalBill, -1},     // allocation's paired line
        {"AF", "C", 100, "PAYMENT", Side::HospitalBill, -1},     // a deposit applied
        {"DS", "C", 100, "PAYMENT", Side::HospitalBill, -1},     // a discount
        {"PW", "C", 100, "PAYMENT", Side::HospitalBill, -1},     // a discount of a type, and its VAT line
        {"FP", "C", 100, "FEEPAYMENT", Side::DoctorsFees, -1},   // a fee payment (allocation)
        {"66", "C", 100, "FEEPAYMENT", Side::DoctorsFees, -1},   // the withholding tax on a fee (allocation)
        {"MD", "C", 100, "FEEPAYMENT", Side::DoctorsFees, -1},   // a credit of a doctor's fee
        {"FP", "P", 100, "FEEPAYMENT", Side::DoctorsFees, -1},   // a fee payment (transaction entry, deposit)
        {"FP", "P", -100, "FEEPAYMENT", Side::DoctorsFees, -1},  // taken back (the correction window)
        {"FP", "D", -100, "FEEPAYMENT", Side::DoctorsFees, -1},  // a fee paid back to the patient (refund)
        {"WD", "P", 100, "FEEPAYMENT", Side::DoctorsFees, -1},   // the withholding tax on a fee (refund)
        {"RD", "P", 100, "FEEPAYMENT", Side::DoctorsFees, -1},   // a refund to a doctor
        {"FD", "C", 100, "FEEPAYMENT", Side::DoctorsFees, -1},   // a fee's discount (allocation)
        {"FD", "P", 100, "FEEPAYMENT", Side::DoctorsFees, -1},   // a fee's discount (the discount window)
        {"SD", "C", 100, "DEDUCTION", Side::HospitalBill, -1},   // a salary deduction of the hospital bill
        {"SD", "D", 100, "DEDUCTION", Side::HospitalBill, -1},   // whatever its class
        {"SF", "P", 100, "FEEDEDUCTION", Side::DoctorsFees, -1}, // of a doctor's fee (the doctors' pop-up)
        {"SF", "C", 100, "FEEDEDUCTION", Side::DoctorsFees, -1}, // or posted as a credit
        {" md ", " p ", 100, "FEE", Side::DoctorsFees, 1},       // blanks and case do not matter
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
        const int amount = l.amount;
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
        // The receivable line stands among its account's credits exactly when its bill line lowers what is owed, its
        // reversal (below zero) with it.
        EXPECT_EQ(data_
                      ->Execute(QString("Select Case When %1 Then -1 Else 1 End From Billing..tbTolvLedger L Where "
                                        "L.IDNum = '%2' And L.RefNum = '%3'")
                                    .arg(receivable::LedgerLowersSql("L."), stay, refNum))
                      .Data()
                      .rows.value(0)
                      .value(0)
                      .toInt(),
                  l.owed);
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

// A posting to the receivable alone stands among the charges or the credits by what it is: a discount taken back is a
// credit still (lowering the credits), a share moved between accounts a credit of the account that gave it and a
// charge of the one that took it, a line the hospital's own procedures wrote without a kind by its code and sign.
TEST_F(LineMeaningTest, APostingToTheReceivableAloneStandsOnTheSideOfWhatItIs)
{
    const struct {
        const char* code; // nullptr: none
        const char* kind; // nullptr: none kept
        int amount;
        bool credit;
    } lines[] = {
        {"CF", "PAYMENT", -200, true},     // a discount
        {"CF", "PAYMENT", 200, true},      // its reversal
        {"LB", "CHARGE", -100, false},     // a charge's reversal
        {"MD", "FEE", -100, false},        // a fee's reversal
        {"EP", "CHARGE", 100, true},       // a package deal's income line
        {"RV", "CHARGE", 100, false},      // a refund paid out
        {nullptr, "MOVE", -200, true},     // a share given away
        {nullptr, "MOVE", 200, false},     // the share taken
        {nullptr, "FEE", -50, true},       // a doctor's share given away
        {nullptr, "FEE", 50, false},       // and taken
        {nullptr, nullptr, -30, true},     // a move the hospital's procedures wrote
        {"PY", nullptr, -300, true},       // a payment they wrote
        {"PY", nullptr, 300, false},       // a line of theirs above zero counts as a charge
        {"SD", nullptr, 100, true},        // a salary deduction, whatever its sign
        {"MC", "MEDICARE", 100, true},     // medicare taken back
        {"SF", "FEEDEDUCTION", -40, true}, // a fee's salary deduction
    };
    int ref = 0;
    for (const auto& l : lines) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(l.code, l.kind).arg(l.amount).toStdString());
        const QString refNum = QString("R%1").arg(++ref);
        data_->Execute(QString("Insert Into Billing..tbTolvLedger (IDNum, AccountNum, RefNum, RevenueID, Amount, Kind) "
                               "Values ('9000003', 'E0001', '%1', %2, %3, %4)")
                           .arg(refNum, l.code ? "'" + QString(l.code) + "'" : "NULL", QString::number(l.amount),
                                l.kind ? "'" + QString(l.kind) + "'" : "NULL"));
        EXPECT_EQ(data_
                      ->Execute(QString("Select Count(*) From Billing..tbTolvLedger L Where L.RefNum = '%1' And %2")
                                    .arg(refNum, receivable::LedgerLowersSql("L.")))
                      .Data()
                      .rows.value(0)
                      .value(0)
                      .toInt(),
                  l.credit ? 1 : 0);
    }
}

// The consolidation's carried lines are told by their code and by the consolidation they belong to, in either family
// of bill lines and among the receivable lines: a line of the same code that belongs to none (other charges posted as
// such, or naming a visit that was not consolidated into the stay) is a charge like any other.
TEST_F(LineMeaningTest, OnlyAConsolidationsLinesAreCarried)
{
    data_->Execute("Insert Into Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmNum) Values ('P9101', "
                   "'00009101', 'E0001', '9000003')");
    data_->Execute("Insert Into Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum) Values ('P9102', '00009101', "
                   "'E0001')");
    const struct {
        const char* table;
        const char* stay;
        const char* refNum;
        const char* code;
        bool carried;
    } lines[] = {
        {"tbBillDailyBill", "9000003", "P9101", "OC", true},   // the stay's line, naming the visit
        {"tbBillOPDailyOut", "P9101", "9000003", "OC", true},  // the visit's, naming the stay
        {"tbTolvLedger", "P9101", "9000003", "OC", true},      // its receivable line
        {"tbBillDailyBill", "9000003", "CS9101", "OC", false}, // other charges on a charge slip
        {"tbBillOPDailyOut", "P9102", "9000003", "OC", false}, // a visit not consolidated into the stay
        {"tbBillDailyBill", "9000003", "P9102", "OC", false},
        {"tbBillDailyBill", "9000003", "P9101", "LB", false}, // another code
        {"tbTolvLedger", "P9101", "9000003", nullptr, false}, // a move, no code
    };
    for (const auto& l : lines) {
        SCOPED_TRACE(QString("%1 %2 %3 %4").arg(l.table, l.stay, l.refNum, l.code).toStdString());
        data_->Execute(QString("Delete From Billing..%1").arg(l.table));
        data_->Execute(
            QString("Insert Into Billing..%1 (IDNum, RefNum, RevenueID, Amount) Values ('%2', '%3', %4, 100)")
                .arg(l.table, l.stay, l.refNum, l.code ? "'" + QString(l.code) + "'" : "NULL"));
        EXPECT_EQ(data_
                      ->Execute(QString("Select Count(*) From Billing..%1 B Where Not %2")
                                    .arg(l.table, receivable::CarriedSql("B.")))
                      .Data()
                      .rows.value(0)
                      .value(0)
                      .toInt(),
                  l.carried ? 0 : 1);
    }
}

// A consolidation undone leaves its visit unmarked, its carried lines standing and each taken back by a line dated the
// undo: every one of them has its twin on the other side (the stay and the visit named the other way round, the same
// moment, the opposite amount) and stays carried, while a line of the code without such a twin is a charge.
TEST_F(LineMeaningTest, AnUndoneConsolidationsLinesStayCarried)
{
    data_->Execute("Insert Into Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum) Values ('P9102', '00009101', "
                   "'E0001')");
    const auto line = [&](const char* table, const char* idNum, const char* refNum, int amount, const char* day) {
        data_->Execute(QString("Insert Into Billing..%1 (IDNum, RefNum, RevenueID, Amount, TransDate) Values ('%2', "
                               "'%3', 'OC', %4, '%5')")
                           .arg(table, idNum, refNum)
                           .arg(amount)
                           .arg(day));
    };
    line("tbBillDailyBill", "9000003", "P9102", 100, "2026-11-30 23:00:00");   // carried
    line("tbBillOPDailyOut", "P9102", "9000003", -100, "2026-11-30 23:00:01"); // carried off the visit, stamped later
    line("tbBillDailyBill", "9000003", "P9102", -100, "2026-12-10 09:00:00");  // taken back
    line("tbBillOPDailyOut", "P9102", "9000003", 100, "2026-12-10 09:00:00");  // given back to the visit
    line("tbBillDailyBill", "9000003", "P9102", 100, "2026-12-11 09:00:00");   // no twin: a charge
    line("tbBillOPDailyOut", "P9102", "9000003", 100, "2026-12-12 09:00:00");  // no twin: a charge
    const auto carriedDays = [&](const char* table) {
        QStringList days;
        const QList<QList<QVariant>> rows =
            data_
                ->Execute(QString("Select Convert(varchar(10), TransDate, 120) From Billing..%1 B Where %2 Order By "
                                  "TransDate")
                              .arg(table, receivable::CarriedSql("B.")))
                .Data()
                .rows;
        for (const QList<QVariant>& row : rows)
            days << row.value(0).toString();
        return days;
    };
    EXPECT_EQ(carriedDays("tbBillDailyBill"), QStringList({"2026-11-30", "2026-12-10"}));
    EXPECT_EQ(carriedDays("tbBillOPDailyOut"), QStringList({"2026-11-30", "2026-12-10"}));
}

// A data folder whose receivable lines an older program kept by its own reading (a doctor's payment or a salary
// deduction of another class than a credit counted as owed, a line not saying what it counts as) has them
// brought to today's reading when the program opens it: the receivable adds up to the bill lines again.
TEST(LineMeaning, AnOlderFoldersReceivableLinesAreBroughtToTheReading)
{
    QTemporaryDir folder;
    const QString stay = "9000002";
    const QString lines =
        "SELECT group_concat(RevenueID || ' ' || Amount || ' ' || ifnull(Kind, ''), ', ') FROM (SELECT "
        "RevenueID, Amount, Kind FROM Billing.tbTolvLedger WHERE IDNum = '" +
        stay + "' AND RefNum LIKE 'OLD%' ORDER BY RefNum)";
    {
        auto db = localserver::LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo)->Connect();
        const struct {
            const char *code, *lineClass, *amount;
        } posted[] = {{"LB", "D", "1000"}, {"MD", "P", "500"}, {"FP", "P", "100"},
                      {"SF", "P", "200"},  {"SD", "C", "300"}, {"WD", "P", "-10"}};
        int ref = 0;
        for (const auto& line : posted)
            db->Execute(QString("Insert Into Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) Values "
                                "('%1', 'OLD%2', '%3', %4, '%5')")
                            .arg(stay, QString::number(++ref), line.code, line.amount, line.lineClass));
        // The older reading: a doctor's payment or deduction of class P counted as stored, one line without kind.
        db->RunNative("UPDATE Billing.tbTolvLedger SET Amount = -Amount WHERE RefNum LIKE 'OLD%' AND RevenueID IN "
                      "('FP', 'SF', 'WD')");
        db->RunNative("UPDATE Billing.tbTolvLedger SET Kind = NULL WHERE RefNum = 'OLD1'");
        EXPECT_EQ(db->RunNative(lines).results.value(0).rows.value(0).value(0).toString(),
                  "LB 1000 , MD 500 FEE, FP 100 FEEPAYMENT, SF 200 FEEDEDUCTION, SD -300 DEDUCTION, WD -10 FEEPAYMENT");
        db->RunNative("PRAGMA Billing.user_version = 0");
    }
    auto db = localserver::LocalServer::OpenFolder(folder.path())->Connect();
    EXPECT_EQ(db->RunNative(lines).results.value(0).rows.value(0).value(0).toString(),
              "LB 1000 CHARGE, MD 500 FEE, FP -100 FEEPAYMENT, SF -200 FEEDEDUCTION, SD -300 DEDUCTION, WD 10 "
              "FEEPAYMENT");
    // The stay's receivable lines and its bill lines, each counted by the reading, agree.
    EXPECT_EQ(
        db->RunNative("SELECT round((SELECT sum(Amount) FROM Billing.tbTolvLedger WHERE LineTable = 'I' AND IDNum = '" +
                      stay + "') - (SELECT sum(" + receivable::OwedSql("B.") +
                      ") FROM Billing.tbBillDailyBill B WHERE IDNum = '" + stay + "'), 4)")
            .results.value(0)
            .rows.value(0)
            .value(0)
            .toDouble(),
        0.0);
}

// The statement's bill lines are debits and credits by the same condition, and signed by the same rule: the
// in-patient and the out-patient lines each read through the definition's slots, which the report engine writes
// from the definition.
TEST(LineMeaning, TheStatementsLinesAreCreditsByTheSameCondition)
{
    QFile part(qEnvironmentVariable("AR_SOURCE_DIR") + "/reports/REPORTS_DEMO/SOA_CompleteLines.part");
    ASSERT_TRUE(part.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(part.readAll());
    EXPECT_EQ(text.count("{Lowers:}"), 2);
    EXPECT_EQ(text.count("{Owed:}"), 2);
    EXPECT_FALSE(text.contains("DrCr"));
}

} // namespace
