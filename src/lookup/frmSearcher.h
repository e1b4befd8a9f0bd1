#pragma once

#include "core/Openers.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/LongListView.h"

#include <QPointer>

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace ui {
class TextRowsModel;
}

// The three values a patient search sends.
struct SearchValues {
    QString lastName;
    QString hospNum;
    QString admissionNumber;
    bool operator==(const SearchValues&) const = default;
};

namespace lookup {

// The filters of the searcher, the indexes of its options.
enum SearcherFilter {
    MasterFileFilter = 0,
    InPatientFilter = 1,
    OutPatientFilter = 2,
    BothFilter = 3
};

// The "Advanced" reading of a search text: trimmed and upper-cased, a number is a stay number, "H"
// and a number a hospital number (without the H), a number and "B" an out-patient stay number (with
// the B), anything else a last name.
SearchValues ClassifySearchText(const QString& text);
// The search box read by the search mode of the combo box: "Advanced" classifies the text, the three
// named modes take it unchanged into their one value, any other mode gives three empty values.
SearchValues ReadSearchBox(const QString& mode, const QString& text);
// The procedure call of a filter; each value trimmed.
QString PatientSearchStatement(SearcherFilter filter, const SearchValues& values);

} // namespace lookup

// The patient searcher: the child window of the main window whose selected row is the current
// patient. It searches stays (in-patients, out-patients or both) or the patient master, and keeps
// the main window's patient commands in step with its filter (ActivateMenus).
class frmSearcher : public ui::Form, public ui::DefaultInstance<frmSearcher> {
    Q_OBJECT

public:
    frmSearcher();

    // The caption given at load (nothing sets it).
    QString FormType;
    // Kept and never read.
    QString SearchCaption;
    QString AdmissionNumber() const;
    QString HospNum() const;
    bool Valid() const { return false; }

    QPointer<QGroupBox> Frame1;
    QPointer<QLabel> Label1;
    QPointer<QComboBox> cboSearch;
    QPointer<QLineEdit> txtSearch;
    QPointer<QPushButton> cmdFind;
    QPointer<QProgressBar> pbProgress;
    QPointer<QGroupBox> Frame5;
    // The rows of a search, held compactly (a search can list every stay of the hospital).
    QPointer<ui::LongListView> lvwLookUp;
    QPointer<ui::TextRowsModel> lvwLookUpRows;
    QPointer<QGroupBox> frameLegend;
    QPointer<QGroupBox> fraFilter;
    ui::ControlArray<QRadioButton> optPatientType;
    // The category search panel, hidden: nothing shows it.
    QPointer<QWidget> Picture1;
    ui::ControlArray<QLineEdit> txtSearchCategory;
    QPointer<QPushButton> cmdSearch;

    // Opens the window inside the main window, maximized and without a close box.
    void ShowInMainWindow();

    // Enables the main window's patient-level and stay-level items by the filter (as far as the
    // user's rights allow them).
    void ActivateMenus();

    // The selected row, when the list holds the rows of a search and one is selected.
    std::optional<SearcherRow> SelectedRow() const;
    bool MasterFileSelected() const;

    void cmdFind_Click();
    void cmdSearch_Click();
    void optPatientType_Click(int index);
    // A click on the header of column n (1-based).
    void lvwLookUp_ColumnClick(int column);
    // Enter on the list or a double-click: the selected stay's ledger, unless the list shows the
    // master file (which has no stays).
    void lvwLookUp_DblClick();
    void RunPatientSearch(const QString& lastName, const QString& hospNum, const QString& admissionNumber);

    // The icon key of a row ("In", "Out" or "") and of a column header ("ArrowUp", "ArrowDown",
    // "Blank" or "").
    QString RowIconKey(int row) const;
    QString HeaderIconKey(int column) const;

protected:
    void BuildControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel, ui::UnloadMode mode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetSearchColumns();
    SearchValues CategoryValues() const;
    void ShowListMenu(const QPoint& position);

    bool columnSortedDescending_[16] = {};
};
