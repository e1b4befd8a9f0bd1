// A window that computes a fee's tax and net itself.
lang::Currency netOfFee(lang::Currency fee, double taxRate)
{
    const lang::Currency withheld = lang::RoundHalfEven(taxRate / 100.0, fee, 2);
    return fee - withheld;
}

lang::Currency withheldOf(lang::Currency fee, double withholdingPercent)
{
    return lang::RoundHalfAway(withholdingPercent * 0.01, fee, 2);
}
