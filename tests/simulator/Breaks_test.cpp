#include "Hospital.h"

// The laws the simulator found broken, each as the shortest run it found that breaks it, kept here until the program
// is mended (then the DISABLED_ goes and the test stays). A failing run prints its test ready to paste here
// (docs/CONTRIBUTING.md, "A law the simulator finds broken").
namespace {

class SimulatedBreaks : public simulator::Hospital {};

// A charge after the stay was billed to its account is never billed: the demo hospital's ledger (the first partition
// layout) has no box that opens the stay for late charges, and no transmittal of the account offers the stay again,
// so what it owes beyond its invoice stands on no invoice and on no transmittal's list. The fixed seeds hold the
// invoices' law to the stays a ledger opened for late charges (billedStaysOfferedAgain off).
TEST_F(SimulatedBreaks, DISABLED_AChargeAfterTheInvoiceIsOfferedByTheNextTransmittal)
{
    billedStaysOfferedAgain = true;
    ExpectReplayHolds({
        {"charge", {"LB101", "CS9001", "2"}},
        {"transmittal", {"E0777"}},
        {"charge", {"LB103", "CS9002", "1"}},
    });
}

// The employer's lump sum allocated to the stay with the doctor's fee the window proposes, then the fee's line of the
// allocation (FP under LS7771) taken back whole through the correction window: the stay owes the fee again, but the
// receipt holds no more than before, so 650.00 of the 5,000.00 it collected is neither on a stay nor in the receipt.
// Seed 413 of tools/simulate.sh found it: "LS7771 collected 5000 but paid out 356 on stays and holds 3994".
TEST_F(SimulatedBreaks, DISABLED_TakingBackAnAllocationsLineInTheCorrectionWindowGivesTheReceiptItsMoneyBack)
{
    ExpectReplayHolds({
        {"doctor's fee", {"650"}},
        {"charge", {"LB101", "CS9002", "5"}},
        {"allocation", {"356.00"}},
        {"take-back of the receipt's line", {"FP", "LS7771"}},
    });
}

// The same of the hospital bill's line of the allocation (CP under LS7771): 88.00 of the receipt is lost. Seed 711 of
// tools/simulate.sh found it: "LS7771 collected 5000 but paid out 176 on stays and holds 4912".
TEST_F(SimulatedBreaks, DISABLED_TakingBackAnAllocationsBillLineInTheCorrectionWindowGivesTheReceiptItsMoneyBack)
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
// stay offers no C0002 among its accounts, so the HMO's share is printed on no statement. Seed 903 of
// tools/simulate.sh found it: the statement's account list holds no "TALA HEALTH SHIELD (HMO)".
TEST_F(SimulatedBreaks, DISABLED_TheStatementOfAStayMovedThenSharedOffersEveryAccountOfIt)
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

// Doctor 1001's fee billed to E0777 by a transmittal, then Delete Doctor: the window deletes the fee's lines although
// the invoice billed them, so the standing invoice bills nothing of the stay, and the charge after it is offered by
// no transmittal either. Seed 505 of tools/simulate.sh found it: "E0777's standing invoices bill 0 and the next
// transmittal offers 0 where its lines owe 2650".
TEST_F(SimulatedBreaks, DISABLED_DeleteDoctorLeavesTheFeeAnInvoiceBilled)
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

} // namespace
