#include "Hospital.h"

#include "app/Answers.h"
#include "core/ModTOLV.h"
#include "doctors/frmPerDoctorPerOR.h"
#include "platform/fees/DoctorsFees.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Clock.h"
#include "platform/receivable/LineMeaning.h"
#include "rentals/RentalRecords.h"

#include <cmath>
#include <map>

// The laws of the hospital's money, each read from the stored lines and from what the windows and prints show. A law
// answers what it saw broken, empty when it holds.
namespace simulator {

namespace {

// The day of a date read from the database, as a date or as its text.
QDate DayOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        return value.toDate();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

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
    // The stay's promissory note, saved for what the stay owed then, reprints the figures it was signed for.
    if (h.note) {
        if (h.note->shown != h.note->owed)
            saw << QString("the promissory note was drawn up for %1 of the bill and %2 of the fees where the stay owed "
                           "%3 and %4")
                       .arg(h.note->shown.first.ToString(), h.note->shown.second.ToString(),
                            h.note->owed.first.ToString(), h.note->owed.second.ToString());
        const std::pair<Currency, Currency> again = h.NoteReads();
        if (again != h.note->shown)
            saw << QString("the promissory note reprinted shows %1 of the bill and %2 of the fees where it was "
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

// A discount gives what its details grant: the doctors' shares of its details (their revenue MD) go to the fees on its
// FD lines, and the rest to the bill on its credit; a hospital whose credit keeps the doctors' shares too (client
// TRUO) credits the whole. Each part, while it stands (a take-back may take one and leave the other), is what the
// details the discount window saved grant it, read apart from the lines it posted.
QStringList ADiscountGivesWhatItsDetailsGrant(Hospital& h)
{
    QStringList saw;
    const bool creditKeepsShares = ModTOLV::ClientCode == "TRUO";
    for (const QList<QVariant>& row :
         h.rowsOf("Select d.ControlNum, Sum(d.Amount), Sum(Case When d.ItemRevenueID = 'MD' Then d.Amount Else 0 End), "
                  "(Select IsNull(Sum(b.Amount), 0) From Billing..tbBillDailyBill b Where b.IDNum = d.IDNum And "
                  "b.RefNum = d.ControlNum And b.RevenueID = 'CF'), (Select IsNull(Sum(b.Amount), 0) From "
                  "Billing..tbBillDailyBill b Where b.IDNum = d.IDNum And b.RefNum = d.ControlNum And b.RevenueID = "
                  "'FD') From Billing..tbBillingDiscountDetails d Where d.IDNum = '" +
                  h.stay + "' And d.RevenueID = 'CF' Group By d.IDNum, d.ControlNum")) {
        const auto amount = [&row](int column) { return Currency::FromDouble(row.value(column).toDouble()); };
        const Currency granted = amount(1), shares = amount(2), credited = amount(3), toFees = amount(4);
        const Currency credit = creditKeepsShares ? granted : granted - shares;
        if ((!credited.IsZero() && credited != credit) || (!toFees.IsZero() && toFees != shares))
            saw << QString("the discount %1 grants %2 of which %3 the doctors' shares, and credits %4 to the bill "
                           "where it should %5, and %6 to the fees")
                       .arg(row.value(0).toString(), granted.ToString(), shares.ToString(), credited.ToString(),
                            credit.ToString(), toFees.ToString());
    }
    return saw;
}

// A doctor's fee is what was disbursed of it and what is outstanding, and each fee a print lists is its tax, its
// charge and its net to the cent. The in-patients' fee lines of the period as the disbursement window's prints show
// them: the posted transactions list every line a posting took, at the amount the line collected; the details of
// the cash fees and of the card list every line, posted or not; on each line the tax is the fee at the doctor's rate,
// the card's charge the fee at the card's, and fee less tax and charge the net.
QStringList ADoctorsFeeIsDisbursedAndOutstanding(Hospital& h)
{
    QStringList saw;
    const QString period =
        QString("Billing..tbBillDoctorsFee Where PatientClass = 'I' And TransDate >= '%1' And TransDate < '%2'")
            .arg(Hospital::MonthStart().toString(Qt::ISODate), Hospital::Today().addDays(1).toString(Qt::ISODate));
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
        // The tax and the charge to the cent by the program's one rule of a fee's part at a rate.
        if (tax != fees::Tax(amount, lang::NumberOrZero(fee(line, 4))) ||
            charge != fees::Charge(amount, lang::NumberOrZero(fee(line, 2))))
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

// An assessment owes its lines that stand (not revoked) less what its receipts paid of it, never less than nothing: as
// its stored lines add up, and as the payments window shows its balance. An assessment whose lines and allocations
// stand as they stood when it last held holds as it held.
QStringList AnAssessmentOwesItsLinesLessItsPayments(Hospital& h)
{
    QStringList saw;
    const QMap<QString, QString> standing = h.RentalsStanding();
    for (auto assessment = standing.cbegin(); assessment != standing.cend(); ++assessment) {
        if (h.rentalsHeldAt.value(assessment.key()) == assessment.value())
            continue;
        const Currency owes = h.AssessmentOwes(assessment.key());
        QStringList its;
        if (owes < Currency())
            its << QString("assessment %1's lines that stand owe %2 less than what its receipts paid")
                       .arg(assessment.key(), (Currency() - owes).ToString());
        if (const Currency shown = h.AssessmentBalanceShown(assessment.key()); shown != owes)
            its << QString("the rentals' payments window shows a balance of %1 of assessment %2 where its lines that "
                           "stand owe %3 beyond its payments")
                       .arg(shown.ToString(), assessment.key(), owes.ToString());
        if (its.isEmpty())
            h.rentalsHeldAt[assessment.key()] = assessment.value();
        saw << its;
    }
    return saw;
}

// A move of the stay to another account gives the new account what the old one owed beyond what it paid (the step
// sets the accounts after it beside what they owed before, as it is taken).
QStringList AnAccountMoveGivesWhatWasOwed(Hospital& h)
{
    return h.accountMove.isEmpty() ? QStringList() : QStringList{h.accountMove};
}

// An aging ages each stay of each account from its first line to the aging's last day, whatever day it is printed:
// the age the aging tells, and the bucket it puts the balance in, are those days. Read as of the end of the last
// period closed and of the period running (before and after today), so that a day counted to any other day moves the
// age; the stay's first line under its account, as of a day not past, is its first line the ledger holds.
QStringList AnAgingAgesToItsLastDay(Hospital& h)
{
    QStringList saw;
    int more = 0;
    const auto see = [&saw, &more](const QString& what) {
        if (saw.size() < 6)
            saw << what;
        else
            ++more;
    };
    const QDate start = Hospital::MonthStart();
    for (const QDate& end : {start.addDays(-1), start.addDays(start.daysInMonth() - 1)}) {
        for (const QList<QVariant>& row :
             h.rowsOf(QString("Billing..sp_TOLV_RepAgingReport '01/01/2026', '%1', '', '', '0', '1', '1'")
                          .arg(end.toString("MM/dd/yyyy")))) {
            const QString account = row.value(0).toString(), stay = row.value(1).toString();
            const QDate first = DayOf(row.value(4));
            const Currency balance = Hospital::money(row.value(5));
            const QString what = QString("the aging as of %1 of %2's stay %3 (first line %4)")
                                     .arg(end.toString(Qt::ISODate), account, stay, first.toString(Qt::ISODate));
            if (stay == h.stay && end >= Hospital::Today()) {
                const QDate held =
                    DayOf(h.scalar(QString("Select Min(TransDate) From Billing..tbTolvLedger Where IDNum = '%1' And "
                                           "AccountNum = '%2' And TransDate < '%3'")
                                       .arg(stay, account, end.addDays(1).toString(Qt::ISODate))));
                if (held != first)
                    see(QString("%1 ages it from %2 where its first line under the account is of %3")
                            .arg(what, first.toString(Qt::ISODate), held.toString(Qt::ISODate)));
            }
            const qint64 days = first.daysTo(end);
            if (row.value(6).toLongLong() != days)
                see(QString("%1 tells an age of %2 days where it is %3").arg(what, row.value(6).toString()).arg(days));
            const int bucket = days <= 30 ? 0 : days <= 60 ? 1 : days <= 90 ? 2 : days <= 120 ? 3 : 4;
            static const char* const kBuckets[] = {"current", "31-60", "61-90", "91-120", "over 120"};
            for (int i = 0; i < 5; ++i) {
                const Currency in = Hospital::money(row.value(7 + i));
                if (in != (i == bucket ? balance : Currency()))
                    see(QString("%1 puts %2 of its %3 in the %4 days where it is %5 days old")
                            .arg(what, in.ToString(), balance.ToString(), kBuckets[i])
                            .arg(days));
            }
        }
    }
    if (more > 0)
        saw << QString("and %1 more").arg(more);
    return saw;
}

// A consolidation moves what the visit owes onto the stay, and its undo moves it back: the two owe together what they
// owed before either (the steps set them side by side as they are taken).
QStringList AConsolidationMovesWhatTheVisitOwes(Hospital& h)
{
    return h.consolidation.isEmpty() ? QStringList() : QStringList{h.consolidation};
}

// An adjustment of an allocation takes back what the clerk typed, and the receipt holds it again (the step sets what
// it took back beside what was typed as it is taken).
QStringList AnAdjustmentTakesBackWhatItSays(Hospital& h)
{
    return h.adjustment.isEmpty() ? QStringList() : QStringList{h.adjustment};
}

// The period's end records what each closed stay owes and purges nothing a stay still owes (the tasks set what they
// left beside what the stay owes as they are taken).
QStringList ThePeriodsEndKeepsWhatIsOwed(Hospital& h)
{
    return h.periodEnd.isEmpty() ? QStringList() : QStringList{h.periodEnd};
}

// A refund voucher pays out exactly what it takes off the stay's credit: its refund line takes what it paid the
// recipient and the tax it withheld (the voucher's row keeps the refund net of the tax, and the tax); a voucher that
// moves the excess to a doctor's fee (C, D) gives the fee no more than it took, its tax line the tax it withheld; the
// tax is the amount's part at the doctor's rate by the program's one rule of a fee's tax. A voucher that moves a
// doctor's excess to the hospital bill (I) or takes a fee payment back (J) pays nothing out of the stay.
QStringList ARefundVoucherPaysOutWhatItTakesOffTheCredit(Hospital& h)
{
    QStringList saw;
    for (const QList<QVariant>& voucher :
         h.rowsOf("Select VoucherNum, RefundType, RefundAmount, IsNull(WithholdingTax, 0), IsNull(DoctorCode, '') "
                  "From Billing..tbBillRefundVoucher Where IDNum = '" +
                  h.stay + "' Order By VoucherNum")) {
        const QString number = voucher.value(0).toString();
        const QString type = voucher.value(1).toString().trimmed().toUpper();
        const Currency refund = Hospital::money(voucher.value(2));
        const Currency tax = Hospital::money(voucher.value(3));
        if (type == "I" || type == "J")
            continue;
        // What the voucher's lines did to each side of what the stay owes, and its tax line.
        Currency bill, fees, taxLine;
        for (const QList<QVariant>& line :
             h.rowsOf(QString("Select %1, %2, RevenueID, Amount From Billing..tbBillDailyBill Where IDNum = '%3' And "
                              "RefNum = '%4'")
                          .arg(receivable::DoctorsSideSql(""), receivable::OwedSql(""), h.stay, number))) {
            (line.value(0).toInt() == 1 ? fees : bill) += Hospital::money(line.value(1));
            if (line.value(2).toString() == "WD")
                taxLine += Hospital::money(line.value(3));
        }
        const QString what =
            QString("refund voucher %1 (%2) of %3 and %4 of tax").arg(number, type, refund.ToString(), tax.ToString());
        if (bill != refund + tax)
            saw << QString("%1 took %2 off the hospital bill's credit where it paid out %3")
                       .arg(what, bill.ToString(), (refund + tax).ToString());
        if (type == "C" || type == "D") {
            if (Currency() - fees > bill || fees > Currency())
                saw << QString("%1 paid %2 on the doctor's fee out of the %3 it took")
                           .arg(what, (Currency() - fees).ToString(), bill.ToString());
            if (taxLine != tax)
                saw << QString("%1 posts a tax line of %2").arg(what, taxLine.ToString());
        } else if (!fees.IsZero()) {
            saw << QString("%1 moved %2 on the doctors' fees").arg(what, fees.ToString());
        }
        if (tax > Currency()) {
            const double rate =
                100.0 * h.scalar("Select IsNull(Max(WithHoldTax), 0) From Billing..tbTolvDoctorWithHolding Where "
                                 "DoctorID = '" +
                                 voucher.value(4).toString() + "'")
                            .toDouble();
            if (tax != fees::Tax(refund + tax, rate))
                saw << QString("%1 withheld where the doctor's rate of %2% of %3 is %4")
                           .arg(what)
                           .arg(rate)
                           .arg((refund + tax).ToString(), fees::Tax(refund + tax, rate).ToString());
        }
    }
    return saw;
}

// No account of the stay owes less than nothing beyond what it paid: on each side of the bill, what an account was
// charged, refunded and given by the partition and the moves (every line but what it paid, had deducted, was paid from
// a doctor's excess or had paid at the visit consolidated into the stay) is never less than nothing. A partition whose
// shares exceed what the account giving them holds must be refused. What a visit paid beyond its charges is its own
// account's wherever the consolidation's line went since: a move of the stay takes the line to the new account and
// gives the visit's account its credit back by a line of the move, which is then what that account paid.
QStringList NoAccountOwesLessThanNothingBeyondWhatItPaid(Hospital& h)
{
    QStringList saw;
    const QString side = "CASE WHEN Kind In " + receivable::DoctorsSideKinds() + " THEN 1 ELSE 0 END";
    // A refund line below nothing is a doctor's excess paid to the hospital bill, and a line of the consolidation below
    // nothing what the visit had paid beyond its charges: both were paid.
    const QString charged = QString("Kind Not In ('PAYMENT', 'FEEPAYMENT', 'DEDUCTION', 'FEEDEDUCTION', 'MEDICARE') "
                                    "And Not (IsNull(RevenueID, '') In ('RV', '%1') And Amount < 0)")
                                .arg(receivable::ConsolidationCode());
    for (const QList<QVariant>& row :
         h.rowsOf(QString("Select AccountNum, %1, Sum(Amount) From Billing..tbTolvLedger Where IDNum = '%2' And %3 "
                          "Group By AccountNum, %1")
                      .arg(side, h.stay, charged))) {
        // The credits of the visits of the account consolidated into the stay whose lines stand under another.
        const Currency carried = Hospital::money(h.scalar(
            QString(
                "Select IsNull(Sum(L.Amount), 0) From Billing..tbTolvLedger L Join Patient_Data..tbOutPatient V On "
                "V.IDNum = L.RefNum Where L.IDNum = '%1' And L.RevenueID = '%2' And L.Amount < 0 And V.AccountNum = "
                "'%3' And L.AccountNum <> V.AccountNum And %4 = %5")
                .arg(h.stay, receivable::ConsolidationCode(), row.value(0).toString(),
                     QString(side).replace("Kind", "L.Kind"), row.value(1).toString())));
        if (const Currency sum = Hospital::money(row.value(2)) - carried; sum < Currency()) {
            QStringList lines;
            for (const QList<QVariant>& line :
                 h.rowsOf(QString("Select Kind, IsNull(RevenueID, ''), Sum(Amount) From Billing..tbTolvLedger Where "
                                  "IDNum = '%1' And AccountNum = '%2' And %3 = %4 Group By Kind, IsNull(RevenueID, '')")
                              .arg(h.stay, row.value(0).toString(), side, row.value(1).toString())))
                lines << QString("%1 %2 %3")
                             .arg(line.value(0).toString(), line.value(1).toString(),
                                  Hospital::money(line.value(2)).ToString());
            saw << QString("%1 was charged and given %2 of the %3, less than nothing (its lines: %4; %5)")
                       .arg(row.value(0).toString(), sum.ToString(),
                            row.value(1).toInt() == 1 ? "doctors' fees" : "hospital bill", lines.join(", "),
                            h.Standing());
        }
    }
    return saw;
}

// The doctors' reports of what was paid them and what is still owed at a period's end (the layouts that ask whether a
// fee was disbursed by the period's last day) print, doctor by doctor, what the stored fee lines of the period hold:
// still owed, a line no posting took by the end of the period's last day, today, on which the postings are made;
// paid, a line a posting holds. The period is the 1st to today, its last day's lines and postings within it.
QStringList TheDoctorsReportsPrintWhatTheFeeLinesHold(Hospital& h)
{
    QStringList saw;
    const QDate today = lang::Now().date();
    const QString start = QDate(today.year(), today.month(), 1).toString("MM/dd/yyyy");
    const QString end = today.toString("MM/dd/yyyy");
    const QString period =
        QString("Billing..tbBillDoctorsFee Where TransDate >= '%1' And TransDate < '%2'")
            .arg(QDate(today.year(), today.month(), 1).toString(Qt::ISODate), today.addDays(1).toString(Qt::ISODate));
    for (const QList<QVariant>& doctor :
         h.rowsOf("Select Distinct f.DoctorID, 'DR. ' + d.LastName + ', ' + d.FirstName From Billing..tbBillDoctorsFee "
                  "f Join Build_File..tbCoDoctor d On d.DoctorID = f.DoctorID Where f.TransDate >= '" +
                  QDate(today.year(), today.month(), 1).toString(Qt::ISODate) + "' And f.TransDate < '" +
                  today.addDays(1).toString(Qt::ISODate) + "' Order By f.DoctorID")) {
        const QString id = doctor.value(0).toString();
        const QString name = doctor.value(1).toString();
        const auto stored = [&](const QString& which) {
            return Hospital::money(
                h.scalar("Select IsNull(Sum(Amount), 0) From " + period + " And DoctorID = '" + id + "'" + which));
        };
        const Currency owed = stored(" And IsNull(DisbDocNumber, '') = ''");
        const Currency paid = stored(" And IsNull(DisbDocNumber, '') <> ''");
        const auto sum = [](const QList<QList<Currency>>& lines, int fromEnd) {
            Currency total;
            for (const QList<Currency>& line : lines)
                total += line.value(line.size() - fromEnd);
            return total;
        };
        const struct {
            const char* print;
            QVariantList values;
            int amountFromEnd;
            Currency holds;
        } prints[] = {
            {"\\DoctorsPayment.rpt", {"", start, end, "1", "", ""}, 3, paid},
            {"\\DoctorsPayment.rpt", {"", start, end, "2", "", ""}, 3, owed},
            {"\\DoctorsPaymentSummary.rpt", {"", start, end, "2", "", ""}, 3, owed},
            {"\\DoctorsPaymentDetail.rpt", {"", start, end, "2", "", ""}, 5, owed},
            {"\\DoctorsReport_WBalances.rpt", {"", start, end, "ST. JUDE", "Rizal Ave."}, 3, owed},
            {"\\DoctorsReportDetailed_WBalances.rpt", {"", start, end, "ST. JUDE", "Rizal Ave."}, 5, owed},
        };
        for (const auto& print : prints) {
            const Currency printed =
                sum(Hospital::printed(print.print, print.values, report::LineKind::Detail, name), print.amountFromEnd);
            if (printed != print.holds)
                saw << QString("%1 (%2) of %3 to %4 prints %5 for %6 where the fee lines hold %7")
                           .arg(QString(print.print).mid(1), print.values.value(3).toString(), start, end,
                                printed.ToString(), name, print.holds.ToString());
        }
    }
    return saw;
}

// A law read again only when what it reads (the doctors' fees, the receivable lines, the stay's records) changed since
// it last held: on the same figures it reads the same.
std::function<QStringList(Hospital&)> UnlessItStandsAsItHeld(const QString& name, QString (Hospital::*standing)(),
                                                             QStringList (*check)(Hospital&))
{
    return [name, standing, check](Hospital& h) {
        // Read once for every law that reads it after the step.
        const QString now = h.StandingNow(standing);
        if (h.feesHeldAt.value(name) == now)
            return QStringList();
        QStringList saw = check(h);
        if (saw.isEmpty())
            h.feesHeldAt[name] = now;
        return saw;
    };
}

} // namespace

const std::vector<Law>& Laws()
{
    static const std::vector<Law> laws = {
        {"every reader of an account reads what its lines owe",
         UnlessItStandsAsItHeld("readers", &Hospital::StayStanding, ReadersReadTheLines)},
        {"a receipt pays out what it collected", AReceiptPaysWhatItCollected},
        {"standing invoices and the next transmittal bill what is owed",
         UnlessItStandsAsItHeld("invoices", &Hospital::StayStanding, InvoicesAndTheNextTransmittalBillWhatIsOwed)},
        {"a reprint is what was issued",
         UnlessItStandsAsItHeld("reprints", &Hospital::StayStanding, AReprintIsWhatWasIssued)},
        {"a print of a closed period is what it printed",
         UnlessItStandsAsItHeld("closed period", &Hospital::StayStanding, AClosedPeriodPrintsWhatItPrinted)},
        {"a discount stands once and is taken back once", ADiscountStandsOnceAndIsTakenBackOnce},
        {"a discount gives what its details grant", ADiscountGivesWhatItsDetailsGrant},
        {"a doctor's fee is disbursed and outstanding, its tax, charge and net",
         UnlessItStandsAsItHeld("fees", &Hospital::FeesStanding, ADoctorsFeeIsDisbursedAndOutstanding)},
        {"a tenant's receipt pays out what it collected", ARentalReceiptPaysWhatItCollected},
        {"a refund voucher pays out what it takes off the credit", ARefundVoucherPaysOutWhatItTakesOffTheCredit},
        {"no account owes less than nothing beyond what it paid", NoAccountOwesLessThanNothingBeyondWhatItPaid},
        {"the doctors' reports print what the fee lines hold",
         UnlessItStandsAsItHeld("reports", &Hospital::FeesStanding, TheDoctorsReportsPrintWhatTheFeeLinesHold)},
        {"an assessment owes its lines that stand less its payments", AnAssessmentOwesItsLinesLessItsPayments},
        {"an account move gives the new account what the old one owed", AnAccountMoveGivesWhatWasOwed},
        {"an aging ages each stay to its last day",
         UnlessItStandsAsItHeld("aging", &Hospital::LedgerStanding, AnAgingAgesToItsLastDay)},
        {"a consolidation moves what the visit owes to the stay and back", AConsolidationMovesWhatTheVisitOwes},
        {"the period's end records what is owed and purges nothing owed", ThePeriodsEndKeepsWhatIsOwed},
        {"an allocation's adjustment takes back what it says", AnAdjustmentTakesBackWhatItSays},
        {"two workstations' interleaved steps leave what one order of them leaves",
         InterleavedStepsLeaveWhatOneOrderLeaves},
    };
    return laws;
}

} // namespace simulator
