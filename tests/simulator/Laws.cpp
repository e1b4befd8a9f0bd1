#include "Hospital.h"

#include "app/Answers.h"
#include "core/ModTOLV.h"
#include "doctors/frmPerDoctorPerOR.h"
#include "platform/lang/Amounts.h"
#include "platform/receivable/LineMeaning.h"
#include "rentals/RentalRecords.h"

#include <cmath>

// The laws of the hospital's money, each read from the stored lines and from what the windows and prints show. A law
// answers what it saw broken, empty when it holds.
namespace simulator {

namespace {

QString Saw(const QString& reader, const Currency& read, const Currency& owed)
{
    return QString("%1 reads %2 where the lines owe %3").arg(reader, read.ToString(), owed.ToString());
}

// Every reader of the stay and of each of its accounts reads what the lines owe, and the accounts add up to the stay.
QStringList ReadersReadTheLines(Hospital& h)
{
    QStringList saw;
    const QStringList accounts = h.Accounts();
    for (const receivable::Side side : {receivable::Side::HospitalBill, receivable::Side::DoctorsFees}) {
        const QString of = side == receivable::Side::HospitalBill ? "hospital bill" : "doctors' fees";
        Currency accountsOwe;
        for (const QString& account : accounts)
            accountsOwe += h.AccountOwes(account, side);
        const Currency stayOwes = h.BillOwes(side);
        if (accountsOwe != stayOwes)
            saw << QString("the accounts' lines (%1) owe %2 of the %3 where the stay's bill lines owe %4")
                       .arg(accounts.join(", "), accountsOwe.ToString(), of, stayOwes.ToString());
        const char* procedure = side == receivable::Side::HospitalBill ? "sp_TOLV_ComputeCompleteHospitalBill"
                                                                       : "sp_TOLV_ComputeCompleteMedicalFee";
        const Currency computed = Currency::FromDouble(
            h.rowsOf(QString("Billing..%1 '%2'").arg(procedure, h.stay)).value(0).value(0).toDouble());
        if (computed != stayOwes)
            saw << Saw("the complete computation of the " + of, computed, stayOwes);
    }
    // The patient's visit, consolidated into the stay or not, owes on its receivable lines what its bill lines owe.
    if (h.Count("Patient_Data..tbOutPatient Where IDNum = 'P7771'") > 0) {
        const Currency visitLines =
            Currency::FromDouble(h.scalar("Select IsNull(Sum(" + receivable::OwedSql("") +
                                          "), 0) From Billing..tbBillOPDailyOut Where IDNum = 'P7771'")
                                     .toDouble());
        const Currency visitReceivable = Currency::FromDouble(
            h.scalar("Select IsNull(Sum(Amount), 0) From Billing..tbTolvLedger Where IDNum = 'P7771'").toDouble());
        if (visitReceivable != visitLines)
            saw << QString("the visit P7771's receivable lines owe %1 where its bill lines owe %2")
                       .arg(visitReceivable.ToString(), visitLines.ToString());
    }
    const Currency owes = h.BillOwes();
    if (const Currency ledger = h.LedgerTotal(); ledger != owes)
        saw << Saw("the ledger window's total bill", ledger, owes);
    for (const QString& account : accounts) {
        const Currency accountOwes = h.AccountOwes(account);
        if (const Currency aged = h.aged(true, account); aged != accountOwes)
            saw << Saw("the aging with fees of " + account, aged, accountOwes);
        const Currency bill = h.AccountOwes(account, receivable::Side::HospitalBill);
        if (const Currency aged = h.aged(false, account); aged != bill)
            saw << Saw("the aging of the hospital bill of " + account, aged, bill);
        if (const Currency listed = h.OpenItems(account); listed != accountOwes)
            saw << Saw("the open items of " + account, listed, accountOwes);
        // A stay shared among accounts prints the statement of each account that owes of it or holds a credit from
        // the main window; one whose lines of the stay come to nothing (the account a stay was moved away from after
        // it paid) is offered none, as the ledger shows it no row.
        if (h.Shared() && !accountOwes.IsZero())
            if (const Currency stated = h.statementOf(account, 10); stated != accountOwes)
                saw << Saw("the multiple company statement of " + account, stated, accountOwes);
        // The subsidiary ledger of unpaid accounts lists what an account owes, nothing of a credit.
        const Currency unpaid = accountOwes > Currency() ? accountOwes : Currency();
        if (const Currency listed = h.SubsidiaryLedger(account); listed != unpaid)
            saw << Saw("the subsidiary ledger of " + account, listed, unpaid);
    }
    return saw;
}

// The employer's receipt: what it collected is what it paid out on stays, what it still holds and what was refunded
// of it; a cancelled receipt pays nothing; none holds less than nothing.
QStringList AReceiptPaysWhatItCollected(Hospital& h)
{
    QStringList saw;
    const Currency paidOut =
        Currency() - Currency::FromDouble(h.scalar("Select IsNull(Sum(" + receivable::OwedSql("") +
                                                   "), 0) From Billing..tbBillDailyBill Where RefNum = 'LS7771'")
                                              .toDouble());
    const Currency left = h.ReceiptLeft();
    if (paidOut + left != h.ReceiptCollected())
        saw << QString("LS7771 collected %1 but paid out %2 on stays and holds %3")
                   .arg(h.ReceiptCollected().ToString(), paidOut.ToString(), left.ToString());
    if (left < Currency())
        saw << "LS7771 holds " + left.ToString();
    if (h.ReceiptCancelled() && !paidOut.IsZero())
        saw << "the cancelled LS7771 pays " + paidOut.ToString() + " on stays";
    return saw;
}

// What the standing invoices billed of an account and what the next transmittal offers come to what the account owes
// net of its payments since: the transmittal offers what is owed beyond the invoices (a credit beyond them it may
// leave unlisted).
QStringList InvoicesAndTheNextTransmittalBillWhatIsOwed(Hospital& h)
{
    QStringList saw;
    for (const QString& account : h.Accounts()) {
        const Currency invoiced = Currency::FromDouble(
            h.scalar("Select IsNull(Sum(L.Amount), 0) From Billing..tbTolvLedger L Join Billing..tbTolvInvoiceMaster I "
                     "On I.InvoiceNum = L.InvoiceNum Where L.IDNum = '" +
                     h.stay + "' And L.AccountNum = '" + account + "' And IsNull(I.Status, '') <> 'C'")
                .toDouble());
        // A stay billed to the account (a line of it on a standing invoice) is offered again only once its ledger
        // opens it for late charges.
        const bool billed =
            h.Count("Billing..tbTolvLedger L Join Billing..tbTolvInvoiceMaster I On I.InvoiceNum = "
                    "L.InvoiceNum Where L.IDNum = '" +
                    h.stay + "' And L.AccountNum = '" + account + "' And IsNull(I.Status, '') <> 'C'") > 0;
        if (billed && !h.OpenForLateCharges() && !h.billedStaysOfferedAgain)
            continue;
        const Currency offered = h.TransmittalOffer(account);
        const Currency owes = h.AccountOwes(account);
        // A transmittal offers what is owed beyond the standing invoices; a credit beyond them it may leave unlisted.
        const Currency beyond = owes - invoiced;
        if (offered != beyond && !(offered.IsZero() && beyond < Currency()))
            saw << QString("%1's standing invoices bill %2 and the next transmittal offers %3 where its lines owe %4")
                       .arg(account, invoiced.ToString(), offered.ToString(), owes.ToString());
    }
    return saw;
}

// An issued document's reprint prints what its first print did, whatever the stay did since.
QStringList AReprintIsWhatWasIssued(Hospital& h)
{
    QStringList saw;
    const QStringList standing = h.StandingInvoices();
    for (auto issued = h.issued.cbegin(); issued != h.issued.cend(); ++issued) {
        if (!standing.contains(issued.key()))
            continue;
        const QString again = h.Reprint(issued.key());
        if (again != issued.value()) {
            qsizetype at = 0;
            while (at < again.size() && at < issued.value().size() && again[at] == issued.value()[at])
                ++at;
            saw << QString("the reprint of invoice %1 differs from its first print at character %2: \"%3\" where it "
                           "printed \"%4\"")
                       .arg(issued.key())
                       .arg(at)
                       .arg(again.mid(std::max<qsizetype>(0, at - 40), 120),
                            issued.value().mid(std::max<qsizetype>(0, at - 40), 120));
        }
    }
    // The stay's promissory note, drawn up for what the stay owed then, shows the figures it was signed for.
    if (h.note) {
        if (h.note->shown != h.note->owed)
            saw << QString("the promissory note was drawn up for %1 of the bill and %2 of the fees where the stay owed "
                           "%3 and %4")
                       .arg(h.note->shown.first.ToString(), h.note->shown.second.ToString(),
                            h.note->owed.first.ToString(), h.note->owed.second.ToString());
        const std::pair<Currency, Currency> again = h.NoteReads();
        if (again != h.note->shown)
            saw << QString("the promissory note opened again shows %1 of the bill and %2 of the fees where it was "
                           "signed for %3 and %4")
                       .arg(again.first.ToString(), again.second.ToString(), h.note->shown.first.ToString(),
                            h.note->shown.second.ToString());
    }
    return saw;
}

// A print of a closed period prints what it printed when the run began: November's prints, whatever December did.
QStringList AClosedPeriodPrintsWhatItPrinted(Hospital& h)
{
    QStringList saw;
    if (h.closedPeriod.isEmpty())
        return saw;
    const QMap<QString, QString> now = h.ClosedPeriodPrints();
    for (auto print = h.closedPeriod.cbegin(); print != h.closedPeriod.cend(); ++print)
        if (print.value().trimmed().isEmpty())
            saw << print.key() + " of November printed nothing";
        else if (now.value(print.key()) != print.value())
            saw << QString("%1 of November differs from its first print: %2")
                       .arg(print.key(), QString::fromStdString(
                                             arreports_tests::FirstDifference(print.value(), now.value(print.key()))));
    return saw;
}

// A discount stands once and is taken back once: each discount's lines (the hospital's and the doctors' share, under
// one reference) come to the discount or to nothing, and no more than one of the stay's discounts stands at a time.
QStringList ADiscountStandsOnceAndIsTakenBackOnce(Hospital& h)
{
    QStringList saw;
    int standing = 0;
    for (const QList<QVariant>& row :
         h.rowsOf("Select RevenueID, RefNum, Sum(Amount), count(*), max(Amount) From Billing..tbBillDailyBill Where "
                  "IDNum = '" +
                  h.stay + "' And RevenueID In ('CF', 'FD') Group By RevenueID, RefNum")) {
        const Currency sum = Currency::FromDouble(row.value(2).toDouble());
        const Currency first = Currency::FromDouble(row.value(4).toDouble());
        if (!sum.IsZero() && sum != first)
            saw << QString("the %1 discount %2 stands at %3 over %4 lines where it was %5")
                       .arg(row.value(0).toString(), row.value(1).toString(), sum.ToString(), row.value(3).toString(),
                            first.ToString());
        if (row.value(0).toString() == "CF" && !sum.IsZero())
            ++standing;
    }
    if (standing > 1)
        saw << QString("%1 discounts of the stay stand at once").arg(standing);
    return saw;
}

// A part of a fee at a rate in per cent, to the cent, as the fee's own lines of a print must show it: whichever way a
// half cent went, the part is within half a cent of the fee at its rate.
bool AtItsRate(const Currency& part, const Currency& fee, double rate)
{
    return std::abs(static_cast<double>(part.Raw()) - static_cast<double>(fee.Raw()) * rate / 100.0) <=
           static_cast<double>(Currency::FromRaw(1).Raw()) * 50;
}

// A doctor's fee is what was disbursed of it and what is outstanding, and each fee a print lists is its tax, its
// charge and its net to the cent. The in-patients' fee lines of the period as the disbursement window's prints show
// them: the posted transactions list every line a posting took, at the amount the line collected; the details of
// the cash fees and of the card list every line, posted or not; on each line the tax is the fee at the doctor's rate,
// the card's charge the fee at the card's, and fee less tax and charge the net.
QStringList ADoctorsFeeIsDisbursedAndOutstanding(Hospital& h)
{
    QStringList saw;
    const QString period = "Billing..tbBillDoctorsFee Where PatientClass = 'I' And TransDate >= '2026-12-01' And "
                           "TransDate < '2026-12-11'";
    const auto stored = [&h, &period](const QString& which) {
        return Currency::FromDouble(h.scalar("Select IsNull(Sum(Amount), 0) From " + period + which).toDouble());
    };
    QStringList posted, details;
    // The prints are viewed, not exported.
    app_tests::Answers answers;
    answers.no << "Do you wish to export the report?";
    const QString client = ModTOLV::ClientCode;
    ModTOLV::ClientCode = "KRV";
    posted = h.Disbursement("mnuPosted", [](frmPerDoctorPerOR& w) {
        w.optInPatient->click();
        w.optDetailed->click();
        w.cmdView->click();
    });
    details = h.Disbursement("mnuDetails", [](frmPerDoctorPerOR& w) {
        w.optInPatient->click();
        w.cmdView->click();
    });
    details += h.Disbursement("mnuDetails", [](frmPerDoctorPerOR& w) {
        w.cmdGenerate->click();
        w.cmdViewCard->click();
    });
    ModTOLV::ClientCode = client;
    const auto fee = [](const QString& line, int fromEnd) {
        const QStringList cells = line.split(u'|');
        return cells.value(cells.size() - fromEnd);
    };
    Currency disbursed;
    for (const QString& line : posted)
        disbursed += lang::CurrencyOrZero(fee(line, 5));
    const Currency taken = stored(" And IsNull(DisbDocNumber, '') <> ''");
    const Currency outstanding = stored(" And IsNull(DisbDocNumber, '') = ''");
    if (disbursed != taken || disbursed + outstanding != stored(""))
        saw << QString("the period's fees come to %1 where the posted transactions print %2 disbursed and %3 is "
                       "outstanding (the postings took %4)")
                   .arg(stored("").ToString(), disbursed.ToString(), outstanding.ToString(), taken.ToString());
    Currency listed;
    for (const QString& line : details)
        listed += lang::CurrencyOrZero(fee(line, 5));
    if (listed != stored(" And PaymentType In ('CC', 'CD')"))
        saw << QString("the details of the cash and card fees list %1 where the period's lines collected %2")
                   .arg(listed.ToString(), stored(" And PaymentType In ('CC', 'CD')").ToString());
    for (const QString& line : posted + details) {
        const Currency amount = lang::CurrencyOrZero(fee(line, 5));
        const Currency tax = lang::CurrencyOrZero(fee(line, 3));
        const Currency net = lang::CurrencyOrZero(fee(line, 1));
        const Currency charge = amount - tax - net;
        if (!AtItsRate(tax, amount, lang::NumberOrZero(fee(line, 4))) ||
            !AtItsRate(charge, amount, lang::NumberOrZero(fee(line, 2))))
            saw << QString("a fee of %1 prints %2 of tax at %3%, %4 of charge at %5% and %6 net: \"%7\"")
                       .arg(amount.ToString(), tax.ToString(), fee(line, 4), charge.ToString(), fee(line, 2),
                            net.ToString(), line);
    }
    return saw;
}

// Two workstations' steps interleaved leave what the same steps one at a time leave, in one order or the other: the
// interleaving step sets them side by side as it is taken.
QStringList InterleavedStepsLeaveWhatOneOrderLeaves(Hospital& h)
{
    return h.interleaving.isEmpty() ? QStringList() : QStringList{h.interleaving};
}

// A tenant's receipt pays out on assessments what it collected less what it still holds, and an assessment is what
// its receipts paid of it and what it still owes: none of either less than nothing. As the payments window reckons
// them (the program's remaining amounts) and as the allocations stored add up.
QStringList ARentalReceiptPaysWhatItCollected(Hospital& h)
{
    QStringList saw;
    for (const char* receipt : {"RR000102", "RR000103", "RR000104"}) {
        const Currency collected = Currency::FromDouble(
            // What the receipt collected of rent: its lines of the rental revenues.
            h.scalar(QString("Select IsNull(Sum(Z.Amount), 0) From Billing..tbCashORMaster Z Join "
                             "Build_File..tbCoRevenueCode Y On Y.RevenueID = Z.RevenueID Where Z.RefNum = '%1' And "
                             "Y.RentalActive = 'Y'")
                         .arg(receipt))
                .toDouble());
        const Currency allocated = Currency::FromDouble(
            h.scalar(QString("Select IsNull(Sum(Amount), 0) From Billing..tbRentalLumpSum Where ORNumber = '%1'")
                         .arg(receipt))
                .toDouble());
        const Currency left = rentals::GetReceiptRemaining(receipt);
        if (left < Currency() || allocated + left != collected)
            saw << QString("%1 collected %2 and paid out %3 on assessments but holds %4")
                       .arg(receipt, collected.ToString(), allocated.ToString(), left.ToString());
    }
    for (const QList<QVariant>& row : h.rowsOf("Select Distinct RefNum From Billing..tbCashAssessment"))
        if (const Currency owed = rentals::GetAssessmentRemaining(row.value(0).toString()); owed < Currency())
            saw << QString("assessment %1 owes %2").arg(row.value(0).toString(), owed.ToString());
    return saw;
}

// A consolidation moves what the visit owes onto the stay, and its undo moves it back: the two owe together what they
// owed before either (the steps set them side by side as they are taken).
QStringList AConsolidationMovesWhatTheVisitOwes(Hospital& h)
{
    return h.consolidation.isEmpty() ? QStringList() : QStringList{h.consolidation};
}

// The period's end records what each closed stay owes and purges nothing a stay still owes (the tasks set what they
// left beside what the stay owes as they are taken).
QStringList ThePeriodsEndKeepsWhatIsOwed(Hospital& h)
{
    return h.periodEnd.isEmpty() ? QStringList() : QStringList{h.periodEnd};
}

} // namespace

const std::vector<Law>& Laws()
{
    static const std::vector<Law> laws = {
        {"every reader of an account reads what its lines owe", ReadersReadTheLines},
        {"a receipt pays out what it collected", AReceiptPaysWhatItCollected},
        {"standing invoices and the next transmittal bill what is owed", InvoicesAndTheNextTransmittalBillWhatIsOwed},
        {"a reprint is what was issued", AReprintIsWhatWasIssued},
        {"a print of a closed period is what it printed", AClosedPeriodPrintsWhatItPrinted},
        {"a discount stands once and is taken back once", ADiscountStandsOnceAndIsTakenBackOnce},
        {"a doctor's fee is disbursed and outstanding, its tax, charge and net", ADoctorsFeeIsDisbursedAndOutstanding},
        {"a tenant's receipt pays out what it collected", ARentalReceiptPaysWhatItCollected},
        {"a consolidation moves what the visit owes to the stay and back", AConsolidationMovesWhatTheVisitOwes},
        {"the period's end records what is owed and purges nothing owed", ThePeriodsEndKeepsWhatIsOwed},
        {"two workstations' interleaved steps leave what one order of them leaves",
         InterleavedStepsLeaveWhatOneOrderLeaves},
    };
    return laws;
}

} // namespace simulator
