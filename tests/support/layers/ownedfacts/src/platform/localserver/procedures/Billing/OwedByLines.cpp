// A sample for the house check: an account's balance read from its lines, the partition naming its accounts.
const char* const kOwed = "SELECT sum(L.Amount) FROM Billing.tbTolvLedger L WHERE L.AccountNum IN "
                          "(SELECT AccountNum FROM Billing.tbTolvPartitionPF)";
