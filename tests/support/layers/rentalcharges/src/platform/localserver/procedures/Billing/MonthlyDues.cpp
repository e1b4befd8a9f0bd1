// Charges every doctor with rental terms a month's dues, whether the doctor file still has him or not.
ProcedureResult MonthlyDues(ProcedureContext& context, const Arguments& args)
{
    context.Execute(
        QStringLiteral("INSERT INTO Billing.tbCashAssessment (DoctorID, RevenueID, Amount) SELECT DoctorID, "
                       "'MD', GrossRental FROM Build_File.tbCoDoctor WHERE ifnull(GrossRental, 0) <> 0"));
    return {};
}
