#pragma once

#include "platform/lang/Currency.h"
#include "platform/ui/Form.h"

#include <QList>
#include <QPointer>

#include <optional>

namespace db {
class Connection;
} // namespace db

namespace posting {

// Inside a charging run's save: holds the receivable lines against every other workstation and reads again what
// the account owes of the stay (a personal account: the patient's own lines), to the cent. The interest was
// computed on `listed`; when another workstation posted a payment or charged interest since, the answer is the
// refusal naming the stay's balance as it stands now.
std::optional<QString> UnpaidBalanceChangedSince(db::Connection& connection, const QString& account,
                                                 const QString& hospNum, const QString& stay, lang::Currency listed);

struct InterestPeriod;
// Inside a charging run's save: holds the interest charges against every other workstation and answers whether the
// account's balance of the stay was charged interest in the period already (by this list or any other run).
bool InterestChargedAlready(db::Connection& connection, const QString& account, const QString& hospNum,
                            const QString& stay, const InterestPeriod& period);

} // namespace posting

class QGroupBox;
class QPushButton;
class ctlGrid;

namespace ui {
class DatePicker;
}

// The patients of an account with unpaid balances and the interest the server computed on each; the
// rows marked "Y" are charged together, or the list is printed.
class frmInterest : public ui::Form, public ui::DefaultInstance<frmInterest> {
    Q_OBJECT

public:
    // Set by the unpaid-bills window before it shows this one.
    double Interest = 0; // not money: the rate, in per cent
    QString AccountNum;
    QString AccountName;
    QString StartDate; // mm/dd/yyyy
    QString EndDate;

    QPointer<QGroupBox> fraList;
    QPointer<ctlGrid> grdCharges;
    QPointer<ui::DatePicker> dtpDate;
    QPointer<QPushButton> cmdPrint;
    QPointer<QPushButton> fltAssess;

    void InitializeGrid();
    void ClearGridCharges();
    void LoadInterest();
    void cmdPrint_Click();
    void fltAssess_Click();

protected:
    void BuildControls() override;
    void Form_Load() override;
};
