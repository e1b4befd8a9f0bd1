#include "DiscountsFixture.h"
#include "discounts/frmDiscountComputation.h"
#include "platform/documents/StandingDiscounts.h"
#include "platform/localserver/Registry.h"
#include "platform/receivable/LineMeaning.h"
#include "support/UiDriver.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

namespace {

using lang::Currency;

// The procedures the statement's allocation windows load their lines with: every one their sources name.
QStringList AllocationProcedures()
{
    const QDir folder(QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("src/breakdown"));
    static const QRegularExpression called(R"(Billing\.\.(sp_\w+))", QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const QString& file : folder.entryList({"*.cpp"}, QDir::Files, QDir::Name)) {
        QFile source(folder.filePath(file));
        if (!source.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(source.readAll());
        for (auto m = called.globalMatch(text); m.hasNext();) {
            const QString name = m.next().captured(1);
            if (!found.contains(name, Qt::CaseInsensitive))
                found << name;
        }
    }
    return found;
}

// The senior discount of the demo's stay 0000500 saved, then its laboratory charge cancelled: the stay carries the
// discount whole until it is computed again. Each allocation window's hospital lines must carry what it takes off the
// hospital bill, or "Apply All" bills the account the cancelled charge's discount beyond what the bill owes.
class AllocationDiscountColumn : public DiscountsDemoTest {
protected:
    static constexpr const char* kStay = "0000500";

    void saveSeniorAndCancelTheLaboratory()
    {
        ModTOLV::ActivatePartitionV2 = 1;
        openThroughLedger<frmDiscountComputation>(
            "00001000", kStay, 1, [](PatientsLedgerBase& l) { l.cmdOptions[14]->click(); },
            [this](frmDiscountComputation& w) {
                w.cmbDiscount->setCurrentIndex(w.cmbDiscount->findText("CF", Qt::MatchStartsWith));
                support::Click(w.cmdGo);
                support::Click(w.cmdCompute);
                dialogs.Expect("Discount Successfully Saved!");
                support::Click(w.cmdSaveDiscount);
                if (w.IsLoaded())
                    w.cmdCancelDiscount->click();
            });
        // The charge's reversal as the correction window posts it.
        exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, "
              "DrCr) SELECT IDNum, RefNum, RevenueID, ItemID, -Quantity, -Amount, TransDate, DrCr FROM "
              "Billing..tbBillDailyBill WHERE IDNum = '0000500' AND RefNum = 'LB900001'"});
    }

    // What the stay's standing discounts take off its hospital bill, by the one definition.
    Currency standingHospitalPart()
    {
        return lang::CurrencyOrZero(
            scalar("SELECT ROUND(SUM(HospitalPart), 2) FROM (" +
                   documents::StandingDiscountsSql(documents::ServerTables(), "'" + QString(kStay) + "'") + ") S")
                .toString());
    }

    // The lines a procedure loads for the stay, for the account C0001 where it takes one.
    db::ResultSet loaded(const QString& procedure)
    {
        try {
            return connection_->Execute("Billing.." + procedure + " '" + kStay + "', 'C0001'").Data();
        } catch (const db::Error&) {
            return connection_->Execute("Billing.." + procedure + " '" + kStay + "'").Data();
        }
    }

    // What the stay's doctors' side owes, by the one definition of a line's meaning.
    Currency doctorsSideOwed()
    {
        return lang::CurrencyOrZero(scalar("SELECT ROUND(SUM(" + receivable::OwedSql("") +
                                           "), 2) FROM Billing..tbBillDailyBill WHERE IDNum = '" + kStay + "' AND " +
                                           receivable::DoctorsSideSql("") + " = 1")
                                        .toString());
    }

    // Where a procedure lists the stay's doctors, how far what its rows leave them owed (their fees less what was paid
    // and discounted) is from what the doctors' side owes (empty when it agrees, or when it lists no doctors' rows).
    QString doctorsLeftOff(const QString& procedure, const Currency& owed)
    {
        const db::ResultSet lines = loaded(procedure);
        const qsizetype amount = lines.columns.indexOf("Amount");
        const qsizetype payment = lines.columns.indexOf("Payment");
        const qsizetype discount = lines.columns.indexOf("Discount");
        const qsizetype group = lines.columns.indexOf("LGRP");
        if (amount < 0 || payment < 0 || discount < 0 || group < 0)
            return {};
        Currency left;
        for (const QList<QVariant>& row : lines.rows)
            if (row.value(group).toString() == "F")
                left += lang::CurrencyOrZero(row.value(amount).toString()) -
                        lang::CurrencyOrZero(row.value(payment).toString()) -
                        lang::CurrencyOrZero(row.value(discount).toString());
        if (lang::RoundHalfAway(left, 2) == owed)
            return {};
        return procedure + " leaves the doctors " + lang::GroupedAmount(left) + " of " + lang::GroupedAmount(owed);
    }

    // The stay above, then Dr. ALCANTARA's fee of 5,000.00 reversed by a line posted beside the correction window
    // (which takes his share back with it): his share of the discount, 1,000.00, still lowers a fee that is gone.
    void saveSeniorAndReverseTheFeeAlone()
    {
        saveSeniorAndCancelTheLaboratory();
        exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, "
              "DrCr) SELECT IDNum, RefNum, RevenueID, ItemID, -Quantity, -Amount, TransDate, DrCr FROM "
              "Billing..tbBillDailyBill WHERE IDNum = '0000500' AND RefNum = 'MD900001'"});
    }

    // Where a procedure lists the stay's hospital lines with their discounts, how far the discounts fall short of
    // what the stay carries (empty when they carry it whole, or when it lists no hospital line with a discount
    // column).
    QString discountLeftOff(const QString& procedure, const Currency& standing)
    {
        const db::ResultSet lines = loaded(procedure);
        const qsizetype discount = lines.columns.indexOf("Discount");
        const qsizetype group = lines.columns.indexOf("LGRP");
        if (discount < 0 || group < 0)
            return {};
        Currency carried;
        bool hospital = false;
        for (const QList<QVariant>& row : lines.rows)
            if (row.value(group).toString() != "F") {
                hospital = true;
                carried += lang::CurrencyOrZero(row.value(discount).toString());
            }
        if (!hospital || lang::RoundHalfAway(carried, 2) == standing)
            return {};
        return procedure + " carries " + lang::GroupedAmount(carried) + " of " + lang::GroupedAmount(standing);
    }
};

TEST_F(AllocationDiscountColumn, EveryAllocationWindowCarriesTheDiscountOfACancelledCharge)
{
    saveSeniorAndCancelTheLaboratory();
    const Currency standing = standingHospitalPart();
    ASSERT_EQ(standing, Currency(1650));
    const QStringList procedures = AllocationProcedures();
    // The departmental, itemized and two-HMO allocations are among them.
    for (const char* known : {"sp_BILLING_LoadHospCharges_Columns_Ver1",
                              "sp_BILLING_LoadHospCharges_Columns_PerItem_TEMP", "sp_BILLING_LoadHospCharges_Columns"})
        EXPECT_TRUE(procedures.contains(known)) << known;
    for (const QString& procedure : procedures) {
        if (!procedure.contains("Load", Qt::CaseInsensitive))
            continue;
        EXPECT_EQ(discountLeftOff(procedure, standing), "");
    }
}

// The check itself, on an allocation window whose lines let a discount drop out.
TEST_F(AllocationDiscountColumn, TheCheckFindsADiscountThatDropsOutOfTheColumn)
{
    saveSeniorAndCancelTheLaboratory();
    const Currency standing = standingHospitalPart();
    const char* procedure = "sp_BILLING_LoadHospCharges_Columns_Ver1";
    EXPECT_EQ(discountLeftOff(procedure, standing), "");
    const localserver::ProcedureFn saved = localserver::Registry::FindProcedure("Billing", procedure);
    localserver::Registry::AddProcedure(
        "Billing", procedure, [saved](localserver::ProcedureContext& context, const localserver::Arguments& args) {
            localserver::ProcedureResult result = saved(context, args);
            db::ResultSet& lines = result.results.first();
            const qsizetype discount = lines.columns.indexOf("Discount");
            for (qsizetype r = lines.rows.size() - 1; r >= 0; --r)
                if (!lang::CurrencyOrZero(lines.rows[r][discount].toString()).IsZero()) {
                    lines.rows[r][discount] = 0;
                    break;
                }
            return result;
        });
    const QString found = discountLeftOff(procedure, standing);
    localserver::Registry::AddProcedure("Billing", procedure, saved);
    EXPECT_TRUE(found.startsWith(QString(procedure) + " carries ")) << found.toStdString();
}

// A doctor whose fee is gone while a discount's share of it stands: every allocation window lists what his side still
// owes (below zero), so that the doctors' grid comes to what the stay's doctors' side owes.
TEST_F(AllocationDiscountColumn, EveryAllocationWindowListsADoctorWhoseShareOutlivedHisFee)
{
    saveSeniorAndReverseTheFeeAlone();
    const Currency owed = doctorsSideOwed();
    ASSERT_EQ(owed, Currency(-1000));
    QStringList checked;
    for (const QString& procedure : AllocationProcedures()) {
        if (!procedure.contains("Load", Qt::CaseInsensitive))
            continue;
        EXPECT_EQ(doctorsLeftOff(procedure, owed), "");
        checked << procedure;
    }
    for (const char* known : {"sp_BILLING_LoadProfessionalFees_Ver1", "sp_BILLING_LoadProfessionalFees_PerItem",
                              "sp_BILLING_LoadProfessionalFees"})
        EXPECT_TRUE(checked.contains(known)) << known;
}

// The check itself, on a doctors' loader that drops a doctor whose fee adds up to nothing.
TEST_F(AllocationDiscountColumn, TheCheckFindsADoctorDroppedWithHisShare)
{
    saveSeniorAndReverseTheFeeAlone();
    const Currency owed = doctorsSideOwed();
    const char* procedure = "sp_BILLING_LoadProfessionalFees_Ver1";
    EXPECT_EQ(doctorsLeftOff(procedure, owed), "");
    const localserver::ProcedureFn saved = localserver::Registry::FindProcedure("Billing", procedure);
    localserver::Registry::AddProcedure(
        "Billing", procedure, [saved](localserver::ProcedureContext& context, const localserver::Arguments& args) {
            localserver::ProcedureResult result = saved(context, args);
            db::ResultSet& lines = result.results.first();
            const qsizetype amount = lines.columns.indexOf("Amount");
            lines.rows.removeIf(
                [amount](const QList<QVariant>& row) { return lang::CurrencyOrZero(row[amount].toString()).IsZero(); });
            return result;
        });
    const QString found = doctorsLeftOff(procedure, owed);
    localserver::Registry::AddProcedure("Billing", procedure, saved);
    EXPECT_TRUE(found.startsWith(QString(procedure) + " leaves the doctors ")) << found.toStdString();
}

} // namespace
