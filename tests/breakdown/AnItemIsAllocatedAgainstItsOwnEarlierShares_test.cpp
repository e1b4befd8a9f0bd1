#include "BreakdownFixture.h"

// Each line of an allocation window (an item of a revenue code, a doctor's fee) is checked against, and saved with what
// is left after, the other accounts' shares of that line alone: another item of the same code, which BETA CARE took
// whole, leaves ACME HEALTH's share of this one untouched. Every allocation window and both of its grids.
namespace {

struct Grid {
    const char* name;
    bool doctors;
    short departmentalRow, departmentalColumn, itemizedRow, itemizedColumn;
    const char* revenue;
    const char* item;
    const char* otherItem;
};

const Grid kGrids[] = {
    {"a laboratory test", false, 7, 5, 2, 7, "LB", "FBS", "CBC"},
    {"a doctor's fee", true, 2, 6, 2, 8, "MD", "1002", "1001"},
};

} // namespace

TEST_F(BreakdownTest, EachLineIsCheckedAndSavedAgainstItsOwnOtherShares)
{
    exec({"INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('1002', 'BUENAVENTURA', "
          "'CARMELA')",
          line("LB", "FBS", 1000, "D"), line("MD", "1002", 1000, "P", "F"),
          "UPDATE Billing..tbTolvPartition SET Amount = 1000 WHERE IDNum = '100' AND AccountNum = 'C001'"});
    for (const char* table : {"tbBillHMOCharges_Ver1", "tbBillHMOChargesDetailed_TEMP"})
        for (const Grid& g : kGrids) {
            const bool departmental = QString(table) == "tbBillHMOCharges_Ver1";
            SCOPED_TRACE(std::string(departmental ? "departmental, " : "itemized, ") + g.name);
            // BETA CARE took the other line of the same code whole before.
            exec({QString("DELETE FROM Billing..%1").arg(table),
                  QString("INSERT INTO Billing..%1 (IDNum, Accountnum, RevenueID, ItemID, HMO, ExcessHMO, TransDate) "
                          "VALUES ('100', 'C002', '%2', '%3', 1900, 0, '2026-12-01 10:00:00')")
                      .arg(table, g.revenue, g.otherItem)});
            auto allocate = [&](breakdown::AllocationWindow& w) {
                support::Activate(&w);
                ctlGrid& grid = g.doctors ? *w.grdProfFee : *w.grdHospCharges;
                typeInto(grid, departmental ? g.departmentalRow : g.itemizedRow,
                         departmental ? g.departmentalColumn : g.itemizedColumn, "1000");
                dialogs.Expect("Data successfully saved!");
                w.optOptions->click();
                EXPECT_FALSE(w.IsLoaded());
                if (w.IsLoaded())
                    w.optOptionsCancel->click();
            };
            if (departmental)
                openDepartmental([&](frmSOABreakDownPartition& w) { allocate(w); });
            else
                openAllocation<frmSOABreakdownPerItem>([&](frmSOABreakdownPerItem& w) { allocate(w); });
            // Nothing is left of the line after ACME HEALTH's share: the other line's shares are not this one's.
            const QVariant left = scalar(QString("SELECT ExcessHMO FROM Billing..%1 WHERE Accountnum = 'C001' AND "
                                                 "RevenueID = '%2' AND ItemID = '%3'")
                                             .arg(table, g.revenue, g.item));
            EXPECT_EQ(left.toDouble(), 0) << left.toString().toStdString();
        }
}
