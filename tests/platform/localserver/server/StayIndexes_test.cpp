#include "ServerFixture.h"

#include <QRegularExpression>

namespace {

// Rows that opening a stay, posting a charge on it, listing an invoice's stays for batch allocation and
// finding a stay in the allocation window reach by the stay's number (or the invoice's, the account's), in
// tables that grow with every stay.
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

    // Every step of a plan that reads a growing table whole or indexes it first, which a statement that
    // seeks a few stays must not do.
    static QString scans(const QStringList& plan)
    {
        return plan
            .filter(QRegularExpression("^SCAN .*(tbBillDailyBill|tbBillOPDailyOut|tbTolvLedger|tbTolvPartition|"
                                       "tbPatient|tbOutPatient|tbTolvMaster)|AUTOMATIC"))
            .join('\n');
    }
    static int searches(const QStringList& plan, const QString& index)
    {
        return int(plan.filter(QRegularExpression(QStringLiteral("^SEARCH .* USING (COVERING )?INDEX %1 ").arg(index)))
                       .size());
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
        // The clearing reads the details again to keep those of a discount that stands: through the index too.
        EXPECT_GE(plan.filter(QRegularExpression(QStringLiteral("^SEARCH .* USING INDEX %1 ").arg(c.index))).size(), 1)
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

// An invoice's stays are found through the invoice number, each in its own register, and what the invoice's account
// owes of each through its receivable lines of the stay; the sums are those of both line tables.
TEST_F(StayIndexes, BatchAllocationListsAnInvoicesStaysThroughIndexes)
{
    db->RunNative("INSERT INTO Billing.tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('0000501', '00000051', "
                  "'C001'), ('0000502', '00000052', 'C001'), ('0000503', '00000053', 'C001')");
    db->RunNative("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AccountNum) VALUES ('0000501', '00000051', "
                  "'C001'), ('0000502', '00000052', 'C001'), ('0000503', '00000053', 'C001')");
    db->RunNative("INSERT INTO Billing.tbTolvLedger (IDNum, AccountNum, InvoiceNum) VALUES ('0000501', 'C001', "
                  "'TI-1'), ('0000502', 'C001', 'ti-1 '), ('0000503', 'C001', 'TI-2')");
    db->RunNative("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Amount, DrCr) VALUES "
                  "('0000501', 'LB', 'LB1', 1000, 'D'), ('0000501', 'PY', 'CASH', 300, 'C'), "
                  "('0000501', 'MD', '1002', 500, 'P'), ('0000501', 'FP', '1002', 200, 'P'), "
                  "('0000502', 'RB', 'RB1', 700, 'D'), ('0000503', 'RB', 'RB1', 900, 'D')");
    db->RunNative("INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, ItemID, Amount, DrCr) VALUES "
                  "('0000502', 'XR', 'XR1', 50, 'D'), ('0000502', 'MD', '1003', 80, 'P')");
    const QString dump = "Billing..TOLV_DumpBatchInvoicePayment 'TI-1', 'C001', 'U1'";
    const QStringList plan = planOf(dump);
    EXPECT_EQ(scans(plan).toStdString(), "") << plan.join('\n').toStdString();
    // Once in the admissions, once in the visits and once in the receivable headers of stays with no record of
    // either (a stay registered with its opening balance): the table of stays with their patients.
    EXPECT_EQ(searches(plan, "ixTolvLedgerInvoice"), 3) << plan.join('\n').toStdString();
    EXPECT_GE(searches(plan, "ixTolvLedgerStay") + searches(plan, "ixTolvLedgerStayLines"), 2)
        << plan.join('\n').toStdString();

    db->Execute("DELETE FROM Billing..BatchInvoicePatientList");
    db->Execute(dump);
    QStringList listed;
    for (const auto& row : rows("SELECT IDNum, HospFee, MedFee FROM Billing..BatchInvoicePatientList WHERE UserID = "
                                "'U1' ORDER BY IDNum"))
        listed << QStringLiteral("%1 %2 %3").arg(row[0].toString(), row[1].toString(), row[2].toString());
    EXPECT_EQ(listed, (QStringList{"0000501 700 300", "0000502 750 80"}));
}

// A statement's receivable postings are read without those that repeat a bill line's reference: each posting
// seeks its reference among the stay's lines instead of reading them all.
TEST_F(StayIndexes, AStatementFindsTheBillLinesOfAPostingsReference)
{
    db->RunNative("INSERT INTO Billing.tbBillDailyBill (IDNum, RefNum, Amount) VALUES ('0000501', 'R1', 10), "
                  "('0000501', 'R2', 20)");
    db->RunNative("INSERT INTO Billing.tbBillOPDailyOut (IDNum, RefNum, Amount) VALUES ('0000501', 'r3 ', 30)");
    db->RunNative("INSERT INTO Billing.tbTolvLedger (IDNum, RefNum, Amount) VALUES ('0000501', 'r1', 10), "
                  "('0000501', 'R3', 30), ('0000501', 'OR9', -5)");
    const QString postings =
        "SELECT T.RefNum FROM Billing..tbTolvLedger T WHERE T.IDNum = '0000501' "
        "AND NOT EXISTS (SELECT 1 FROM Billing..tbBillDailyBill B WHERE B.IDNum = T.IDNum AND B.RefNum = T.RefNum) "
        "AND NOT EXISTS (SELECT 1 FROM Billing..tbBillOPDailyOut O WHERE O.IDNum = T.IDNum AND O.RefNum = T.RefNum)";
    const QStringList plan = planOf(postings);
    EXPECT_EQ(plan.filter(QRegularExpression("USING (COVERING )?INDEX ix(DailyBill|OPDailyOut)StayRef \\(IDNum=\\? "
                                             "AND RefNum=\\?\\)"))
                  .size(),
              2)
        << plan.join('\n').toStdString();
    EXPECT_EQ(rows(postings), (QList<QList<QVariant>>{{"OR9"}}));
}

// The allocation window's Find seeks the account's stays among its own receivable lines, and by stay, hospital or
// invoice number seeks those few stays; it reads no table whole.
TEST_F(StayIndexes, AllocationPickerFindsThroughIndexes)
{
    db->RunNative("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES ('00000051', 'CRUZ', "
                  "'JUAN'), ('00000052', 'ABAD', 'ANA')");
    db->RunNative("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum) VALUES ('0000501', '00000051')");
    db->RunNative("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum) VALUES ('700B', '00000052')");
    db->RunNative("INSERT INTO Billing.tbTolvLedger (IDNum, AccountNum, Amount, InvoiceNum, Kind) VALUES "
                  "('0000501', 'C001', 100, 'TI-1', 'CHARGE'), ('700B', 'C001', 50, '', 'CHARGE'), "
                  "('0000501', 'C002', 10, '', 'CHARGE')");
    struct Case {
        const char* values;
        const char* index;
        QStringList stays;
    };
    for (const Case& c : {Case{"'C001', '', '', '0000501', 'P', '', ''", "ixTolvLedgerAccount", {"0000501"}},
                          Case{"'c001 ', '', '00000052', '', 'P', '', ''", "ixOutPatientStays", {"700B"}},
                          Case{"'c001', 'cr', '', '', 'P', '', ''", "ixTolvLedgerAccount", {"0000501"}},
                          Case{"'C001', '', '', '', 'P', '', 'TI-1'", "ixTolvLedgerInvoice", {"0000501"}},
                          Case{"'C001', '', '', '', 'P', '', ''", "ixTolvLedgerAccount", {"700B", "0000501"}}}) {
        const QString call = QStringLiteral("Billing..sp_TOLV_ListOfPatientsForAllocatedAccount ") + c.values;
        SCOPED_TRACE(call.toStdString());
        const QStringList plan = planOf(call);
        EXPECT_EQ(scans(plan).toStdString(), "") << plan.join('\n').toStdString();
        EXPECT_GE(searches(plan, c.index), 1) << plan.join('\n').toStdString();
        QStringList stays;
        for (const auto& row : rows(call))
            stays << row.value(5).toString();
        EXPECT_EQ(stays, c.stays);
    }
}

// A transmittal's Generate checks each of its stays for stock-card lines not cut off, and stamps and lists
// its own rows among those of every stay ever transmitted: both through indexes, with the stay numbers still
// compared as the server compares text.
TEST_F(StayIndexes, TransmittalFindsItsStaysStockCardLinesAndItsRowsThroughIndexes)
{
    db->RunNative("INSERT INTO Inventory.tbinvstockcard (IDNum, CutOffDate) VALUES ('0000501', NULL), "
                  "('0000501 ', NULL), ('0000501', '2024-01-01 00:00:00.000'), ('0000502', NULL)");
    db->RunNative("INSERT INTO Billing.tbTolvTransmittal (InvoiceNum, IDNum, UserID) VALUES ('00000030', '0000501', "
                  "''), ('00000031', '0000502', ''), ('00000030 ', '0000503', '')");
    const QString uncut = "Select CutOffDate from Billing..tbbilldailybill where IDNum = '0000501' and "
                          "isnull(CutOffDate,'')= '' Union All  Select CutOffDate from Inventory..tbinvstockcard "
                          "where IDNum = '0000501' and isnull(CutOffDate,'')= ''";
    const QString stamp = "UPDATE Billing..tbTolvTransmittal SET UserID = '00101' WHERE InvoiceNum = '00000030'";
    for (const auto& [statement, index] :
         {std::pair{uncut, "ixInvStockcardStay"}, std::pair{stamp, "ixTolvTransmittalInvoice"}}) {
        SCOPED_TRACE(statement.toStdString());
        const QStringList plan = planOf(statement);
        EXPECT_EQ(
            plan.filter(QRegularExpression("^SCAN .*(tbinvstockcard|tbTolvTransmittal)")).join('\n').toStdString(), "");
        EXPECT_EQ(searches(plan, index), 1) << plan.join('\n').toStdString();
    }
    EXPECT_EQ(rows(uncut).size(), 2);
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvTransmittal WHERE UserID = '00101'"), QVariant(2))
        << "the invoice's two stays, its number written with a trailing blank on one";
}

// Among the thousand stays of one invoice's reprint rows, each stay's control-number stamp (and the print's
// reading of it) seeks its own row by both numbers rather than reading every row of the invoice: a Generate
// stamps every stay, so reading the invoice's rows for each grows with the square of its stays.
TEST_F(StayIndexes, AStayOfALargeInvoicesReprintRowsIsFoundByInvoiceAndStay)
{
    db->RunNative("INSERT INTO Billing.tbEndorsementReprint (InvoiceNumber, IDNum, ControlNum) VALUES "
                  "('00000030', '0000501', ''), ('00000030', '0000502', ''), ('00000030 ', '0000501 ', ''), "
                  "('00000031', '0000501', '')");
    const QString stamp = "Update Billing..tbEndorsementReprint set ControlNum = 'C-7' where IDNum ='0000501' and "
                          "InvoiceNumber ='00000030'";
    const QStringList plan = planOf(stamp);
    EXPECT_EQ(plan.filter(QRegularExpression("^SCAN .*tbEndorsementReprint")).join('\n').toStdString(), "");
    EXPECT_EQ(plan.filter(QRegularExpression(
                              "USING (COVERING )?INDEX ixEndorsementReprintInvoiceStay \\(InvoiceNumber=\\? AND "
                              "IDNum=\\?\\)"))
                  .size(),
              1)
        << plan.join('\n').toStdString();
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbEndorsementReprint WHERE ControlNum = 'C-7'"), QVariant(2))
        << "the stay's row of the invoice, written with trailing blanks on the other";
}

} // namespace
