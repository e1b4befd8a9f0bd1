// Opens windows from the ledger's numbered options and its note menu. Each handler looks up the
// opener first, so the header check runs, by short-circuit, only when there is a window to open;
// option 5 opens without that check.
void PatientsLedgerBase::cmdOptions_Click(int index)
{
    switch (index) {
    case 3:
        if (const openers::Command open = window("frmAsks"); open && RequireReceivableHeader())
            open({});
        break;
    case 4:
        if (const openers::Command open = window("frmTrusts"); open && RequireReceivableHeader())
            open({});
        break;
    case 5:
        if (const openers::Command open = window("frmFree"))
            open({});
        break;
    }
}

void PatientsLedgerBase::mnuNote_Click()
{
    const openers::Command open = openers::FindCommand(QStringLiteral("frmNote"));
    if (!open || !HeaderOrManualPosting())
        return;
    open({});
}
