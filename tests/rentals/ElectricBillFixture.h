#pragma once

#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "lookup/ctlGrid.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "rentals/RentalsCommands.h"
#include "rentals/frmRentals.h"
#include "support/PinnedClock.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <set>

// The clerk "00123" and the rentals of March 2026 (today is 03/31/2026):
//   105R  ALCANTARA, RAMON SISON (doctor 1001, 10.75 a kilowatt-hour, VAT 12%): rent 15,000.00, tax withheld
//         750.00, telephone 800.00; his February assessment 090R (rent 500.00) is unpaid;
//   106R  BUENAVENTURA, CARMELA YAP (doctor 1002, 12.75 a kilowatt-hour): rent 12,000.00, tax withheld 600.00;
//         her February assessment 080R (rent 12,000.00, tax 600.00, electricity 950.00 for 76 kilowatt-hours)
//         was paid 6,000.00 on its rent by receipt RR000080.
// Neither March assessment is charged yet.
class ElectricBillTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open();
        AdoptUser({"00123", "CLERK, ANA", "", "", "", false});
        rentals::RegisterCommands();
        exec({"INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, GrossRental, "
              "ElectricRate, RentalVAT) VALUES ('1001', 'ALCANTARA', 'RAMON', 'SISON', 15000, 10.75, 12)",
              "INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, GrossRental, "
              "ElectricRate, RentalVAT) VALUES ('1002', 'BUENAVENTURA', 'CARMELA', 'YAP', 12000, 12.75, 0)"});
        line("105R", "1001", "ALCANTARA, RAMON SISON", "28", 15000, "2026-03-31");
        line("105R", "1001", "ALCANTARA, RAMON SISON", "WT", -750, "2026-03-31");
        line("105R", "1001", "ALCANTARA, RAMON SISON", "TL", 800, "2026-03-31");
        line("090R", "1001", "ALCANTARA, RAMON SISON", "28", 500, "2026-02-01");
        line("106R", "1002", "BUENAVENTURA, CARMELA YAP", "28", 12000, "2026-03-15");
        line("106R", "1002", "BUENAVENTURA, CARMELA YAP", "WT", -600, "2026-03-15");
        line("080R", "1002", "BUENAVENTURA, CARMELA YAP", "28", 12000, "2026-02-01");
        line("080R", "1002", "BUENAVENTURA, CARMELA YAP", "WT", -600, "2026-02-01");
        line("080R", "1002", "BUENAVENTURA, CARMELA YAP", "13", 950, "2026-02-01", 76);
        exec({"INSERT INTO Billing..tbRentalLumpSum (TransDate, RevenueID, RefNum, ORNumber, Amount, UserID) "
              "VALUES ('2026-02-10 10:00:00', '28', '080R', 'RR000080', 6000, '00123')"});
        lines_ = count("Select Count(*) From Billing..tbCashAssessment");
    }

    void TearDown() override
    {
        for (const auto& restore : restore_)
            restore();
    }

    void line(const char* refNum, const char* doctor, const char* name, const char* revenue, double amount,
              const char* date, double quantity = 1)
    {
        exec({QString("INSERT INTO Billing..tbCashAssessment (RefNum, HospNum, IDNum, Name, DoctorID, RevenueID, "
                      "TransDate, Quantity, Amount, UserID, RecordStatus, isPartial) VALUES ('%1', '0%2R', '0%2B', "
                      "'%3', '%2', '%4', '%5', %6, %7, '00123', '0', 0)")
                  .arg(refNum, doctor, name, revenue, date)
                  .arg(quantity)
                  .arg(amount)});
    }

    // The electric-bill window opened from its rental menu item and generated for March.
    void generateMarch(const std::function<void(frmRentals&)>& script)
    {
        modals.On<frmRentals>([=, this](frmRentals& w) {
            w.dtpPeriod[0]->SetValue(QDate(2026, 3, 1));
            support::Click(w.cmdGenerate);
            script(w);
        });
        openers::FindCommand("mnuElectric2")();
    }

    // Either window after Generate, with nothing left to charge: only the empty row, and Assess still reports
    // success and closes.
    template <class Window>
    void assessNothingLeft(Window& w)
    {
        EXPECT_EQ(w.grdCharges->Rows(), 2);
        EXPECT_EQ(w.grdCharges->GetText(1, 1), "");
        dialogs.Expect("Data was successfully saved.");
        support::Click(w.fltAssess);
        EXPECT_FALSE(w.IsLoaded());
    }

    int count(const QString& sql) { return scalar(sql).toInt(); }
    // The lines posted since the fixture, in order: reference, revenue, amount, quantity, date, user.
    QStringList posted()
    {
        QStringList rows;
        db::Recordset rs = connection_->Execute("Select RefNum, RevenueID, Amount, Quantity, TransDate, UserID, "
                                                "HospNum, IDNum, Name From Billing..tbCashAssessment");
        for (int i = 0; !rs.Eof(); rs.MoveNext(), ++i) {
            if (i < lines_)
                continue;
            QStringList cells;
            for (int c = 0; c < 9; ++c)
                cells << rs.Fields(c).Text();
            rows << cells.join('|');
        }
        return rows;
    }
    QStringList saves() const { return sent().filter("..sp_Tolv_Save"); }

    // Makes a procedure of the billing database fail with "The server refused." from its `from`-th call on.
    void fail(const QString& name, int from = 1)
    {
        const localserver::ProcedureFn saved = localserver::Registry::FindProcedure("Billing", name);
        auto calls = std::make_shared<int>(0);
        localserver::Registry::AddProcedure("Billing", name, [saved, calls, from](auto& context, const auto& args) {
            if (++*calls >= from)
                throw db::Error("The server refused.");
            return saved(context, args);
        });
        restore_.push_back([name, saved] { localserver::Registry::AddProcedure("Billing", name, saved); });
    }

    // A user's click on a cell, its text cleared and the new text typed, ended with Enter. The first entry of a grid
    // takes Enter twice (the control refuses its very first validation).
    void typeInCell(ctlGrid& grid, int row, int col, const QString& text)
    {
        QTableWidget* table = grid.grdGrid;
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(row - 1, col - 1)).center());
        ASSERT_TRUE(grid.txtEntry->isVisible()) << "cell " << row << ", " << col << " is locked";
        grid.txtEntry->selectAll();
        QTest::keyClick(grid.txtEntry, Qt::Key_Backspace);
        QTest::keyClicks(grid.txtEntry, text);
        QTest::keyClick(grid.txtEntry, Qt::Key_Return);
        if (entered_.insert(&grid).second)
            QTest::keyClick(grid.txtEntry, Qt::Key_Return);
    }

    QStringList row(const ctlGrid& grid, int r)
    {
        QStringList cells;
        for (short c = 1; c < grid.Cols(); ++c)
            cells << grid.GetText(r, c);
        return cells;
    }

    support::PinnedClock clock_{QDate(2026, 3, 31)};
    std::set<const ctlGrid*> entered_;
    std::vector<std::function<void()>> restore_;
    int lines_ = 0;
};
