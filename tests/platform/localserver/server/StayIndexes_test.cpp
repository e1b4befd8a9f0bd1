#include "ServerFixture.h"

#include <QRegularExpression>

namespace {

// Rows that opening a stay and posting a charge on it reach by the stay's number, in tables that grow with
// every stay.
class StayIndexes : public ServerTest {
protected:
    // How SQLite ran the statements the server sent for one statement of the program (which it runs), but
    // for those that the server runs inside another (traced as comments).
    QStringList planOf(const QString& statement)
    {
        QStringList ran;
        localserver::SetStatementTrace([&ran](const QString& sql) { ran << sql; });
        server->Connect()->Execute(statement);
        localserver::SetStatementTrace({});
        QStringList plan;
        for (const QString& sql : ran)
            if (!sql.startsWith(QLatin1String("--")))
                for (const auto& row : db->RunNative("EXPLAIN QUERY PLAN " + sql).results.value(0).rows)
                    plan << row.value(3).toString();
        return plan;
    }
};

// Found through an index, with the stay numbers still compared as the server compares text (letter case
// and trailing blanks aside): the same rows as a scan.
TEST_F(StayIndexes, AStaysGuarantorsAndTheDiscountDetailsAPostingClearsAreFoundThroughIndexes)
{
    db->RunNative("INSERT INTO Patient_Data.tbPatientGuarantor (IDNum, GuarantorName) VALUES "
                  "('0000501', 'ROSA'), ('0000501 ', 'PEDRO'), ('0000502', 'ANA')");
    db->RunNative("INSERT INTO Billing.tbBillingDiscountDetails (IDNum, RevenueID, Amount) VALUES "
                  "('0000501', 'LB', 10), ('0000501 ', 'lb', 20), ('0000501', 'XR', 30), ('0000502', 'LB', 40)");
    struct Case {
        const char* statement;
        const char* index;
    };
    for (const Case& c :
         {Case{"Select * From Patient_Data..tbPatientGuarantor Where IDNum = '0000501'", "ixPatientGuarantorStay"},
          Case{"Billing..sp_BILLING_DeleteExistingDiscountDetails '0000501','LB'", "ixDiscountDetailsStay"}}) {
        SCOPED_TRACE(c.statement);
        const QStringList plan = planOf(QString::fromLatin1(c.statement));
        EXPECT_EQ(plan.filter(QRegularExpression(QStringLiteral("^SEARCH .* USING INDEX %1 ").arg(c.index))).size(), 1)
            << plan.join('\n').toStdString();
        EXPECT_EQ(plan.filter(QRegularExpression("^SCAN .*(tbPatientGuarantor|tbBillingDiscountDetails)"))
                      .join('\n')
                      .toStdString(),
                  "");
    }

    QStringList guarantors;
    for (const auto& row : rows("Select GuarantorName From Patient_Data..tbPatientGuarantor Where IDNum = '0000501'"))
        guarantors << row.value(0).toString();
    guarantors.sort();
    EXPECT_EQ(guarantors, (QStringList{"PEDRO", "ROSA"}));
    EXPECT_EQ(scalar("select sum(Amount) from Billing..tbBillingDiscountDetails"), QVariant(70.0))
        << "only the stay's laboratory details are cleared";
}

} // namespace
