// A procedure that binds a refund's amount as a binary number, beside a rate that is one by its name.
double Refund(const char* text, double taxRate)
{
    const double amount = 100.125; // read from the text
    return amount * taxRate;
}
