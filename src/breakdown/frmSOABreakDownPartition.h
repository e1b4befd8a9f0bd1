#pragma once

#include "breakdown/AllocationWindow.h"

// "Statement of Account", the departmental allocation window: the chosen account's share of every
// hospital-charge line, under the heading of its statement group, and of every doctor's fee. Its
// allocations are kept in tbBillHMOCharges_Ver1.
class frmSOABreakDownPartition : public breakdown::AllocationWindow,
                                 public ui::DefaultInstance<frmSOABreakDownPartition> {
    Q_OBJECT

public:
    frmSOABreakDownPartition();

protected:
    QString caption() const override;
    QString allocationTable() const override;
    QString resetProcedure() const override;
    QString saveProcedure() const override;
    void SetupGrids() override;
    void readStoredPartition() override;
    void LoadHospitalCharges() override;
    void LoadProfessionalFees() override;
    bool countsInTotal(int row) const override;
    bool keepsBrowseAfterInactive() const override { return false; }
    bool refocusesUnknownCode() const override { return true; }
};
