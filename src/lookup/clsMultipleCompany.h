#pragma once

#include <QString>

// The choice of one of the accounts that pay a stay with several: Validate shows the stay's
// accounts in frmSearchCompany and takes the chosen account's number and company name
// ("PERSONAL" when the chosen code names no company).
class clsMultipleCompany {
public:
    const QString& Company() const { return company_; }
    void SetCompany(const QString& company) { company_ = company; }
    const QString& AccountNum() const { return accountNum_; }
    void SetAccountNum(const QString& accountNum) { accountNum_ = accountNum; }
    // True when an account was chosen; Company and AccountNum change only then.
    bool Validate(const QString& IDNUM);

private:
    QString company_;
    QString accountNum_;
};

namespace lookup {
QString MultipleCompanyQuery(const QString& idNum);
QString CompanyByAccountSql(const QString& accountNum);
} // namespace lookup
