// A window preparing into the old globals and showing from them.
void print()
{
    ModTOLV::PrepareReport(ModTOLV::ReportsFolder + "\\Ledger.rpt", {});
    ModTOLV::ShowReport(false, "Ledger", false, true);
}
