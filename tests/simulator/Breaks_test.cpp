#include "Hospital.h"

// The laws the simulator found broken, each as the shortest run it found that breaks it, kept here until the program
// is mended (then the DISABLED_ goes and the test stays). A failing run prints its test ready to paste here
// (docs/CONTRIBUTING.md, "A law the simulator finds broken").
namespace {

class SimulatedBreaks : public simulator::Hospital {};

// A charge after the stay was billed to its account is billed by the next transmittal of the account, which offers
// every line of it that stands on no invoice. (Found broken: what the stay owed beyond its invoice stood on no invoice
// and on no transmittal's list.)
TEST_F(SimulatedBreaks, AChargeAfterTheInvoiceIsOfferedByTheNextTransmittal)
{
    billedStaysOfferedAgain = true;
    ExpectReplayHolds({
        {"charge", {"LB101", "CS9001", "2"}},
        {"transmittal", {"E0777"}},
        {"charge", {"LB103", "CS9002", "1"}},
    });
}

// The employer's lump sum allocated to the stay with the doctor's fee the window proposes, then the fee's line of the
// allocation (FP under LS7771) taken back through the correction window: the window refuses, sending the clerk to the
// allocation's adjustment, so the receipt keeps every peso it collected on a stay or in itself. Seed 413 of
// tools/simulate.sh found it broken: "LS7771 collected 5000 but paid out 356 on stays and holds 3994".
TEST_F(SimulatedBreaks, TakingBackAnAllocationsLineInTheCorrectionWindowGivesTheReceiptItsMoneyBack)
{
    ExpectReplayHolds({
        {"doctor's fee", {"650"}},
        {"charge", {"LB101", "CS9002", "5"}},
        {"allocation", {"356.00"}},
        {"take-back of the receipt's line", {"FP", "LS7771"}},
    });
}

// The same of the hospital bill's line of the allocation (CP under LS7771). Seed 711 of tools/simulate.sh found it
// broken: "LS7771 collected 5000 but paid out 176 on stays and holds 4912".
TEST_F(SimulatedBreaks, TakingBackAnAllocationsBillLineInTheCorrectionWindowGivesTheReceiptItsMoneyBack)
{
    ExpectReplayHolds({
        {"deposit", {"DP9001", "400"}},
        {"refund to the doctor", {"282.37"}},
        {"refund to the doctor", {"248.93"}},
        {"allocation", {"88.00"}},
        {"take-back of the receipt's line", {"CP", "LS7771"}},
    });
}

// The stay moved to C0021 and back to E0777, then partitioned to the HMO (C0002): the statement window of the shared
// stay offers the employer and the HMO, each stating what it owes; C0021, whose fee and payment the move back netted to
// nothing, is offered no statement, as the ledger shows it no row. Seed 903 of tools/simulate.sh found the law asking
// a statement of C0021 ("TALA HEALTH SHIELD (HMO)") where the stay's lines left it owing nothing.
TEST_F(SimulatedBreaks, TheStatementOfAStayMovedThenSharedOffersEveryAccountOfIt)
{
    ExpectReplayHolds({
        {"account move", {"C0021"}},
        {"doctor's fee", {"2000"}},
        {"fee payment", {"FP9005", "966.00"}},
        {"account move", {"E0777"}},
        {"charge", {"LB101", "CS9009", "4"}},
        {"partition", {"197.13", ""}},
    });
}

// Doctor 1001's fee billed to E0777 by a transmittal, then Delete Doctor: the window refuses to delete a fee an invoice
// billed, naming the invoice. Seed 505 of tools/simulate.sh found it broken: "E0777's standing invoices bill 0 and the
// next transmittal offers 0 where its lines owe 2650".
TEST_F(SimulatedBreaks, DeleteDoctorKeepsTheFeeAnInvoiceBilled)
{
    billedStaysOfferedAgain = true;
    ExpectReplayHolds({
        {"charge", {"LB101", "CS9001", "3"}},
        {"take-back", {"LB", "CS9001"}},
        {"doctor's fee", {"1800"}},
        {"transmittal", {"E0777"}},
        {"delete doctor", {}},
        {"charge", {"LB103", "CS9003", "5"}},
    });
}

// The patient's visit, its doctor's fee among its charges, consolidated into the stay; then the senior citizen's
// discount: the discount window gives the fee carried from the visit no doctor's share, and saves the discount of the
// hospital bill alone. Seed 6 of the fixed seeds found it (20 steps, shrunk by hand to these).
TEST_F(SimulatedBreaks, TheSeniorsDiscountGivesAConsolidatedFeeItsDoctorsShare)
{
    ExpectReplayHolds({
        {"charge", {"LB101", "CS9001", "5"}},
        {"visit at the out-patient office", {"650", "200", "0"}},
        {"consolidation", {}},
        {"senior discount", {}},
    });
}

// A deposit on the stay, the patient's visit (its doctor's fee among its charges) consolidated into the stay, then the
// deposit applied to the fees: the window lists the fee carried from the visit under the doctor "A" (the carried line
// names the consolidation's kind where a fee line names its doctor) and applies the deposit to it. Seed 1206 of
// tools/simulate.sh found it: the deposit-to-fees window's first doctor is "A", not 1001.
TEST_F(SimulatedBreaks, TheDepositToFeesAppliesAConsolidatedFeeToItsDoctor)
{
    ExpectReplayHolds({
        {"deposit", {"DP9002", "500"}},
        {"visit at the out-patient office", {"950", "400", "150"}},
        {"consolidation", {}},
        {"deposit to fees", {"3.00", "AF9008"}},
    });
}

// December's interest charged on C0021's stay (dated the month's last day), then the in-patients' recompute at the
// period's end on the 10th: the balance recorded is what the stay owed by the 10th, the interest left to its day.
// Seed 1202 of tools/simulate.sh found the law reading what the stay owes now (the law was mended, not the program).
TEST_F(SimulatedBreaks, TheRecomputeAtThePeriodsEndRecordsWhatWasOwedByItsDay)
{
    ExpectReplayHolds({
        {"account move", {"C0021"}},
        {"doctor's fee", {"1350"}},
        {"interest", {}},
        {"recompute at the period's end", {}},
    });
}

// A refund voucher of the doctor's materials or medicines paid with his tax withheld takes the payment and the tax off
// the stay's credit, as the voucher moving the excess to his fee does: both left the hospital. Seeds 5 and 6 of the
// fixed seeds found it broken: "refund voucher 00000124R (G) of 108.9 and 12.1 of tax took 108.9 off the hospital
// bill's credit where it paid out 121".
TEST_F(SimulatedBreaks, AVoucherOfTheDoctorsMaterialsOrMedicinesWithTaxTakesTheTaxOffTheCredit)
{
    ExpectReplayHolds({
        {"deposit", {"DP9001", "900"}},
        {"refund voucher of the doctor's medicines", {"121.00", "1001", "tax withheld"}},
        {"deposit", {"DP9002", "800"}},
        {"refund voucher of the doctor's materials", {"635.69", "1001", "tax withheld"}},
    });
}

// The stay charged on slip CS9001 to E0777, its partition giving the HMOs C0002 and C0001 shares of the bill, then the
// slip charged to C0002 in the charge slip's account window: the slip's lines go to C0002 and the partition's shares
// stay given out of E0777, which then holds a credit of 169.83 it never paid (a refund voucher could pay it out). Seed
// 4 of the fixed seeds found it: "E0777 was charged and given -169.83 of the hospital bill, less than nothing".
TEST_F(SimulatedBreaks, AChargeSlipMovedAfterThePartitionLeavesNoAccountACreditItNeverPaid)
{
    ExpectReplayHolds({
        {"charge", {"LB101", "CS9001", "5"}},
        {"partition", {"C0002", "37.83", "", "C0001", "132.00", ""}},
        {"charge slip move", {"CS9001", "C0002"}},
    });
}

// The stay charged on slip CS9001, its partition giving the HMO C0002 a share of the bill, then most of the slip taken
// back by a part correction: the share stays as it was given, beyond what the employer's account is now charged, so
// that the account holds a credit it never paid and the HMO owes for more than the stay was charged. Seed 951606013 of
// tools/simulate.sh found it: "E0777 was charged and given -70 of the hospital bill, less than nothing (its lines:
// CHARGE LB 200, MOVE -270, ...)".
TEST_F(SimulatedBreaks, APartCorrectionAfterThePartitionLeavesNoAccountACreditItNeverPaid)
{
    ExpectReplayHolds({
        {"charge", {"LB101", "CS9001", "5"}},
        {"partition", {"C0002", "300.00", ""}},
        {"part correction", {"CS9001", "4"}},
    });
}

// The stay charged on slip CS9001 and paid beyond it by the patient under E0777, then given to C0021 (E0777 keeping
// the credit it paid), then most of the slip taken back by a part correction: the correction goes to C0021, which holds
// the slip now and paid nothing, and leaves it a credit it never paid, where the patient who paid is owed it. Seed
// 951606014 of tools/simulate.sh found it: "C0021 was charged and given -400 of the hospital bill, less than nothing
// (its lines: ..., CHARGE LB 100, ..., MOVE -997)".
TEST_F(SimulatedBreaks, APartCorrectionAfterAMoveLeavesNoAccountACreditItNeverPaid)
{
    ExpectReplayHolds({
        {"charge", {"LB101", "CS9001", "5"}},
        {"payment", {"PY9001", "1000.00"}},
        {"account move", {"C0021"}},
        {"part correction", {"CS9001", "4"}},
    });
}

// The stay charged on slip CS9001 and paid whole by the patient under E0777, then given to C0021 (the move giving
// C0021 the credit of what E0777 paid of the slip), then the slip taken back whole in the correction window: the
// take-back goes to C0021, which holds the slip now and paid nothing, and leaves it a credit it never paid, where the
// patient who paid is owed it. Seed 6004 of tools/simulate.sh (a year, shrunk by hand from 33 steps) found it: "C0021
// was charged and given -300 of the hospital bill, less than nothing (its lines: ..., CHARGE LB 500, MOVE -889, ...)".
TEST_F(SimulatedBreaks, ASlipTakenBackAfterAMoveLeavesNoAccountACreditItNeverPaid)
{
    ExpectReplayHolds({
        {"charge", {"LB101", "CS9001", "3"}},
        {"payment", {"PY9001", "300.00"}},
        {"account move", {"C0021"}},
        {"take-back", {"LB", "CS9001"}},
    });
}

// The patient's visit paid beyond its charges, consolidated into the stay, then the stay given to C0021: the move takes
// the consolidation's line (the visit's credit) to C0021 with the stay's charges and gives E0777 the credit back by a
// line of the move, so that E0777, whose visit paid it, holds it. Seed 6001 of tools/simulate.sh (a year) found the law
// reading that line of the move as a credit given to E0777 that it never paid (the law was mended, not the program):
// "E0777 was charged and given -150 of the hospital bill, less than nothing (its lines: MOVE -150)".
TEST_F(SimulatedBreaks, AVisitsCreditCarriedByConsolidationStaysWithItsAccountThroughAMove)
{
    ExpectReplayHolds({
        {"visit at the out-patient office", {"50", "0", "200"}},
        {"consolidation", {}},
        {"account move", {"C0021"}},
    });
    EXPECT_EQ(AccountOwes("E0777"), lang::Currency(-150));
    EXPECT_EQ(AccountOwes("C0021"), lang::Currency());
}

// A hospital whose prints offer their export (client KRV): the transmittal, saved and its print viewed with the export
// declined, is a step done like any other hospital's. (Found broken by seed 428184166: the offer was a message the run
// did not expect, and the transmittal counted as refused though it billed the stay.)
TEST_F(SimulatedBreaks, ATransmittalWhosePrintOffersItsExportIsDone)
{
    ExpectReplayHolds({
        {"hospital's client", {"KRV"}},
        {"charge", {"LB101", "CS9001", "2"}},
        {"transmittal", {"E0777"}},
    });
    EXPECT_FALSE(StandingInvoices("E0777").isEmpty());
}

} // namespace
