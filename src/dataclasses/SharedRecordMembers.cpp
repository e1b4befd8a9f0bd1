/*
 * Turns the values of a patient's or the hospital's record into one procedure call and sends it. A
 * sending method takes its procedure's name from procedures_, lets procedureHead add the blank,
 * appends the values through Build or BuildFields and hands the finished statement to RunAction,
 * so the object holds no state but those names. Short records use a text pattern with named
 * places, long ones a list giving separator, name, value, form and quoting. CompanyStatement stops
 * before the sending and returns its statement to the caller. Insert and update both run this
 * code, so a change of order, form or quoting reaches both procedures.
 */
#include "dataclasses/SharedRecordMembers.h"

#include "core/ModFunctionsBasic.h"
#include "dataclasses/DataClass.h"

namespace dataclasses {

namespace {

// The procedure's name and the blank before its values.
QString procedureHead(const char* procedure)
{
    // The blank must be here because the first value that follows brings no separator of its own;
    // without it the name and the first value would run together. The result is a new string, so
    // the stored name is left as it was.
    return QString::fromLatin1(procedure) + QLatin1Char(' ');
}

} // namespace

// Sends 22 values, all of them quoted, the money ones included. The parameters are nearly all
// strings, so two arguments swapped by a caller still compile and land in each other's place;
// check calls against the order here.
void SharedRecordMembers::Third_Notice(const QString& AdmissionNumber, const QString& Address1, const QString& Address2,
                                       const QString& Confinement, const QString& Doctor1, const QString& Doctor2,
                                       const QString& Doctor3, const QString& Doctor4, const QString& Doctor5,
                                       const QString& DoctorFee1, const QString& DoctorFee2, const QString& DoctorFee3,
                                       const QString& DoctorFee4, const QString& DoctorFee5,
                                       const QString& HospitalBill, const QString& HospitalBillAsOf,
                                       const QString& Interest, const QString& InterestEndDate,
                                       const QString& InterestStartDate, const QVariant& TotalAccountDueAsOf,
                                       const QString& NoticeDate, const QString& FullName)
{
    // The forms differ within the list: the addresses, the confinement and the doctors' names have
    // an empty form, while the fees, the hospital bill and the interest share the M form. The
    // doctors take places 5 to 9 and their fees 10 to 14, so the fee of Doctor1 stands five places
    // after the name. TotalAccountDueAsOf is the one QVariant and gets the D form like the other
    // as-of date, but NoticeDate has an empty form, so its text must already be the way the
    // procedure expects it.
    RunAction(BuildFields(procedureHead(procedures_.thirdNotice),
                          {{"", "AdmissionNumber", AdmissionNumber, "U", Quoted},
                           {", ", "Address1", Address1, "", Quoted},
                           {", ", "Address2", Address2, "", Quoted},
                           {", ", "Confinement", Confinement, "", Quoted},
                           {",  ", "Doctor1", Doctor1, "", Quoted},
                           {", ", "Doctor2", Doctor2, "", Quoted},
                           {", ", "Doctor3", Doctor3, "", Quoted},
                           {", ", "Doctor4", Doctor4, "", Quoted},
                           {", ", "Doctor5", Doctor5, "", Quoted},
                           {", ", "DoctorFee1", DoctorFee1, "M", Quoted},
                           {", ", "DoctorFee2", DoctorFee2, "M", Quoted},
                           {", ", "DoctorFee3", DoctorFee3, "M", Quoted},
                           {", ", "DoctorFee4", DoctorFee4, "M", Quoted},
                           {", ", "DoctorFee5", DoctorFee5, "M", Quoted},
                           {", ", "HospitalBill", HospitalBill, "M", Quoted},
                           {", ", "HospitalBillAsOf", HospitalBillAsOf, "D", Quoted},
                           {", ", "Interest", Interest, "M", Quoted},
                           {", ", "InterestEndDate", InterestEndDate, "D", Quoted},
                           {", ", "InterestStartDate", InterestStartDate, "D", Quoted},
                           {", ", "TotalAccountDueAsOf", TotalAccountDueAsOf, "D", Quoted},
                           {", ", "NoticeDate", NoticeDate, "", Quoted},
                           {", ", "FullName", FullName, "U", Quoted}}));
}

// Sends 16 values. The dates and amounts arrive as text and take the T form rather than the D and
// M forms of Third_Notice, so the caller decides how they are written.
void SharedRecordMembers::Second_Notice(const QString& AdmissionNumber, const QString& Address1,
                                        const QString& Address2, const QString& TotalOutstanding,
                                        const QString& AsOfDate, const QString& Confinement, const QString& DateRange,
                                        const QString& DueDate, const QString& Interest, const QString& NoticeDate,
                                        const QString& OutstandingAccount, const QString& OutstandingAccountAsOf,
                                        const QString& PatientName, const QString& PayeeName,
                                        const QString& TotalOutstandingAccount,
                                        const QString& TotalOutstandingAccountAsOf)
{
    // TotalOutstanding, the fourth value, is the one entry without quotes;
    // TotalOutstandingAccount, the fifteenth, has nearly the same name but is quoted, so the two
    // must not be mixed up. The admission number and the patient's and payee's names take the U
    // form, the other thirteen values the T form. The double blank before the last value is
    // spacing between arguments and has no effect on their order.
    RunAction(BuildFields(procedureHead(procedures_.secondNotice),
                          {{"", "AdmissionNumber", AdmissionNumber, "U", Quoted},
                           {", ", "Address1", Address1, "T", Quoted},
                           {", ", "Address2", Address2, "T", Quoted},
                           {", ", "TotalOutstanding", TotalOutstanding, "T", Bare},
                           {", ", "AsOfDate", AsOfDate, "T", Quoted},
                           {", ", "Confinement", Confinement, "T", Quoted},
                           {", ", "DateRange", DateRange, "T", Quoted},
                           {", ", "DueDate", DueDate, "T", Quoted},
                           {", ", "Interest", Interest, "T", Quoted},
                           {", ", "NoticeDate", NoticeDate, "T", Quoted},
                           {", ", "OutstandingAccount", OutstandingAccount, "T", Quoted},
                           {", ", "OutstandingAccountAsOf", OutstandingAccountAsOf, "T", Quoted},
                           {", ", "PatientName", PatientName, "U", Quoted},
                           {", ", "PayeeName", PayeeName, "U", Quoted},
                           {", ", "TotalOutstandingAccount", TotalOutstandingAccount, "T", Quoted},
                           {",  ", "TotalOutstandingAccountAsOf", TotalOutstandingAccountAsOf, "T", Quoted}}));
}

// Sends two values, the hospital number first as the key of the patient and then the captain. It
// goes by hospital number, not by the admission number that the notices use.
void SharedRecordMembers::Barangay_Captain(const QString& HospitalNumber, const QString& BarangayCaptain)
{
    // The quotes belong to the pattern and the names in braces are replaced by the values of the
    // list below. With a procedure named P, number 12 and captain ABC, the text becomes P '12',
    // 'ABC'. A name in braces must match a name in the list, so rename both together.
    RunAction(Build(procedureHead(procedures_.barangayCaptain) +
                        QStringLiteral("'{HospitalNumber:U}', '{BarangayCaptain:U}'"),
                    {{"HospitalNumber", HospitalNumber}, {"BarangayCaptain", BarangayCaptain}}));
}

// Sends 37 values in the order of the parameters. The admission number is not the first value
// here, as it is in most of the other methods that take one, so a call modelled on Chattel or
// Mortgage would put it in the place of AR.
void SharedRecordMembers::Promissory_Note(
    const QString& AR, const QString& Admitting, const QString& Amount, const QString& ApprovedBy,
    const QString& Billing, const QString& Collateral, const QString& CoMaker, const QString& CoMakerAddress1,
    const QString& CoMakerAddress2, const QString& CoMakerTelNum, const QString& Doctor1, const QString& Doctor2,
    const QString& Doctor3, const QString& Doctor4, const QString& Doctor5, const QString& Doctor6,
    const QString& Doctor7, const QString& Doctor8, const QString& DoctorFee1, const QString& DoctorFee2,
    const QString& DoctorFee3, const QString& DoctorFee4, const QString& DoctorFee5, const QString& DoctorFee6,
    const QString& DoctorFee7, const QString& DoctorFee8, const QString& DueDate, const QString& HospitalBill,
    const QString& AdmissionNumber, const QString& IssueDate, const QString& Remarks, const QString& ResponsibleParty,
    const QString& RespAddress1, const QString& RespAddress2, const QString& RespTelNum, const QString& TermOfPayment,
    const QString& TotalBill)
{
    // Three values go without quotes: Amount in place 3, HospitalBill in place 28 and TotalBill in
    // place 37. HospitalBill takes the F form while the other two take M, so the three are not
    // written by one rule. The doctors fill places 11 to 18 and their fees 19 to 26, which puts a
    // fee eight places after its doctor. The fees are quoted and take the U form like the names,
    // so unlike in Third_Notice they are handled as text and not as money. The two dates take the
    // D form.
    RunAction(BuildFields(procedureHead(procedures_.promissoryNote),
                          {{"", "AR", AR, "U", Quoted},
                           {", ", "Admitting", Admitting, "U", Quoted},
                           {", ", "Amount", Amount, "M", Bare},
                           {", ", "ApprovedBy", ApprovedBy, "U", Quoted},
                           {", ", "Billing", Billing, "U", Quoted},
                           {", ", "Collateral", Collateral, "U", Quoted},
                           {", ", "CoMaker", CoMaker, "U", Quoted},
                           {",  ", "CoMakerAddress1", CoMakerAddress1, "U", Quoted},
                           {", ", "CoMakerAddress2", CoMakerAddress2, "U", Quoted},
                           {", ", "CoMakerTelNum", CoMakerTelNum, "U", Quoted},
                           {", ", "Doctor1", Doctor1, "U", Quoted},
                           {", ", "Doctor2", Doctor2, "U", Quoted},
                           {", ", "Doctor3", Doctor3, "U", Quoted},
                           {", ", "Doctor4", Doctor4, "U", Quoted},
                           {", ", "Doctor5", Doctor5, "U", Quoted},
                           {", ", "Doctor6", Doctor6, "U", Quoted},
                           {", ", "Doctor7", Doctor7, "U", Quoted},
                           {", ", "Doctor8", Doctor8, "U", Quoted},
                           {", ", "DoctorFee1", DoctorFee1, "U", Quoted},
                           {", ", "DoctorFee2", DoctorFee2, "U", Quoted},
                           {", ", "DoctorFee3", DoctorFee3, "U", Quoted},
                           {", ", "DoctorFee4", DoctorFee4, "U", Quoted},
                           {", ", "DoctorFee5", DoctorFee5, "U", Quoted},
                           {", ", "DoctorFee6", DoctorFee6, "U", Quoted},
                           {", ", "DoctorFee7", DoctorFee7, "U", Quoted},
                           {", ", "DoctorFee8", DoctorFee8, "U", Quoted},
                           {", ", "DueDate", DueDate, "D", Quoted},
                           {", ", "HospitalBill", HospitalBill, "F", Bare},
                           {", ", "AdmissionNumber", AdmissionNumber, "U", Quoted},
                           {", ", "IssueDate", IssueDate, "D", Quoted},
                           {", ", "Remarks", Remarks, "U", Quoted},
                           {", ", "ResponsibleParty", ResponsibleParty, "U", Quoted},
                           {", ", "RespAddress1", RespAddress1, "U", Quoted},
                           {", ", "RespAddress2", RespAddress2, "U", Quoted},
                           {", ", "RespTelNum", RespTelNum, "U", Quoted},
                           {", ", "TermOfPayment", TermOfPayment, "U", Quoted},
                           {", ", "TotalBill", TotalBill, "M", Bare}}));
}

// Sends five names and no key: neither a hospital number nor an admission number goes along, so
// the values describe the hospital as a whole and not a patient or a stay.
void SharedRecordMembers::Hospital_Officials(const QString& Owner, const QString& OIC, const QString& Accountant,
                                             const QString& ARHead, const QString& Attorney)
{
    // The five places are filled by name, so the order of the values in the statement is set by
    // the pattern and not by the list after it. Moving an entry of the list changes nothing;
    // moving a place in the pattern changes which argument the procedure receives.
    RunAction(Build(
        procedureHead(procedures_.hospitalOfficials) +
            QStringLiteral("'{Owner:U}', '{OIC:U}', '{Accountant:U}', '{ARHead:U}', '{Attorney:U}'"),
        {{"Owner", Owner}, {"OIC", OIC}, {"Accountant", Accountant}, {"ARHead", ARHead}, {"Attorney", Attorney}}));
}

// Sends 18 values with the admission number first. Amount is a Currency and not text, so unlike
// the amounts of Promissory_Note it cannot arrive as something that does not read as a number.
void SharedRecordMembers::Chattel(const QString& AdmissionNumber, const QString& Mortgagor, const QString& Residence,
                                  const QString& POAddress, const QString& Make, const QString& MotorNumber,
                                  const QString& ChassisNumber, const QString& PlateNumber, const QString& Color,
                                  const QString& DocumentNumber, const QString& PageNumber, const QString& BookNumber,
                                  const QString& ResCertNumber, const QString& ResCertIssuedIn,
                                  const QString& ResCertIssuedOn, lang::Currency Amount, const QString& ChattelDate,
                                  const QString& Witness)
{
    // Amount is the sixteenth value and the one without quotes. ResCertIssuedOn and ChattelDate
    // take the D form; the remaining fifteen values take U, among them the motor, chassis, page
    // and book numbers, which are text here and may therefore hold letters. The first entry has an
    // empty separator because the head already ends in a blank; a new first entry would need the
    // same, and the old one a comma.
    RunAction(BuildFields(procedureHead(procedures_.chattel), {{"", "AdmissionNumber", AdmissionNumber, "U", Quoted},
                                                               {", ", "Mortgagor", Mortgagor, "U", Quoted},
                                                               {", ", "Residence", Residence, "U", Quoted},
                                                               {", ", "POAddress", POAddress, "U", Quoted},
                                                               {", ", "Make", Make, "U", Quoted},
                                                               {", ", "MotorNumber", MotorNumber, "U", Quoted},
                                                               {", ", "ChassisNumber", ChassisNumber, "U", Quoted},
                                                               {", ", "PlateNumber", PlateNumber, "U", Quoted},
                                                               {", ", "Color", Color, "U", Quoted},
                                                               {", ", "DocumentNumber", DocumentNumber, "U", Quoted},
                                                               {", ", "PageNumber", PageNumber, "U", Quoted},
                                                               {", ", "BookNumber", BookNumber, "U", Quoted},
                                                               {", ", "ResCertNumber", ResCertNumber, "U", Quoted},
                                                               {", ", "ResCertIssuedIn", ResCertIssuedIn, "U", Quoted},
                                                               {", ", "ResCertIssuedOn", ResCertIssuedOn, "D", Quoted},
                                                               {", ", "Amount", Amount, "M", Bare},
                                                               {", ", "ChattelDate", ChattelDate, "D", Quoted},
                                                               {", ", "Witness", Witness, "U", Quoted}}));
}

// Sends 43 values. Amount and Period come as Currency and int, so the two values that go without
// quotes are numbers by their type. Line1 to Line16 are separate parameters, and a caller with
// fewer lines still has to pass the rest, for instance as empty strings.
void SharedRecordMembers::Mortgage(
    const QString& AdmissionNumber, const QString& Mortgagor, const QString& Address1, const QString& Address2,
    const QString& LandSite, const QString& TaxNumber, lang::Currency Amount, int Period, const QString& North,
    const QString& South, const QString& East, const QString& West, const QString& Kind, const QString& Area,
    const QString& MortgageDate, const QString& CommTaxNum1, const QString& IssuedIn1, const QString& IssuedOn1,
    const QString& CommTaxNum2, const QString& IssuedIn2, const QString& IssuedOn2, const QString& Witness,
    const QString& AckDate, const QString& TitleNumber, const QString& CaseNumber, const QString& CADNumber,
    const QString& Line1, const QString& Line2, const QString& Line3, const QString& Line4, const QString& Line5,
    const QString& Line6, const QString& Line7, const QString& Line8, const QString& Line9, const QString& Line10,
    const QString& Line11, const QString& Line12, const QString& Line13, const QString& Line14, const QString& Line15,
    const QString& LotNumber, const QString& Line16)
{
    // Amount and Period stand in places 7 and 8. The two tax certificates follow as two groups of
    // number, place and date, in places 16 to 18 and 19 to 21, and the dates of both take the D
    // form. Line1 to Line15 fill places 27 to 41, LotNumber place 42 and Line16 place 43, so a
    // loop over sixteen lines in a row would put Line16 where the lot number belongs. The lines
    // have an empty form where their neighbours have U, because their layout is part of the text.
    RunAction(BuildFields(procedureHead(procedures_.mortgage), {{"", "AdmissionNumber", AdmissionNumber, "U", Quoted},
                                                                {", ", "Mortgagor", Mortgagor, "U", Quoted},
                                                                {", ", "Address1", Address1, "U", Quoted},
                                                                {", ", "Address2", Address2, "U", Quoted},
                                                                {", ", "LandSite", LandSite, "U", Quoted},
                                                                {", ", "TaxNumber", TaxNumber, "U", Quoted},
                                                                {", ", "Amount", Amount, "M", Bare},
                                                                {", ", "Period", Period, "I", Bare},
                                                                {", ", "North", North, "U", Quoted},
                                                                {", ", "South", South, "U", Quoted},
                                                                {", ", "East", East, "U", Quoted},
                                                                {", ", "West", West, "U", Quoted},
                                                                {", ", "Kind", Kind, "U", Quoted},
                                                                {", ", "Area", Area, "U", Quoted},
                                                                {", ", "MortgageDate", MortgageDate, "D", Quoted},
                                                                {", ", "CommTaxNum1", CommTaxNum1, "U", Quoted},
                                                                {", ", "IssuedIn1", IssuedIn1, "U", Quoted},
                                                                {", ", "IssuedOn1", IssuedOn1, "D", Quoted},
                                                                {", ", "CommTaxNum2", CommTaxNum2, "U", Quoted},
                                                                {", ", "IssuedIn2", IssuedIn2, "U", Quoted},
                                                                {", ", "IssuedOn2", IssuedOn2, "D", Quoted},
                                                                {", ", "Witness", Witness, "U", Quoted},
                                                                {", ", "AckDate", AckDate, "D", Quoted},
                                                                {", ", "TitleNumber", TitleNumber, "U", Quoted},
                                                                {", ", "CaseNumber", CaseNumber, "U", Quoted},
                                                                {", ", "CADNumber", CADNumber, "U", Quoted},
                                                                {", ", "Line1", Line1, "", Quoted},
                                                                {", ", "Line2", Line2, "", Quoted},
                                                                {", ", "Line3", Line3, "", Quoted},
                                                                {", ", "Line4", Line4, "", Quoted},
                                                                {", ", "Line5", Line5, "", Quoted},
                                                                {", ", "Line6", Line6, "", Quoted},
                                                                {", ", "Line7", Line7, "", Quoted},
                                                                {", ", "Line8", Line8, "", Quoted},
                                                                {", ", "Line9", Line9, "", Quoted},
                                                                {", ", "Line10", Line10, "", Quoted},
                                                                {", ", "Line11", Line11, "", Quoted},
                                                                {", ", "Line12", Line12, "", Quoted},
                                                                {", ", "Line13", Line13, "", Quoted},
                                                                {", ", "Line14", Line14, "", Quoted},
                                                                {", ", "Line15", Line15, "", Quoted},
                                                                {", ", "LotNumber", LotNumber, "U", Quoted},
                                                                {", ", "Line16", Line16, "", Quoted}}));
}

// Sends ten values, and the two addresses come before the admission number, the reverse of
// Second_Notice and Demand_Letter. A call copied from one of those would compile and shift the
// first three values.
void SharedRecordMembers::First_Notice(const QString& Address1, const QString& Address2, const QString& AdmissionNumber,
                                       const QString& Amount, const QString& Confinement, const QString& DueDate,
                                       const QString& NoticeDate, const QString& PatientName, const QString& PayeeName,
                                       const QString& Settlement)
{
    // Amount stands without quotes in the pattern while the values around it have them: an amount
    // of 1500 gives 1500, but a due date of June 1 gives 'June 1'. Both dates take the T form, so
    // they go as the text the caller wrote. The patient's and payee's names also take T here, not
    // the U of Second_Notice, so the same name can be stored differently by the two notices.
    // Settlement has no form at all.
    RunAction(Build(procedureHead(procedures_.firstNotice) +
                        QStringLiteral("'{Address1:U}', '{Address2:U}', '{AdmissionNumber:U}', {Amount:T}, "
                                       "'{Confinement:U}', '{DueDate:T}', '{NoticeDate:T}', '{PatientName:T}', "
                                       "'{PayeeName:T}', '{Settlement}'"),
                    {{"Address1", Address1},
                     {"Address2", Address2},
                     {"AdmissionNumber", AdmissionNumber},
                     {"Amount", Amount},
                     {"Confinement", Confinement},
                     {"DueDate", DueDate},
                     {"NoticeDate", NoticeDate},
                     {"PatientName", PatientName},
                     {"PayeeName", PayeeName},
                     {"Settlement", Settlement}}));
}

// Sends four values: the admission number, the payee and the two address parts. No amount or date
// goes along.
void SharedRecordMembers::Demand_Letter(const QString& AdmissionNumber, const QString& PayeeName,
                                        const QString& Address1, const QString& Address2)
{
    // Only the admission number has a form, U. The payee and both addresses have none, where
    // First_Notice gives the payee T and the addresses U, so what the caller passes for them here
    // should already look the way the letter needs it.
    RunAction(Build(procedureHead(procedures_.demandLetter) +
                        QStringLiteral("'{AdmissionNumber:U}', '{PayeeName}', '{Address1}', '{Address2}'"),
                    {{"AdmissionNumber", AdmissionNumber},
                     {"PayeeName", PayeeName},
                     {"Address1", Address1},
                     {"Address2", Address2}}));
}

// Sends four values keyed by the hospital number. The captain's name is also a value of
// Barangay_Captain and of Contacts, so a change to how it is written has to be made in all three
// methods to stay the same.
void SharedRecordMembers::Master_File2(const QString& HospitalNumber, const QString& Nationality,
                                       const QString& Religion, const QString& BarangayCaptain)
{
    // All four places are quoted and take the U form, so nothing here has to read as a number or a
    // date. The procedure receives nationality and religion before the captain; the pattern fixes
    // that order.
    RunAction(
        Build(procedureHead(procedures_.masterFile2) +
                  QStringLiteral("'{HospitalNumber:U}', '{Nationality:U}', '{Religion:U}', '{BarangayCaptain:U}'"),
              {{"HospitalNumber", HospitalNumber},
               {"Nationality", Nationality},
               {"Religion", Religion},
               {"BarangayCaptain", BarangayCaptain}}));
}

// Sends 18 values in groups: employer, contact, captain, spouse, father and mother. The key comes
// at the end, unlike in Barangay_Captain and Master_File2 where it comes first, so an argument
// left out in the middle would be noticed by the compiler through the count, but two swapped ones
// would not.
void SharedRecordMembers::Contacts(const QString& EmployerName, const QString& EmployerAddress,
                                   const QString& EmployerTelephoneNumber, const QString& ContactName,
                                   const QString& ContactAddress, const QString& ContactTelephoneNumber,
                                   const QString& ContactRelation, const QString& BarangayCaptain,
                                   const QString& SpouseName, const QString& SpouseAddress,
                                   const QString& SpouseTelephoneNumber, const QString& FatherName,
                                   const QString& FatherAddress, const QString& FatherTelephoneNumber,
                                   const QString& MotherName, const QString& MotherAddress,
                                   const QString& MotherTelephoneNumber, const QString& HospitalNumber)
{
    // The employer fills places 1 to 3 and the contact 4 to 7, one more than the others because of
    // ContactRelation. The captain is alone in place 8, and spouse, father and mother take three
    // places each, 9 to 17, before the hospital number in place 18. All are quoted with the U
    // form, telephone numbers included, so leading zeros and dashes are not lost to a number. The
    // blank before one comma is spacing without effect.
    RunAction(BuildFields(procedureHead(procedures_.contacts),
                          {{"", "EmployerName", EmployerName, "U", Quoted},
                           {", ", "EmployerAddress", EmployerAddress, "U", Quoted},
                           {", ", "EmployerTelephoneNumber", EmployerTelephoneNumber, "U", Quoted},
                           {", ", "ContactName", ContactName, "U", Quoted},
                           {", ", "ContactAddress", ContactAddress, "U", Quoted},
                           {", ", "ContactTelephoneNumber", ContactTelephoneNumber, "U", Quoted},
                           {", ", "ContactRelation", ContactRelation, "U", Quoted},
                           {", ", "BarangayCaptain", BarangayCaptain, "U", Quoted},
                           {", ", "SpouseName", SpouseName, "U", Quoted},
                           {" , ", "SpouseAddress", SpouseAddress, "U", Quoted},
                           {", ", "SpouseTelephoneNumber", SpouseTelephoneNumber, "U", Quoted},
                           {", ", "FatherName", FatherName, "U", Quoted},
                           {", ", "FatherAddress", FatherAddress, "U", Quoted},
                           {", ", "FatherTelephoneNumber", FatherTelephoneNumber, "U", Quoted},
                           {", ", "MotherName", MotherName, "U", Quoted},
                           {", ", "MotherAddress", MotherAddress, "U", Quoted},
                           {", ", "MotherTelephoneNumber", MotherTelephoneNumber, "U", Quoted},
                           {", ", "HospitalNumber", HospitalNumber, "U", Quoted}}));
}

// The one sending method that chooses between two procedures. Both get the same 15 values in the
// same order and forms, so the two must keep matching parameter lists; a value added for one kind
// of stay goes to the other as well.
void SharedRecordMembers::Bill_Footer(const QString& AdmissionNumber, const QString& Footer1, const QString& Footer2,
                                      const QString& Footer3, const QString& Footer4, const QString& Footer5,
                                      const QString& Footer6, const QString& Footer7, const QString& UserID1,
                                      const QString& UserID2, const QString& UserID3, const QString& UserID4,
                                      const QString& UserID5, const QString& UserID6, const QString& UserID7)
{
    // The test sees the number before the U form is applied to it below. There are two outcomes
    // and no error case: a number that the test does not accept, whatever it looks like, goes to
    // the in-patient procedure. The pointer is one of the names held in procedures_, so nothing
    // has to be released.
    const char* procedure = ModFunctionsBasic::IsOutPatientNumber(AdmissionNumber) ? procedures_.outpatientBillFooter
                                                                                   : procedures_.inpatientBillFooter;
    // The footer lines fill places 2 to 8 and the user IDs places 9 to 15, so the user of Footer1
    // stands seven places after it. The lines take the L form, which does the cutting: a line of
    // 95 characters loses its last 15. The IDs take U and are not cut by that form.
    RunAction(BuildFields(procedureHead(procedure), {{"", "AdmissionNumber", AdmissionNumber, "U", Quoted},
                                                     {", ", "Footer1", Footer1, "L", Quoted},
                                                     {", ", "Footer2", Footer2, "L", Quoted},
                                                     {", ", "Footer3", Footer3, "L", Quoted},
                                                     {", ", "Footer4", Footer4, "L", Quoted},
                                                     {", ", "Footer5", Footer5, "L", Quoted},
                                                     {", ", "Footer6", Footer6, "L", Quoted},
                                                     {", ", "Footer7", Footer7, "L", Quoted},
                                                     {", ", "UserID1", UserID1, "U", Quoted},
                                                     {", ", "UserID2", UserID2, "U", Quoted},
                                                     {", ", "UserID3", UserID3, "U", Quoted},
                                                     {", ", "UserID4", UserID4, "U", Quoted},
                                                     {", ", "UserID5", UserID5, "U", Quoted},
                                                     {", ", "UserID6", UserID6, "U", Quoted},
                                                     {", ", "UserID7", UserID7, "U", Quoted}}));
}

// Builds the statement but does not send it; the deriving class has to pass the result on itself.
// Being static, it cannot reach procedures_, so the pattern must already hold the procedure's name
// as well as the places for the values.
Statement SharedRecordMembers::CompanyStatement(const QString& pattern, const QString& AccountNumber,
                                                const QString& Company, const QString& Street, const QString& Barangay,
                                                const QString& ZipCode, const QString& Status,
                                                const QString& BusinessClass, const QString& Phone, const QString& TIN,
                                                const QString& VAT, const QString& Fax, const QString& CompanyID)
{
    // The list offers twelve values by name, and the pattern decides which of them are used, in
    // which order, with which form and with or without quotes. A pattern without a place for
    // CompanyID leaves that value out of the text, which is why its default can stay empty. The
    // names here are the ones a pattern has to use; renaming one means changing the patterns of
    // both deriving classes.
    return Build(pattern, {{"AccountNumber", AccountNumber},
                           {"Company", Company},
                           {"Street", Street},
                           {"Barangay", Barangay},
                           {"ZipCode", ZipCode},
                           {"Status", Status},
                           {"BusinessClass", BusinessClass},
                           {"Phone", Phone},
                           {"TIN", TIN},
                           {"VAT", VAT},
                           {"Fax", Fax},
                           {"CompanyID", CompanyID}});
}

} // namespace dataclasses
