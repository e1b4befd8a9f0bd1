/*
 * Loads patients, in-patient stays and out-patient visits from the hospital's tables into plain
 * members, and writes a patient back. clsPatientSearch owns the connection, and its member objects
 * hold a reference to its raw pointer, so one call of InitConnection or UseConnection connects
 * them all. The loaders empty their object first, then return false when the main row is missing.
 * OpenAdmission fills its patient through LoadPatient, which also remembers the number and zip
 * code that a later Update compares with.
 */
#include "platform/components/PatientSearch.h"

#include "platform/components/Connections.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"

namespace components {

namespace {

// Takes the pointer's value at the time of the call, which is null until UseConnection has run.
// Throwing keeps a missing connection apart from a missing record, for which the loaders return
// false.
db::Connection& searchConnection(db::Connection* connection)
{
    if (!connection || !connection->IsOpen())
        throw db::Error("The patient search is not connected.");
    return *connection;
}

// A column of the current row as text; "" when the row lacks the column or holds NULL.
QString text(const db::Recordset& rs, const QString& column)
{
    return rs.HasField(column) ? rs.Fields(column).Text().trimmed() : QString();
}

// The same as stored, blanks kept (a rate class compares exactly).
QString untrimmed(const db::Recordset& rs, const QString& column)
{
    return rs.HasField(column) ? rs.Fields(column).Text() : QString();
}

// Keeps the stored type, so that a date stays a date and a NULL can be told from a value; a column
// the row lacks gives an invalid QVariant.
QVariant value(const db::Recordset& rs, const QString& column)
{
    return rs.HasField(column) ? rs[column] : QVariant();
}

// The first of several column names that the row has.
QString firstText(const db::Recordset& rs, std::initializer_list<const char*> columns)
{
    // The choice goes by which column exists, not by which has a value: if the first existing one
    // is NULL or blank the result is "", and later names are not tried.
    for (const char* column : columns)
        if (rs.HasField(QString::fromLatin1(column)))
            return text(rs, QString::fromLatin1(column));
    return QString();
}

// Looks the company up by account number. An empty number needs no query, and a number without a
// row gives "".
QString companyName(db::Connection& connection, const QString& accountNumber)
{
    if (accountNumber.isEmpty())
        return QString();
    db::Recordset rs = connection.Execute("Select Company From Build_File..tbCoCompany Where AccountNum = " +
                                          db::Quote(accountNumber));
    return rs.IsOpen() && !rs.Eof() ? rs.Fields("Company").Text().trimmed() : QString();
}

QString doctorName(db::Connection& connection, const QString& doctorId)
{
    if (doctorId.isEmpty())
        return QString();
    // In SQL a NULL part would make the whole sum NULL, so isnull turns each missing part into ''.
    // Without a middle name that leaves two blanks in a row, "Ana  Cruz", which simplified() below
    // reduces to "Ana Cruz".
    db::Recordset rs = connection.Execute(
        "Select isnull(FirstName,'') + ' ' + isnull(MiddleName,'') + ' ' + isnull(LastName,'') as DoctorName "
        "From Build_File..tbCoDoctor Where DoctorID = " +
        db::Quote(doctorId));
    return rs.IsOpen() && !rs.Eof() ? rs.Fields("DoctorName").Text().simplified() : QString();
}

} // namespace

void clsPatient::Clear()
{
    HospitalNumber.clear();
    LastName.clear();
    FirstName.clear();
    MiddleName.clear();
    Age.clear();
    Sex.clear();
    TelNumber.clear();
    BirthDate = QVariant();
    BirthPlace.clear();
    Address = clsAddress();
    CivilStatus = clsCodedItem();
    Nationality = clsCodedItem();
    Religion = clsCodedItem();
    Account = clsAccount();
    SSSGSIS.clear();
    Spouse = clsSpouse();
    Father = clsFather();
    Mother = clsMother();
    // With these empty, Update cannot mistake a newly typed person for the loaded one: it refuses
    // an empty number, and a non-empty one never equals the cleared mark.
    loadedNumber_.clear();
    loadedZipCode_.clear();
}

bool clsPatient::LoadPatient(const QString& hospitalNumber)
{
    Clear();
    db::Connection& connection = searchConnection(connection_);
    db::Recordset rs = connection.Execute("Select * From Patient_Data..tbMaster Where HospNum = " +
                                          db::Quote(hospitalNumber.trimmed()));
    // Only a missing tbMaster row fails the load. The rows of tbMaster2 and tbMasterInfo read
    // further down are optional, and their absence just leaves the members they feed empty.
    if (!rs.IsOpen() || rs.Eof())
        return false;
    HospitalNumber = text(rs, "HospNum");
    LastName = text(rs, "LastName");
    FirstName = text(rs, "FirstName");
    MiddleName = text(rs, "MiddleName");
    Age = text(rs, "Age");
    Sex = text(rs, "Sex");
    TelNumber = firstText(rs, {"TelNum", "TelNo", "TelNumber"});
    BirthDate = value(rs, "BirthDate");
    Address.Housestreet = firstText(rs, {"Housestreet", "HouseStreet", "Address1"});
    Address.Barangay = text(rs, "Barangay");
    // The town and province as stored: the windows show the province untouched, and a save writes them back.
    Address.Town = untrimmed(rs, "Town");
    Address.Province = untrimmed(rs, "Province");
    Address.ZipCode = text(rs, "ZipCode");

    // The rest of the person's record: address lines, civil status, nationality, religion, account.
    db::Recordset more =
        connection.Execute("Select m.*, a.Town, a.Province, n.Nationality, r.Religion From Patient_Data..tbMaster2 m "
                           "Left Join Build_File..tbcoAddress a On a.ZipCode = m.ZipCode "
                           "Left Join Build_File..tbCoNationality n On n.NationalityID = m.NationalityID "
                           "Left Join Build_File..tbCoReligion r On r.ReligionID = m.ReligionID Where m.HospNum = " +
                           db::Quote(HospitalNumber));
    // For the address and age, tbMaster comes first and this row only fills what is still empty.
    // The left joins keep the row even when its zip code, nationality or religion has no entry in
    // the build file; the matching name is then empty and the code still loads.
    if (more.IsOpen() && !more.Eof()) {
        if (Address.Housestreet.isEmpty())
            Address.Housestreet = text(more, "Address1");
        if (Address.Barangay.isEmpty())
            Address.Barangay = text(more, "Address2");
        if (Address.ZipCode.isEmpty())
            Address.ZipCode = text(more, "ZipCode");
        // The test trims but the copy does not: a town stored as blanks counts as missing, while a
        // real one keeps its blanks.
        if (Address.Town.trimmed().isEmpty())
            Address.Town = untrimmed(more, "Town");
        if (Address.Province.trimmed().isEmpty())
            Address.Province = untrimmed(more, "Province");
        if (Age.isEmpty())
            Age = text(more, "Age");
        BirthPlace = text(more, "BirthPlace");
        CivilStatus.Code = text(more, "CivilStatus");
        // The code is the position in this list, so "2" gives "Married". For "7", "M" or an empty
        // code the description stays empty and the code is kept as read.
        static const QStringList statuses = {"Child", "Single", "Married", "Widow", "Separated", "Divorced"};
        bool numeric = false;
        const int status = CivilStatus.Code.toInt(&numeric);
        CivilStatus.Description = numeric && status >= 0 && status < statuses.size() ? statuses[status] : QString();
        Nationality.Code = text(more, "NationalityID");
        Nationality.Description = text(more, "Nationality");
        Religion.Code = text(more, "ReligionID");
        Religion.Description = text(more, "Religion");
        Account.AccountNumber = text(more, "AccountNum");
        Account.Company = companyName(connection, Account.AccountNumber);
        SSSGSIS = text(more, "SSSNo");
    }
    db::Recordset family = connection.Execute(
        "Select Spouse, Father, Mother From Patient_Data..tbMasterInfo Where HospNum = " + db::Quote(HospitalNumber));
    if (family.IsOpen() && !family.Eof()) {
        Spouse.SpouseName = text(family, "Spouse");
        Father.FatherName = text(family, "Father");
        Mother.MotherName = text(family, "Mother");
    }
    // Remembered last, since the zip code may have come from tbMaster2 above. Update has to
    // compare with the value the members ended up with, not with the one in tbMaster.
    loadedNumber_ = HospitalNumber.trimmed();
    loadedZipCode_ = Address.ZipCode.trimmed();
    return true;
}

namespace {

// A birth date as the master stores it: "yyyy-mm-dd", or NULL when the value is no date.
QString birthDateLiteral(const QVariant& value)
{
    // Text must read month first with all its digits: "03/09/1980" is stored as 1980-03-09. Other
    // text gives a bare NULL, and Update then empties the stored birth date.
    QDate date;
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        date = value.toDate();
    else
        date = QDate::fromString(value.toString().trimmed(), QStringLiteral("MM/dd/yyyy"));
    return date.isValid() ? db::Quote(date.toString(QStringLiteral("yyyy-MM-dd"))) : QStringLiteral("NULL");
}

// Adds the key row of a table when the number has none yet.
void ensureRow(db::Connection& connection, const QString& table, const QString& hospNum)
{
    // An SQL update of a missing row changes nothing and reports no error, so the row has to exist
    // before Update writes to it. The table name goes into the statement unquoted and must be a
    // fixed name, never input. Called inside the transaction, the added row disappears again on a
    // rollback.
    db::Recordset rs =
        connection.Execute("Select HospNum From Patient_Data.." + table + " Where HospNum = " + db::Quote(hospNum));
    if (!rs.IsOpen() || rs.Eof())
        connection.Execute("Insert Into Patient_Data.." + table + " (HospNum) Values (" + db::Quote(hospNum) + ")");
}

} // namespace

// Writes tbMaster, tbMaster2 and tbMasterInfo together or not at all. The connection is checked
// before the try block, so a missing one throws db::Error instead of returning false. TelNumber is
// loaded by LoadPatient but is not written here.
bool clsPatient::Update()
{
    const QString hospNum = HospitalNumber.trimmed();
    if (hospNum.isEmpty())
        return false;
    db::Connection& connection = searchConnection(connection_);
    connection.BeginTrans();
    try {
        // Each of the three updates must end with this condition, or it would change the rows of
        // all patients. The leading blank separates it from the value before it.
        const QString key = " Where HospNum = " + db::Quote(hospNum);
        // A profile saved with the zip code it was loaded with keeps the town and province it shows; a
        // new zip code brings its own.
        const QString zip = db::Quote(Address.ZipCode.trimmed());
        // Both parts must match. If number 100 was loaded with zip code 1000 and HospitalNumber is
        // then changed to 200, the town and province are looked up even though the zip code is the
        // same. A zip code without an entry makes both NULL. The marks are not renewed by a save,
        // so a changed zip code is looked up on every save until the next load.
        const bool sameZip = hospNum == loadedNumber_ && Address.ZipCode.trimmed() == loadedZipCode_;
        const QString townProvince =
            sameZip ? ", Town = " + db::Quote(Address.Town) + ", Province = " + db::Quote(Address.Province)
                    : ", Town = (Select Town From Build_File..tbcoAddress Where ZipCode = " + zip +
                          "), Province = (Select Province From Build_File..tbcoAddress Where ZipCode = " + zip + ")";
        ensureRow(connection, "tbMaster", hospNum);
        connection.Execute("Update Patient_Data..tbMaster Set LastName = " + db::Quote(LastName) +
                           ", FirstName = " + db::Quote(FirstName) + ", MiddleName = " + db::Quote(MiddleName) +
                           ", Sex = " + db::Quote(Sex) + ", BirthDate = " + birthDateLiteral(BirthDate) +
                           ", Housestreet = " + db::Quote(Address.Housestreet) +
                           ", Barangay = " + db::Quote(Address.Barangay) + townProvince + key);
        ensureRow(connection, "tbMaster2", hospNum);
        // The street and barangay are stored a second time here as Address1 and Address2, the
        // columns LoadPatient falls back on when tbMaster has none. Keep the two statements in
        // step.
        connection.Execute(
            "Update Patient_Data..tbMaster2 Set Address1 = " + db::Quote(Address.Housestreet) +
            ", Address2 = " + db::Quote(Address.Barangay) + ", ZipCode = " + db::Quote(Address.ZipCode) +
            ", CivilStatus = " + db::Quote(CivilStatus.Code) + ", SSSNo = " + db::Quote(SSSGSIS) +
            ", BirthPlace = " + db::Quote(BirthPlace) + ", NationalityID = " + db::Quote(Nationality.Code) +
            ", ReligionID = " + db::Quote(Religion.Code) + ", AccountNum = " + db::Quote(Account.AccountNumber) + key);
        ensureRow(connection, "tbMasterInfo", hospNum);
        connection.Execute("Update Patient_Data..tbMasterInfo Set Spouse = " + db::Quote(Spouse.SpouseName) +
                           ", Father = " + db::Quote(Father.FatherName) + ", Mother = " + db::Quote(Mother.MotherName) +
                           key);
        connection.CommitTrans();
    } catch (const std::exception&) {
        // A rollback that throws as well, for instance on a lost connection, is swallowed so that
        // the caller still gets false.
        try {
            connection.RollbackTrans();
        } catch (const std::exception&) {
        }
        return false;
    }
    return true;
}

void clsAdmission::Clear()
{
    AdmissionNumber.clear();
    Account = clsAccount();
    AdmissionDate = DischargeDate = BillingDate = QVariant();
    Creditline = 0;
    AdmittingClerk.clear();
    BillingClerk.clear();
    DischargeClerk.clear();
    Age.clear();
    Remarks.clear();
    Guarantor = clsGuarantor();
    Room = clsRoom();
    AttendingDoctor1 = clsDoctorName();
    // The patient is part of the stay, so a failed OpenAdmission does not leave the previous
    // patient in view.
    Patient.Clear();
}

bool clsAdmission::OpenAdmission(const QString& admissionNumber, const QString& hospitalNumber)
{
    Clear();
    db::Connection& connection = searchConnection(connection_);
    QString sql = "Select * From Patient_Data..tbPatient Where IDNum = " + db::Quote(admissionNumber.trimmed());
    // With a hospital number both must match, so a stay of another patient is not opened. Without
    // one the admission number alone decides.
    if (!hospitalNumber.trimmed().isEmpty())
        sql += " and HospNum = " + db::Quote(hospitalNumber.trimmed());
    db::Recordset rs = connection.Execute(sql);
    if (!rs.IsOpen() || rs.Eof())
        return false;
    AdmissionNumber = text(rs, "IDNum");
    Account.AccountNumber = text(rs, "AccountNum");
    AdmissionDate = value(rs, "AdmDate");
    DischargeDate = value(rs, "DcrDate");
    BillingDate = value(rs, "BillingDate");
    // The stay's own credit line is taken first; tbPatient2 is asked further down only if this is
    // zero. With 0 here and 5000 there the result is 5000, while 3000 here stands whatever is
    // there.
    Creditline = lang::CurrencyOrZero(text(rs, "CreditLine"));
    AdmittingClerk = firstText(rs, {"AdmittingClerk", "UserID"});
    BillingClerk = text(rs, "BillingClerk");
    DischargeClerk = text(rs, "DischargeClerk");
    Room.RoomId = text(rs, "RoomID");
    const QString doctor = firstText(rs, {"AttendingDr1", "AttendingDoctor1", "DoctorID1"});
    const QString hospNum = text(rs, "HospNum");
    Account.Company = companyName(connection, Account.AccountNumber);
    AttendingDoctor1.CompleteName = doctorName(connection, doctor);
    // A room code that tbcoRoom does not know stays in RoomId, with the rate and class left as
    // Clear set them.
    if (!Room.RoomId.isEmpty()) {
        db::Recordset room =
            connection.Execute("Select * From Build_File..tbcoRoom Where RoomID = " + db::Quote(Room.RoomId));
        if (room.IsOpen() && !room.Eof()) {
            Room.RoomRate = lang::CurrencyOrZero(text(room, "RoomRate"));
            Room.RoomClassID = untrimmed(room, "RoomClassID");
        }
    }
    // The hospital number stored with the stay goes before the caller's. The result is not
    // checked: a stay whose patient has no master row still opens, with an empty Patient.
    Patient.LoadPatient(hospNum.isEmpty() ? hospitalNumber : hospNum);
    // The age recorded with the stay goes first, because the master's age may have moved on since.
    // The fallback reads Patient.Age and so must follow LoadPatient.
    Age = text(rs, "Age");
    if (Age.isEmpty())
        Age = Patient.Age;
    db::Recordset more = connection.Execute("Select Remarks, CreditLine From Patient_Data..tbPatient2 Where IDNum = " +
                                            db::Quote(AdmissionNumber));
    if (more.IsOpen() && !more.Eof()) {
        Remarks = text(more, "Remarks");
        // The credit line granted at admission is kept with the stay's other admission details.
        if (Creditline.IsZero())
            Creditline = lang::CurrencyOrZero(text(more, "CreditLine"));
    }
    db::Recordset guarantor = connection.Execute("Select * From Patient_Data..tbPatientGuarantor Where IDNum = " +
                                                 db::Quote(AdmissionNumber));
    // A stay without a guarantor row still opens, and its Guarantor stays empty.
    if (guarantor.IsOpen() && !guarantor.Eof()) {
        Guarantor.GuarantorName = text(guarantor, "GuarantorName");
        Guarantor.GuarantorAddress = text(guarantor, "GuarantorAddress");
        Guarantor.GuarantorTelNumber = text(guarantor, "GuarantorTelNum");
        Guarantor.GuarantorEmployer = text(guarantor, "GuarantorEmployer");
    }
    return true;
}

void clsOutPatient::Clear()
{
    IdNum.clear();
    HospitalNumber.clear();
    Account = clsAccount();
    AdmissionDate = DischargeDate = BillingDate = QVariant();
    Doctor1 = clsDoctorName();
}

// Finds the visit by its number alone and resolves the company and doctor names. The patient is
// not loaded with it as in OpenAdmission; only HospitalNumber is set, which a caller can hand to
// LoadPatient.
bool clsOutPatient::OpenOutPatient(const QString& visitNumber)
{
    Clear();
    db::Connection& connection = searchConnection(connection_);
    db::Recordset rs = connection.Execute("Select * From Patient_Data..tbOutPatient Where IDNum = " +
                                          db::Quote(visitNumber.trimmed()));
    if (!rs.IsOpen() || rs.Eof())
        return false;
    IdNum = text(rs, "IDNum");
    HospitalNumber = text(rs, "HospNum");
    Account.AccountNumber = text(rs, "AccountNum");
    AdmissionDate = value(rs, "AdmDate");
    DischargeDate = value(rs, "DcrDate");
    BillingDate = value(rs, "BillingDate");
    Account.Company = companyName(connection, Account.AccountNumber);
    Doctor1.CompleteName = doctorName(connection, firstText(rs, {"DoctorID1", "Doctor1", "AttendingDr1"}));
    return true;
}

// The statement runs exactly as given, so callers must quote the values they put into it. Without
// a connection it throws.
db::Recordset clsPatientClass::ExecuteCommand(const QString& sql)
{
    return searchConnection(connection_).Execute(sql);
}

clsPatientSearch::clsPatientSearch() = default;
clsPatientSearch::~clsPatientSearch() = default;

bool clsPatientSearch::InitConnection(const QString& connectionString, const QString& mtsServer)
{
    (void)mtsServer; // no middle tier: the component reaches the database through the log-in's connection
    // When no connection answers to the string, the one already in use stays in place.
    std::shared_ptr<db::Connection> connection = ShareConnection(connectionString);
    if (!connection)
        return false;
    UseConnection(std::move(connection));
    return true;
}

bool clsPatientSearch::validateroom(const QString& room)
{
    // Emptied first, so that a false result never leaves the room of an earlier call in Room.
    // Unlike the loaders, this returns false instead of throwing when there is no connection.
    Room = clsRoom();
    if (room.isEmpty() || !raw_)
        return false;
    db::Recordset rs = raw_->Execute("Select * From Build_File..tbcoRoom Where RoomID = " + db::Quote(room));
    if (!rs.IsOpen() || rs.Eof())
        return false;
    Room.RoomId = text(rs, "RoomID");
    Room.RoomClassID = untrimmed(rs, "RoomClassID");
    Room.RoomRate = lang::CurrencyOrZero(text(rs, "RoomRate"));
    return true;
}

void clsPatientSearch::UseConnection(std::shared_ptr<db::Connection> connection)
{
    // The parameter is empty after the move, so the raw pointer must be taken from connection_.
    // Setting raw_ is what switches the member objects over, since they refer to that very
    // variable; a null connection makes their next query throw.
    connection_ = std::move(connection);
    raw_ = connection_.get();
}

} // namespace components
