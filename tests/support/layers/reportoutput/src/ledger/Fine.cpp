// A window handing its prepared report on.
void print()
{
    const reportoutput::PreparedReport prepared = reportoutput::Prepare(ModTOLV::ReportsFolder + "\\Ledger.rpt", {});
    reportoutput::PrepareSubreport(prepared, "Fees", {});
    reportoutput::Show(prepared, {.caption = "Ledger"});
}
