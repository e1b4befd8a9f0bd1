#pragma once

#include "platform/lang/Currency.h"
#include "platform/ui/Form.h"

#include <QPointer>
#include <QString>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DatePicker;
class FlexGrid;
} // namespace ui

// Rental assessment entry: one occupant of clinic space assessed outside the batch run. The clerk picks
// the occupant and a rental revenue and types up to twenty item lines into the entry grid through a
// cell editor that floats over the current cell; Save posts each line under an assessment number of its
// own and prints the detailed rental assessment of the occupant.
namespace rentals {
QString SearchRevenueRentalsStatement(const QString& revenueId, const QString& searchText);
} // namespace rentals

class frmIndividualAssess : public ui::Form, public ui::DefaultInstance<frmIndividualAssess> {
    Q_OBJECT

public:
    // Columns of the entry grid (column 0 is a hidden fixed column).
    enum Column {
        colCode = 1,
        colDescription = 2,
        colPrice = 3,
        colQuantity = 4,
        colAmount = 5,
    };
    static constexpr int kCols = 6;
    static constexpr int kLastEntryRow = 20;

    frmIndividualAssess();

    QPointer<QLineEdit> txtDoctorID;
    QPointer<QPushButton> cmdSearchDoctor;
    QPointer<QLineEdit> txtOccupant;
    QPointer<QLineEdit> txtRevenueID;
    QPointer<QPushButton> cmdSearchRevenue;
    QPointer<QLineEdit> txtRevenueName;
    QPointer<ui::DatePicker> dtpPeriod;
    QPointer<QLineEdit> txtRemarks;
    QPointer<ui::FlexGrid> grdEntry;
    QPointer<QLineEdit> txtEntry;
    QPointer<QLabel> txtGross;
    QPointer<QPushButton> cmdSave;
    QPointer<QPushButton> cmdCancel;

    // Empties the occupant, the revenue and the remarks; the rental period becomes today.
    void ClearEntry();
    // Lets the clerk choose an item of the rental revenue, starting from the search text; true when one
    // was chosen, which is then kept as the item last chosen.
    bool ValidateRevenue(const QString& revenueId, const QString& searchText);

    bool Locked(int col) const { return locked_[col]; }

protected:
    void BuildControls() override;
    void Form_Load() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeEntryGrid();
    void SearchOccupant();
    void SearchRevenue();
    void grdEntry_EnterCell();
    void grdEntry_LeaveCell();
    void OnRowColChange();
    void PlaceEditor();
    int txtEntry_KeyPress(int keyCode);
    void CodeEntered();
    void PriceEntered();
    void QuantityEntered();
    // Takes the quantity in the open editor as the line's: kept to the hundredth, the line priced and the gross
    // summed. False, with the clerk told and the editor where the quantity is to be mended, when it is refused.
    bool TakeQuantity();
    void RefuseAmountInCell();
    void MoveOn();
    void MoveToNextEntryCell();
    bool IsQuantityEntered() const;
    // False, the amount and the gross as they were, when the line's amount or the gross with it is beyond what
    // money holds.
    bool ComputeLineAmount();
    void ComputeTotalGross();
    void cmdSave_Click();
    bool CheckLineAmounts();
    // Posts the rows that carry a code and an amount, each under a number of its own and in a transaction
    // of its own. A row that could not be posted stops the run; the rows posted before it leave the grid,
    // so that a second Save never posts them again. True when every row was posted.
    bool SaveAssessmentLines();
    void PrintAssessment();
    void ResetAfterSave();
    void GoToCell(int row, int col);
    QString Cell(int row, int col) const;
    void SetCell(int row, int col, const QString& text);

    std::array<bool, kCols> locked_{};
    std::array<int, kCols> filter_{};
    bool editorOpen_ = false;
    // Shift+Tab is leaving the cell editor: the grid under it passes the focus on to the control before it.
    bool backingOutOfEditor_ = false;
    // The item chosen last in the pick-list.
    QString itemCode_;
    QString itemDescription_;
    lang::Currency itemPrice_;
};
