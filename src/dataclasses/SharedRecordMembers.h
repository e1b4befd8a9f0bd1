#pragma once

#include "dataclasses/Statement.h"
#include "platform/lang/Currency.h"

#include <QString>
#include <QVariant>

// The members that clsInsertProcedures and clsUpdateProcedures both have with the same values in the same
// forms and order: notices, securities, bill footers and the patient's and the hospital's records. An insert
// writes the record and the update rewrites it, each through its own procedure; the two classes name their
// procedures and expose these members in their own order.
namespace dataclasses {

class SharedRecordMembers {
public:
    // The procedures of one class.
    struct Procedures {
        const char* thirdNotice;
        const char* secondNotice;
        const char* barangayCaptain;
        const char* promissoryNote;
        const char* hospitalOfficials;
        const char* chattel;
        const char* mortgage;
        const char* firstNotice;
        const char* demandLetter;
        const char* masterFile2;
        const char* contacts;
        const char* inpatientBillFooter;
        const char* outpatientBillFooter;
    };

    explicit SharedRecordMembers(const Procedures& procedures) : procedures_(procedures) {}

    // The interest period goes end date first.
    void Third_Notice(const QString& AdmissionNumber, const QString& Address1, const QString& Address2,
                      const QString& Confinement, const QString& Doctor1, const QString& Doctor2,
                      const QString& Doctor3, const QString& Doctor4, const QString& Doctor5, const QString& DoctorFee1,
                      const QString& DoctorFee2, const QString& DoctorFee3, const QString& DoctorFee4,
                      const QString& DoctorFee5, const QString& HospitalBill, const QString& HospitalBillAsOf,
                      const QString& Interest, const QString& InterestEndDate, const QString& InterestStartDate,
                      const QVariant& TotalAccountDueAsOf, const QString& NoticeDate, const QString& FullName);
    // Nothing is re-formatted; the total outstanding goes bare, so it must read as a number.
    void Second_Notice(const QString& AdmissionNumber, const QString& Address1, const QString& Address2,
                       const QString& TotalOutstanding, const QString& AsOfDate, const QString& Confinement,
                       const QString& DateRange, const QString& DueDate, const QString& Interest,
                       const QString& NoticeDate, const QString& OutstandingAccount,
                       const QString& OutstandingAccountAsOf, const QString& PatientName, const QString& PayeeName,
                       const QString& TotalOutstandingAccount, const QString& TotalOutstandingAccountAsOf);
    void Barangay_Captain(const QString& HospitalNumber, const QString& BarangayCaptain);
    // Amount, HospitalBill and TotalBill go bare, so they must read as numbers; the stay is the 29th value.
    void Promissory_Note(const QString& AR, const QString& Admitting, const QString& Amount, const QString& ApprovedBy,
                         const QString& Billing, const QString& Collateral, const QString& CoMaker,
                         const QString& CoMakerAddress1, const QString& CoMakerAddress2, const QString& CoMakerTelNum,
                         const QString& Doctor1, const QString& Doctor2, const QString& Doctor3, const QString& Doctor4,
                         const QString& Doctor5, const QString& Doctor6, const QString& Doctor7, const QString& Doctor8,
                         const QString& DoctorFee1, const QString& DoctorFee2, const QString& DoctorFee3,
                         const QString& DoctorFee4, const QString& DoctorFee5, const QString& DoctorFee6,
                         const QString& DoctorFee7, const QString& DoctorFee8, const QString& DueDate,
                         const QString& HospitalBill, const QString& AdmissionNumber, const QString& IssueDate,
                         const QString& Remarks, const QString& ResponsibleParty, const QString& RespAddress1,
                         const QString& RespAddress2, const QString& RespTelNum, const QString& TermOfPayment,
                         const QString& TotalBill);
    void Hospital_Officials(const QString& Owner, const QString& OIC, const QString& Accountant, const QString& ARHead,
                            const QString& Attorney);
    void Chattel(const QString& AdmissionNumber, const QString& Mortgagor, const QString& Residence,
                 const QString& POAddress, const QString& Make, const QString& MotorNumber,
                 const QString& ChassisNumber, const QString& PlateNumber, const QString& Color,
                 const QString& DocumentNumber, const QString& PageNumber, const QString& BookNumber,
                 const QString& ResCertNumber, const QString& ResCertIssuedIn, const QString& ResCertIssuedOn,
                 lang::Currency Amount, const QString& ChattelDate, const QString& Witness);
    // The sixteen description lines keep their blanks and case; the lot number stands before the last.
    void Mortgage(const QString& AdmissionNumber, const QString& Mortgagor, const QString& Address1,
                  const QString& Address2, const QString& LandSite, const QString& TaxNumber, lang::Currency Amount,
                  int Period, const QString& North, const QString& South, const QString& East, const QString& West,
                  const QString& Kind, const QString& Area, const QString& MortgageDate, const QString& CommTaxNum1,
                  const QString& IssuedIn1, const QString& IssuedOn1, const QString& CommTaxNum2,
                  const QString& IssuedIn2, const QString& IssuedOn2, const QString& Witness, const QString& AckDate,
                  const QString& TitleNumber, const QString& CaseNumber, const QString& CADNumber, const QString& Line1,
                  const QString& Line2, const QString& Line3, const QString& Line4, const QString& Line5,
                  const QString& Line6, const QString& Line7, const QString& Line8, const QString& Line9,
                  const QString& Line10, const QString& Line11, const QString& Line12, const QString& Line13,
                  const QString& Line14, const QString& Line15, const QString& LotNumber, const QString& Line16);
    // The stay is the third value; the amount goes bare, trimmed, so it must read as a number.
    void First_Notice(const QString& Address1, const QString& Address2, const QString& AdmissionNumber,
                      const QString& Amount, const QString& Confinement, const QString& DueDate,
                      const QString& NoticeDate, const QString& PatientName, const QString& PayeeName,
                      const QString& Settlement);
    void Demand_Letter(const QString& AdmissionNumber, const QString& PayeeName, const QString& Address1,
                       const QString& Address2);
    void Master_File2(const QString& HospitalNumber, const QString& Nationality, const QString& Religion,
                      const QString& BarangayCaptain);
    // The patient's hospital number is the last value.
    void Contacts(const QString& EmployerName, const QString& EmployerAddress, const QString& EmployerTelephoneNumber,
                  const QString& ContactName, const QString& ContactAddress, const QString& ContactTelephoneNumber,
                  const QString& ContactRelation, const QString& BarangayCaptain, const QString& SpouseName,
                  const QString& SpouseAddress, const QString& SpouseTelephoneNumber, const QString& FatherName,
                  const QString& FatherAddress, const QString& FatherTelephoneNumber, const QString& MotherName,
                  const QString& MotherAddress, const QString& MotherTelephoneNumber, const QString& HospitalNumber);
    // The out-patient footer when the stay number, as given, is an out-patient number; each line is cut to
    // 80 characters.
    void Bill_Footer(const QString& AdmissionNumber, const QString& Footer1, const QString& Footer2,
                     const QString& Footer3, const QString& Footer4, const QString& Footer5, const QString& Footer6,
                     const QString& Footer7, const QString& UserID1, const QString& UserID2, const QString& UserID3,
                     const QString& UserID4, const QString& UserID5, const QString& UserID6, const QString& UserID7);

protected:
    // A company's record in the pattern of the member that writes it; CompanyID goes only to an insert.
    static Statement CompanyStatement(const QString& pattern, const QString& AccountNumber, const QString& Company,
                                      const QString& Street, const QString& Barangay, const QString& ZipCode,
                                      const QString& Status, const QString& BusinessClass, const QString& Phone,
                                      const QString& TIN, const QString& VAT, const QString& Fax,
                                      const QString& CompanyID = QString());

private:
    Procedures procedures_;
};

} // namespace dataclasses
