// Core may still speak of the old names.
void print()
{
    ModTOLV::PrepareReport("\\Ledger.rpt", {});
}
