#include "statements/DepartmentStatements.h"

#include "core/Session.h"
#include "lookup/clsSearchDepartment.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"

namespace statements {

namespace {
class LookupDepartmentPicker : public DepartmentPicker {
public:
    bool Search(QString& code) override { return search_.SearchDepartment(code); }
    QString Code() const override { return search_.Code(); }
    QString Description() const override { return search_.Description(); }

private:
    clsSearchDepartment search_;
};
} // namespace

std::function<std::unique_ptr<DepartmentPicker>()>& DepartmentPickerFactory()
{
    static std::function<std::unique_ptr<DepartmentPicker>()> factory = [] {
        return std::unique_ptr<DepartmentPicker>(std::make_unique<LookupDepartmentPicker>());
    };
    return factory;
}

QString AgeQuery(const QString& stay, const QString& hospNum)
{
    if (lang::IsNumeric(stay))
        return QStringLiteral("select * from PATIENT_DATA..tbPatient where IDNum = ") + db::Quote(stay);
    return QStringLiteral("select * from PATIENT_DATA..tbMaster where HospNum = ") + db::Quote(hospNum);
}

QString LookUpAge(const QString& stay, const QString& hospNum)
{
    db::Recordset rs = session::OpenClient(AgeQuery(stay, hospNum));
    QString age;
    if (!rs.Eof()) {
        const QVariant value = rs["Age"];
        if (!value.isNull() && lang::Trim(lang::ToText(value)) != u"0")
            age = lang::ToText(value);
    }
    rs.Close();
    return age;
}

} // namespace statements
