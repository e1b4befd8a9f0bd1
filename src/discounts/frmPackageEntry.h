#pragma once

#include "discounts/PackageConsumption.h"
#include "platform/lang/Currency.h"
#include "platform/ui/Form.h"

#include <QPointer>
#include <QString>

#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class clsHELP;

namespace ui {
class FlexGrid;
}

#include "discounts/RowColours.h"

// The package deal of one stay: the package chosen, the stay's charges that count against it and its
// other charges, moved between the two by double-clicking, compared with the package and saved.
class frmPackageEntry : public ui::Form, public ui::DefaultInstance<frmPackageEntry> {
    Q_OBJECT

public:
    frmPackageEntry();
    ~frmPackageEntry() override;
    // Set by the opener before the window is shown; the stay number also tells in-patient from visit.
    void SetIDNUM(const QString& stay);
    const QString& IDNUM() const { return idNum_; }
    QString Gender;
    QString Room;
    QString HospNum;
    QString AccountNum;
    bool IsInPatient = false;
    QString CurrentPackageCode;

    QPointer<QLineEdit> txtPackageCode;
    QPointer<QPushButton> cmdSearch;
    QPointer<QLineEdit> txtPackageName;
    QPointer<QLabel> lblPackageDeal;
    QPointer<QLabel> lblActualPackage;
    QPointer<QLabel> LblPackage;
    QPointer<QLabel> LblPackageDiff;
    QPointer<ui::FlexGrid> grdDetails;
    QPointer<ui::FlexGrid> grdPackage;
    QPointer<ui::FlexGrid> MSHFlexGrid1;
    QPointer<QPushButton> Command2;
    QPointer<QPushButton> Command1;
    QPointer<QPushButton> cmdBreakdown;
    QPointer<QFrame> picBreakdown;
    QPointer<QLineEdit> txtActual;
    QPointer<QLineEdit> txtCharged;
    QPointer<QLineEdit> txtNotCharged;
    QPointer<QLineEdit> txtDiscount;
    QPointer<QLabel> lblNote;
    QPointer<QLineEdit> txtEntry;
    QPointer<QPushButton> cmdModify;
    QPointer<QPushButton> cmdClearPackage;

    // The amounts the window shows: the actual package (its label, and the charged box at a comparison),
    // the deal's price, the package items not charged, and the discount of the deal.
    lang::Currency ActualTotal;
    lang::Currency ChargedTotal;
    lang::Currency DealPrice;
    lang::Currency NotChargedTotal;
    lang::Currency PackageDiscount;

    void cmdSearch_Click();
    void Command1_Click();
    void Command2_Click();
    void grdPackage_DblClick();
    void MSHFlexGrid1_DblClick();
    void grdPackage_RightClick();
    void grdPackage_Click();
    void cmdClearPackage_Click();

    // The colours of the package list's and the actual package's rows.
    QPointer<discounts::RowColours> DetailColours;
    QPointer<discounts::RowColours> PackageColours;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void BuildControls() override;
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    void Load_PackageDetails(const QString& package);
    void Load_ActualPackage(const QString& stay);
    void LoadGridPack();
    void grdDetailsLoad();
    void ColorMyGrid();
    void ColorGeneic();
    void ColorGenII();
    void SumNotCharged();
    void UpdatePackageSummary();
    bool SavePackageDeal();
    void LoadGridActual();
    void ShowCellEditor();
    void txtEntry_Enter();
    void MoveEditor(int by);

    QString idNum_;
    // The stay's saved deal as the last search read it: the deal the save replaces.
    discounts::SavedDeal loadedDeal_;
    std::unique_ptr<clsHELP> PackageLookup;
    // The rows the grids show: the package's list, the actual package and the other charges.
    QList<discounts::PackageRow> items_;
    QList<discounts::PackageRow> actual_;
    QList<discounts::PackageRow> others_;
};
