/*
 * Sums the transaction lines of a stay into debit, credit, fee and balance totals.
 * ComputeDebitCreditAndBalance copies the rows out of the shared search result set and closes it,
 * then SumLines runs each line through addLine into a local Totals and finally writes the members.
 * The amounts follow several rounding rules, so moving a line from one add function to another can
 * change the last digits. The constructor and destructor also act on the shared result set, not on
 * one owned by the object.
 */
#include "dataclasses/clsAccountStatus.h"

#include "core/ModCompany.h"
#include "core/ModTOLV.h"
#include "core/SharedRecordsets.h"
#include "dataclasses/Instances.h"
#include "dataclasses/clsSearchProcedures.h"
#include "platform/lang/Conversions.h"

using lang::Currency;

namespace {

// Rounds by way of the formatted text, so 12.346 becomes 12.35.
Currency round2(Currency value)
{
    return lang::CCur(lang::Format(value, QStringLiteral("##########0.00")));
}

// The amount through the program's two-decimal form ("0.00" for a missing one).
Currency twoDecimals(const QVariant& amount)
{
    return lang::CCur(QString::number(lang::Val(ModTOLV::FormatAmount(lang::ToText(amount), 1)), 'f', 2));
}

// The amount itself; a missing one counts as 0 like on the rounded lines.
Currency exact(const QVariant& amount)
{
    // The null test comes first so that CCur is not handed a null.
    return amount.isNull() ? Currency() : lang::CCur(amount);
}

// The working totals of one pass.
struct Totals {
    Currency creditWith, creditWithout, debitWith, debitWithout, feeDebit, feeCredit;
    Currency debitWithoutPaymentAndDeposit, creditWithoutPaymentAndDeposit;
    Currency creditWithoutFeesAndMedicare, debitWithoutFeesAndMedicare;
    Currency payment, deposit, medicare, mn, mp;
    // Set by the mere presence of an MN credit or MP debit, even one of amount 0. It selects the
    // deduction rule and the final rounding in SumLines.
    bool adjustment = false;
};

// R: the two-decimal amount, total re-rounded; V: the amount, total re-rounded; A: the two-decimal amount;
// X: the amount.
void addR(Currency& total, const QVariant& amount)
{
    // The four differ only in fractions of a cent. With a total of 0.004 and an amount of 0.004, R
    // gives 0.00, V gives 0.01, A gives 0.004 and X gives 0.008.
    total = round2(total + twoDecimals(amount));
}
void addV(Currency& total, const QVariant& amount)
{
    total = round2(total + exact(amount));
}
void addA(Currency& total, const QVariant& amount)
{
    total += twoDecimals(amount);
}
void addX(Currency& total, const QVariant& amount)
{
    total += exact(amount);
}

// The side chooses the group and the revenue code the totals within it; a line with any other side
// is skipped. SS, MN and MP lines return early because SumLines brings them in through the
// deduction, and adding them here as well would count them twice.
void addLine(Totals& t, const dataclasses::StatusLine& line)
{
    const QString side = ModCompany::UpperTrim(line.side);
    const QString code = ModCompany::UpperTrim(line.revenue);
    const QVariant& a = line.amount;
    if (side == QLatin1String("C")) {
        if (code == QLatin1String("SS")) {
            addR(t.medicare, a);
            return;
        }
        if (code == QLatin1String("MN")) {
            addR(t.mn, a);
            t.adjustment = true;
            return;
        }
        // Payments and deposits stay out of creditWithoutPaymentAndDeposit but still count as
        // credits below. A PY line of 100 raises payment, creditWith, creditWithout and
        // creditWithoutFeesAndMedicare by 100 each.
        if (code == QLatin1String("PY"))
            addR(t.payment, a);
        else if (code == QLatin1String("PP"))
            addR(t.deposit, a);
        else
            addR(t.creditWithoutPaymentAndDeposit, a);
        addR(t.creditWithoutFeesAndMedicare, a);
        addV(t.creditWith, a);
        addV(t.creditWithout, a);
    } else if (side == QLatin1String("D")) {
        if (code == QLatin1String("MP")) {
            addR(t.mp, a);
            t.adjustment = true;
            return;
        }
        addV(t.debitWith, a);
        addV(t.debitWithout, a);
        addR(t.debitWithoutPaymentAndDeposit, a);
        addR(t.debitWithoutFeesAndMedicare, a);
    } else if (side == QLatin1String("P")) {
        // Doctors' lines do not touch debitWithout or creditWithout, which is what separates the
        // two balances. MF goes to the Medicare total and so lowers both balances; every code
        // besides MD and MF counts as a fee credit.
        if (code == QLatin1String("MD")) {
            // Added unrounded, whereas a D line re-rounds the same total, so line order can
            // matter: 0.004 here and then a D line of 1.00 gives 1.00, the reverse order 1.004.
            addX(t.debitWith, a);
            addX(t.feeDebit, a);
            addA(t.debitWithoutPaymentAndDeposit, a);
        } else if (code == QLatin1String("MF")) {
            addR(t.medicare, a);
        } else {
            addX(t.creditWith, a);
            addX(t.feeCredit, a);
            addA(t.creditWithoutPaymentAndDeposit, a);
        }
    }
}

} // namespace

namespace dataclasses {

void SumLines(const QList<StatusLine>& lines, clsAccountStatus& s)
{
    Totals t;
    for (const StatusLine& line : lines)
        addLine(t, line);

    s.CreditWithMedicalFees = t.creditWith;
    s.CreditWithoutMedicalFees = t.creditWithout;
    s.DebitWithMedicalFees = t.debitWith;
    s.DebitWithoutMedicalFees = t.debitWithout;
    s.MedicalFeeDebit = t.feeDebit;
    s.MedicalFeeCredit = t.feeCredit;
    s.Payment = t.payment;
    s.Deposit = t.deposit;
    s.DebitWithoutPaymentAndDeposit = t.debitWithoutPaymentAndDeposit;
    s.CreditWithoutPaymentAndDeposit = t.creditWithoutPaymentAndDeposit;
    s.CreditWithoutMedicalFeesAndMedicare = t.creditWithoutFeesAndMedicare;
    s.DebitWithoutMedicalFeesAndMedicare = t.debitWithoutFeesAndMedicare;
    // No line feeds this total; it is reset to zero on each run.
    s.TotalCreditMemoAndDeposit = Currency();

    // The Medicare deduction: with an adjustment (MN credits or MP debits) the larger of the Medicare and
    // MN credits together and the MP debits, but the Medicare alone when the two are equal.
    Currency deduction = t.medicare;
    if (t.adjustment) {
        // With Medicare 100 and MN 50, an MP of 120 gives a deduction of 150, an MP of 200 gives
        // 200, and an MP of exactly 150 gives 100.
        const Currency credited = t.medicare + t.mn;
        deduction = credited > t.mp ? credited : credited == t.mp ? t.medicare : t.mp;
    }
    s.BalanceWithMedicalFees = t.debitWith - t.creditWith - deduction;
    s.BalanceWithoutMedicalFees = t.debitWithout - t.creditWithout - deduction;
    // The deduction is left out here and is taken off below only when there is an adjustment.
    s.BalanceWithoutMedicalFeesAndMedicare = t.debitWithoutFeesAndMedicare - t.creditWithoutFeesAndMedicare;
    s.MedicalFeeTotal = t.feeDebit - t.feeCredit;
    s.Medicare = t.medicare;
    if (t.adjustment) {
        s.BalanceWithMedicalFees = round2(s.BalanceWithMedicalFees);
        s.BalanceWithoutMedicalFees = round2(s.BalanceWithoutMedicalFees);
        s.BalanceWithoutMedicalFeesAndMedicare = round2(s.BalanceWithoutMedicalFeesAndMedicare - deduction);
        // Clears only the reported Medicare; the balances already hold the deduction. Medicare
        // 100, MN 50 and MP 120 leave 30, so 0 is reported, while an MP of 200 leaves -50 and the
        // 100 stays.
        if (round2(t.medicare - t.mp + t.mn) > Currency())
            s.Medicare = Currency();
    }
}

} // namespace dataclasses

clsAccountStatus::clsAccountStatus()
{
    shared::SearchRecordset().SetCursorLocation(db::CursorLocation::Client);
}

clsAccountStatus::~clsAccountStatus()
{
    shared::ReleaseSearchRecordset();
}

bool clsAccountStatus::ComputeDebitCreditAndBalance(const QString& AdmissionNumber)
{
    // Set again before each read, because the result set is shared and the constructor's setting
    // may have been changed since.
    shared::SearchRecordset().SetCursorLocation(db::CursorLocation::Client);
    shared::SharedRecordset& set = dataclasses::SearchProcedures().Transactions_Minimum_Data(AdmissionNumber);
    QList<dataclasses::StatusLine> lines;
    // A result set that did not open is treated like one without rows, and the method returns
    // false.
    if (set.IsOpen()) {
        lines.reserve(set.RecordCount());
        for (; !set.Eof(); set.MoveNext())
            lines.append({set.Fields(QStringLiteral("DrCr")).Text(), set.Fields(QStringLiteral("RevenueID")).Text(),
                          set.Fields(QStringLiteral("Amount")).Value()});
        // Closed before the summing starts, so an error in SumLines does not leave the shared
        // result set open.
        set.Close();
    }
    if (lines.isEmpty())
        return false;
    dataclasses::SumLines(lines, *this); // assigns only after the whole pass, so an error changes nothing
    return true;
}

bool clsAccountStatus::EstablishedConnection(const QString&, const QString&)
{
    return false;
}
