/*
 * Takes a kind of department statement through to its preview: it looks up the age, asks for a
 * department or a date range where the kind needs one, and hands the answers to DepartmentPlan. A
 * department search that gives nothing ends the run before the date window opens. The two dates
 * come in as references and are read only after the date window has closed, so the caller has to
 * pass the live fields and not copies.
 */
#include "statements/DepartmentStatements.h"

#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "core/StayKind.h"
#include "lookup/clsSearchDepartment.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Dialogs.h"
#include "reportwindows/frmReportDateEntry.h"
#include "statements/StatementRoutines.h"

namespace statements {

namespace {
// Code and Description read the same search object that Search ran on, so they are asked for only
// after Search gave true.
class LookupDepartmentPicker : public DepartmentPicker {
public:
    bool Search(QString& code) override { return search_.SearchDepartment(code); }
    QString Code() const override { return search_.Code(); }
    QString Description() const override { return search_.Description(); }

private:
    clsSearchDepartment search_;
};
} // namespace

// The reference leads to a single static function object, so assigning through it changes the
// picker for all later statements.
std::function<std::unique_ptr<DepartmentPicker>()>& DepartmentPickerFactory()
{
    static std::function<std::unique_ptr<DepartmentPicker>()> factory = [] {
        return std::unique_ptr<DepartmentPicker>(std::make_unique<LookupDepartmentPicker>());
    };
    return factory;
}

QString AgeQuery(const QString& stay, const QString& hospNum)
{
    if (staykind::IsInPatient(stay))
        return QStringLiteral("select * from PATIENT_DATA..tbPatient where IDNum = ") + db::Quote(stay);
    return QStringLiteral("select * from PATIENT_DATA..tbMaster where HospNum = ") + db::Quote(hospNum);
}

QString LookUpAge(const QString& stay, const QString& hospNum)
{
    db::Recordset rs = session::OpenClient(AgeQuery(stay, hospNum));
    QString age;
    if (!rs.Eof()) {
        const QVariant value = rs["Age"];
        // The test for zero trims but the result does not: " 0 " counts as no age, while other
        // text is returned as ToText gives it.
        if (!value.isNull() && lang::Trim(lang::ToText(value)) != u"0")
            age = lang::ToText(value);
    }
    rs.Close();
    return age;
}

void PrintDepartmentStatement(DepartmentStatement kind, const StatementState& s, const QString& startDate,
                              const QString& endDate)
{
    const bool ranged = kind == DepartmentStatement::AllDepartments || kind == DepartmentStatement::SpecificDepartment;
    // The executive plan needs no query, since DepartmentPlan cuts its values off before the
    // position of the age.
    const QString age =
        kind == DepartmentStatement::ExecutivePlan ? QString() : LookUpAge(s.admissionNumber, s.hospNum);
    QString code, name;
    if (kind == DepartmentStatement::SpecificDepartment) {
        const std::unique_ptr<DepartmentPicker> picker = DepartmentPickerFactory()();
        if (!picker->Search(code)) {
            ui::MsgBox(QStringLiteral("Please select a Department to View / Print."), ui::vbInformation,
                       QStringLiteral("Information"));
            return;
        }
        code = picker->Code();
        name = picker->Description();
    }
    if (ranged) {
        frmReportDateEntry& dates = frmReportDateEntry::Default();
        dates.FormType = 1;
        dates.Show(ui::Modal);
    }
    reportoutput::Show(
        PreparePlan(DepartmentPlan(s, kind, age, startDate, endDate, code)),
        {.caption = DepartmentCaption(kind, name), .groupTree = kind == DepartmentStatement::ExecutivePlan});
}

} // namespace statements
