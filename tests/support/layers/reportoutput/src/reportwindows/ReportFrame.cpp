// The report frame may too.
void print()
{
    ModTOLV::CurrentReport.reset();
}
