#pragma once

#include "platform/db/RecordCheck.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class MaskedEdit;
} // namespace ui

// "Manual Posting of Receivables": registers or corrects the receivable header of one stay (its
// account, guarantor, dates and credit limit) with one call of the header procedure in a transaction.
class frmManualPosting : public ui::Form, public ui::DefaultInstance<frmManualPosting> {
    Q_OBJECT

public:
    // Set by the opener before the window loads.
    QString HospNum;
    QString AdmissionNumber; // numeric: an admission; "NEW": a new visit of the patient

    QPointer<QLabel> lblSTitle;
    QPointer<QLabel> lblTitle;
    QPointer<QLabel> Label3;
    ui::ControlArray<QLineEdit> txtPatientName;
    ui::ControlArray<QLineEdit> txtAddress;   // 0 house/street, 1 barangay, 2 zip, 3 town and province
    ui::ControlArray<QPushButton> cmdBuild;   // 0 beside the zip code, 2 the company search
    ui::ControlArray<QLineEdit> txtGuarantor; // 0 name, 1 address, 2 telephone, 3 employer, 4 its address
    ui::ControlArray<QLineEdit> txtAccount;   // 0 code, 1 company name
    QPointer<QLineEdit> txtCreditLimit;
    QPointer<QLineEdit> txtCheck;
    QPointer<QLineEdit> txtCard;
    QPointer<QLineEdit> txtLOA;
    ui::ControlArray<QLabel> lblCreditLimit; // 1 "Check", 2 "LOA", 3 "Card"
    QPointer<QLineEdit> txtIDNum;
    QPointer<QLineEdit> txtHospNum;
    QPointer<QLineEdit> txtRoom;
    QPointer<ui::MaskedEdit> txtAdmDate;
    QPointer<ui::MaskedEdit> txtDcrDate;
    QPointer<ui::MaskedEdit> txtDueDate;
    QPointer<ui::MaskedEdit> txtBillingDate;
    ui::ControlArray<QPushButton> optOptions; // 0 "&Save", 1 "&Cancel"

    // The patient's age the stay loading kept (sent with the header).
    QString Age() const { return age_; }

    void Save();
    void CancelClicked();
    // The checks made when the focus leaves a box; false keeps the focus there.
    bool AccountCheck();
    bool DischargeDateCheck();
    bool DueDateCheck();
    // A credit limit or one of its parts shows the amount it stores; text that is no amount, or an amount below
    // zero, is refused with the focus on the box.
    bool CreditAmountCheck(QLineEdit* box);

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    void LoadWindow();
    void RecomputeCreditLimit();
    bool ValidateManualPosting();
    bool SaveManualPostingHeader();
    QStringList HeaderValues() const;

    QString age_;
    QString stayToSave_;
    QString loadedStay_;          // the stay whose header the window opened on, empty for a new visit
    db::RecordRead loaded_;       // that header's credit row as the window read it
    db::RecordRead loadedHeader_; // and the rest of what its save writes back, as stored then
    QString loadedAccount_;       // the stay's account as the window loaded it
};

namespace accounts {
QString CreditLimitSql(const QString& stayNumber);
// The stay's receivable header as it is stored, the columns its save writes besides the credit row (the account,
// the dates, the age and the guarantor), for a save to tell whether another workstation changed them since.
QString StoredHeaderSql(const QString& stayNumber);
// The header call in the window's form: 18 values, the first 14 quoted, the four amounts (already
// "####0.00") bare.
QString ManualPostingHeaderSql(const QStringList& values);
// The credit limit as the sum of its check, card and LOA parts ("0.00"); a part that is not a number
// counts 0.
QString CreditLimitFromParts(const QString& check, const QString& card, const QString& loa);
} // namespace accounts
