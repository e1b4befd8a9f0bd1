/*
 * Gives the program shared text, date and name checks, draws new record numbers, looks up
 * descriptions and saves postings through stored procedures. The saving functions share one path:
 * a statement builder checks the number of values and quotes them, buildAndRun turns a wrong count
 * into a message, and runWrapped executes on the session's connection and answers whether it
 * worked. On failure these wrappers and the numbering procedures show a message and return false
 * or an empty string, while the company and zip look-ups and the charge slip counter catch
 * nothing, so errors reach the caller.
 */
#include "core/ModAR.h"

#include "core/ModCompany.h"
#include "core/ModTOLV.h"
#include "core/Session.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/ProgressBar.h"

#include <QApplication>

#include <cmath>

namespace ModAR {

// The result has exactly the asked length, except that short text stays short when fill is empty.
// "42" with fill "0" and length 5 gives "00042"; with length 1 it is cut to "4".
QString PadLeft(const QString& text, const QString& fill, int length)
{
    if (length > text.size()) {
        // Only the first character of fill is used, so an empty fill must leave before fill[0] is
        // read.
        if (fill.isEmpty())
            return text;
        return QString(length - text.size(), fill[0]) + text;
    }
    // Text that is too long loses its right end; a negative length counts as zero, because left()
    // would otherwise return the whole text.
    return text.left(std::max<int>(length, 0));
}

QString ProperCase(const QString& text)
{
    QString result = text;
    // Starts at the second character, so the first keeps its case: "DELA CRUZ" becomes "Dela
    // Cruz", but "dela cruz" becomes "dela Cruz".
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar before = text[i - 1];
        const bool wordStart = before == u',' || before == u'-' || before == u' ';
        result[i] = wordStart ? text[i].toUpper() : text[i].toLower();
    }
    return result;
}

QString VarToText(const QVariant& value)
{
    if (lang::Trim(lang::ToText(value)).isEmpty())
        return QString();
    if (lang::IsNumeric(value)) {
        // The language's Str form: always a decimal point, never a group separator.
        if (value.metaType() == QMetaType::fromType<lang::Currency>())
            return lang::Trim(lang::Str(value.value<lang::Currency>()));
        // Currency has returned before this line, so its amount never goes through a double.
        return lang::Trim(lang::Str(lang::CDbl(value)));
    }
    return lang::ToText(value);
}

// Whole years completed at asOfDate. Zero also stands for a blank or invalid date and for a birth
// after asOfDate, so callers can't tell these from an infant.
int ComputeAge(const QString& birthDate, const QString& asOfDate)
{
    if (birthDate == u"  /  /    " || !lang::IsDate(birthDate) || !lang::IsDate(asOfDate))
        return 0;
    const QDate born = lang::CDate(birthDate).date();
    const QDate asOf = lang::CDate(asOfDate).date();
    if (born > asOf)
        return 0;
    int years = asOf.year() - born.year();
    // The birthday has not come yet in the last year: born 05/20/2000 and seen on 05/19/2024 gives
    // 24, less one is 23.
    if (asOf.month() < born.month() || (asOf.month() == born.month() && asOf.day() < born.day()))
        --years;
    return int(years);
}

QString DaysInMonth(int month, int year)
{
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return QStringLiteral("31");
    case 4:
    case 6:
    case 9:
    case 11:
        return QStringLiteral("30");
    case 2:
        // The date check decides the leap year: "02/29/2024" is a date and gives 29, "02/29/2023"
        // is not and gives 28.
        return lang::IsDate(lang::Format(int(month), QStringLiteral("00")) + QStringLiteral("/29/") +
                            QString::number(year))
                   ? QStringLiteral("29")
                   : QStringLiteral("28");
    default:
        return QString();
    }
}

// True means the name may be kept. The checks run from cheap to costly: blank, then labels, then
// the database, and the user is asked only about a name the database does not know.
bool ValidateName(const QString& name, bool blankResult, bool isLastName)
{
    if (ModCompany::IsBlank(name))
        return blankResult;

    // The blanks at both ends let a label match at the start or end of the name. " SR " and " JR "
    // need a whole word, while " II" and " IV" match any word beginning so, "III" included.
    const QString padded = u' ' + name + u' ';
    for (const char16_t* label : {u" SR ", u" JR ", u" II", u" IV"}) {
        if (padded.contains(QStringView(label), Qt::CaseSensitive)) {
            ui::MsgBox(
                QStringLiteral("Please enter labels like Jr, Sr, II, VI or the like in the patient's firstname..."),
                ui::vbCritical);
            return false;
        }
    }

    if (!ModTOLV::PatientQuery)
        throw db::Error(QStringLiteral("The patient search is not connected."));
    db::Recordset known = ModTOLV::PatientQuery->ExecuteCommand(
        QStringLiteral("Patient_Data..sp_Adm_ValidateLastName ") + db::Quote(lang::Trim(name)));
    if (known.IsOpen() && !known.Eof())
        return true;

    const QString prompt = QStringLiteral("The ") +
                           (isLastName ? QStringLiteral("last name") : QStringLiteral("middle name")) +
                           QStringLiteral(" '") + padded +
                           QStringLiteral("' may not be spelled correctly. Select the 'Yes' botton if correct or "
                                          "'No' botton if not...");
    return ui::MsgBox(prompt, ui::vbCritical | ui::vbYesNo) == ui::vbYes;
}

// An apostrophe becomes a backquote; other keys go through the upper-case rule.
int UpperCaseKey(int keyCode)
{
    return keyCode == '\'' ? '`' : ui::UpperCaseLetter(keyCode);
}

void InitProgressBar(ui::ProgressBar& bar, int firstStep, int lastStep)
{
    bar.SetMin(0);
    // Both ends count as steps: 3 to 10 gives a maximum of 8. A single step leaves the bar's
    // visibility as it was.
    bar.SetMax(lastStep - firstStep + 1);
    if (lastStep - firstStep > 0)
        bar.setVisible(true);
}

// ---- Charge-slip, hospital and stay numbers; shared look-ups; procedure wrappers ----

namespace {

// One of the three numbering procedures of the patient database: its output parameter is the number.
QString numberFromProcedure(const QString& procedure, const QString& parameter, int size, const QString& failure)
{
    try {
        db::Command command;
        command.ActiveConnection = &session::Connection();
        command.CommandType = db::CommandType::StoredProc;
        command.CommandText = procedure;
        command.Parameters.append(db::Command::CreateParameter(parameter, db::DataType::VarChar,
                                                               db::ParameterDirection::Output, size, QString("")));
        command.Execute();
        const QVariant value = command.Parameters.first().Value;
        // Thrown only to reach the handler below, so a null, a blank number and a database error
        // all end in the caller's failure text and an empty result.
        if (value.isNull())
            throw std::runtime_error("Invalid use of Null");
        // A procedure that answers with no number has not assigned one: a record must never be
        // registered under an empty (or a bare "P") number.
        if (lang::Trim(value.toString()).isEmpty())
            throw std::runtime_error("The numbering procedure returned no number.");
        return value.toString();
    } catch (const std::exception&) {
        ui::MsgBox(failure, ui::vbCritical, "Error");
        return QString();
    }
}

// A statement of the wrappers: procedure, a blank, then every value as a text literal.
QString procedureCall(const QString& procedure, const QStringList& values)
{
    QStringList literals;
    literals.reserve(values.size());
    for (const QString& value : values)
        literals.append(db::Quote(value));
    return procedure + " " + literals.join(", ");
}

// Answers true only when the statement ran. After a failure the message has been shown and the
// pointer is left as it was.
bool runWrapped(const QString& statement, bool restorePointer)
{
    try {
        session::Connection().Execute(statement);
    } catch (const db::Error& error) {
        ui::MsgBox(error.Description(), ui::vbCritical, "Error!");
        return false;
    } catch (const std::exception& error) {
        ui::MsgBox(QString::fromUtf8(error.what()), ui::vbCritical, "Error!");
        return false;
    }
    // The caller shows the hourglass while it saves; these wrappers give the user the normal pointer back
    // (the caller's hourglass still ends in its own time).
    if (restorePointer && QApplication::overrideCursor())
        QApplication::changeOverrideCursor(QCursor(Qt::ArrowCursor));
    return true;
}

// Builds a wrapper's statement from its values (a wrong count is shown as the error) and runs it.
bool buildAndRun(QString (*statementOf)(const QStringList&), const QStringList& values, bool restorePointer)
{
    QString statement;
    try {
        statement = statementOf(values);
    } catch (const std::exception& error) {
        ui::MsgBox(QString::fromUtf8(error.what()), ui::vbCritical, "Error!");
        return false;
    }
    return runWrapped(statement, restorePointer);
}

} // namespace

// The client code is tested before the print sequence. Number 123 gives "PK123" or "B123" for that
// client, fifteen digits ending in 123 under sequence 1, and otherwise "C000123AR". Padding never
// cuts a longer number, and package matters only in the first form.
QString FormatChargeSlipNumber(qlonglong number, const QString& clientCode, bool package, int birPrintSequence)
{
    if (clientCode == "VEXTIN")
        return (package ? "PK" : "B") + QString::number(number);
    if (birPrintSequence == 1)
        return QString::number(number).rightJustified(15, '0');
    return "C" + QString::number(number).rightJustified(6, '0') + "AR";
}

QString GetNewChargeSlipNumber(bool package)
{
    return GetNewChargeSlipNumber(package, session::Connection());
}

QString GetNewChargeSlipNumber(bool package, db::Connection& connection)
{
    // The counter is read and written back inside the drawing function, so the number is stored
    // before it is formatted. An empty table gets its first row with 1, and a null counter also
    // yields 1.
    const qlonglong next = session::DrawNumber(connection, "BILLING..tbBillChargeSlip", [&] {
        db::Recordset rs = connection.OpenRecordset("select * from BILLING..tbBillChargeSlip", db::CursorType::Dynamic,
                                                    db::LockType::Optimistic);
        qlonglong drawn = 1;
        if (rs.Eof()) {
            connection.Execute("INSERT INTO BILLING..tbBillChargeSlip ( LastChargeSlipNumber ) Values ( " +
                               QString::number(drawn) + " )");
        } else {
            const QVariant last = rs["LastChargeSlipNumber"];
            // A stored 41 draws 42; the UPDATE below has no condition, so it sets every row of the
            // table.
            drawn = last.isNull() ? 1 : std::llround(last.toDouble()) + 1;
            connection.Execute("UPDATE BILLING..tbBillChargeSlip SET LastChargeSlipNumber = " + QString::number(drawn) +
                               " ");
        }
        rs.Close();
        return drawn;
    });
    return FormatChargeSlipNumber(next, ModTOLV::ClientCode, package, ModTOLV::ActivateBIRPrintSequence);
}

QString GetNewHospNum()
{
    return numberFromProcedure("Patient_Data..sp_adm_GetNewHospNum", "@HospNum", 8, "Unable to assign a new hospnum");
}

QString GetNewOPDID()
{
    const QString number =
        numberFromProcedure("Patient_Data..sp_aopd_GetNewOPDID", "@IdNum", 10, "Unable to assign a new OPD Number");
    // An empty answer means the failure was already shown, so it stays empty instead of becoming a
    // bare "P".
    return number.isEmpty() ? QString() : "P" + number;
}

QString GetTempIDNum()
{
    return numberFromProcedure("Patient_Data..sp_adm_GetTempIDNum", "@IdNum", 10,
                               "Unable to assign a new Admission Number");
}

QString GetCompanyClass(const QString& accountNumber)
{
    db::Recordset rs = session::Connection().OpenRecordset(
        "Select Class from Build_File..tbCoCompany Where AccountNum = " + db::Quote(accountNumber),
        db::CursorType::Dynamic, db::LockType::ReadOnly);
    const QString companyClass = rs.Eof() ? QString() : rs.Fields("Class").Text();
    rs.Close();
    return companyClass;
}

// Errors are swallowed without a message, so a failed look-up and an unknown employee both give an
// empty name.
QString GetClerkName(const QString& employeeCode)
{
    try {
        db::Recordset rs =
            session::Connection().Execute("Patient_Data..sp_Adm_GetClerkName " + db::Quote(employeeCode));
        if (!rs.IsOpen() || rs.Eof())
            return QString();
        return rs.Fields("employeename").Text();
    } catch (const std::exception&) {
        return QString();
    }
}

QString GetZipCodeDesc(const QString& zipCode)
{
    // ISNULL keeps one missing part from making the whole text null. The comma stays in any case:
    // a null town gives ", " and the province.
    db::Recordset rs = session::Connection().OpenRecordset(
        "Select ISNULL( Town, '' ) + ', ' + ISNULL( Province, '' ) as ZipCodeDesc From Build_File..tbcoAddress "
        "Where ZipCode = " +
            db::Quote(zipCode),
        db::CursorType::Dynamic, db::LockType::ReadOnly);
    const QString description = rs.Eof() ? QString() : rs.Fields("ZipCodeDesc").Text();
    rs.Close();
    return description;
}

// Builds the call up to the fourteenth value and ignores further ones, so another statement can
// append its own ending. The order of values is the procedure's parameter order.
QString ManualPostingLeadingValues(const QStringList& values)
{
    if (values.size() < 14)
        throw std::invalid_argument("the manual posting's leading values are 14");
    // Only blanks are trimmed from the hospital number and the account; other characters are sent as typed.
    QString sql = "Billing..sp_Tolv_ManualPosting  " + db::Quote(lang::Trim(values[0])) + " , " + db::Quote(values[1]) +
                  ", " + db::Quote(values[2]) + ", " + db::Quote(values[3]) + ", " + db::Quote(lang::Trim(values[4])) +
                  ",  ";
    QStringList rest;
    for (int i = 5; i < 14; ++i)
        rest.append(db::Quote(values[i]));
    return sql + rest.join(", ");
}

QString ManualPostingStatement(const QStringList& values)
{
    // The count must be exact here, since the leading part accepts longer lists and would silently
    // drop a surplus value.
    if (values.size() != 15)
        throw std::invalid_argument("the manual posting takes 15 values");
    return ManualPostingLeadingValues(values) + ", " + db::Quote(values[14]);
}

bool SaveManualPosting(const QStringList& values)
{
    return buildAndRun(&ManualPostingStatement, values, true);
}

QString UpdateMasterFileStatement(const QStringList& values)
{
    if (values.size() != 12)
        throw std::invalid_argument("the master-file update takes 12 values");
    return procedureCall("Billing..sp_TOLV_UpdateMasterFile", values);
}

bool UpdateMasterFile(const QStringList& values)
{
    return buildAndRun(&UpdateMasterFileStatement, values, true);
}

QString SaveChargesStatement(const QStringList& values)
{
    if (values.size() != 12)
        throw std::invalid_argument("the ledger line takes 12 values");
    return procedureCall("BILLING..sp_TOLV_SaveCharges", values);
}

// Unlike the other two wrappers, this one leaves the pointer alone, so a caller's hourglass stays
// on after each ledger line.
bool SaveCharges(const QStringList& values)
{
    return buildAndRun(&SaveChargesStatement, values, false);
}

} // namespace ModAR
