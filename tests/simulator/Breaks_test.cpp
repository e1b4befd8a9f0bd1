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

} // namespace
