#pragma once

#include "notes/NoticeRules.h"
#include "platform/db/RecordCheck.h"
#include "platform/lang/Currency.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DatePicker;
}

// The collection notices of one stay: the first, second and third collection notice, the demand letter,
// the final notice and the reminder letter. The window proposes the next notice from the stay's reminder
// dates, reads the stored notice of the kind chosen, and Save stores, prints and records how far the
// collection has gone. Opened modally by the patient's ledger.
class frmReminderLetter : public ui::Form, public ui::DefaultInstance<frmReminderLetter> {
    Q_OBJECT

public:
    // Set by the opener before the window loads.
    QString PatientName;
    QString Address1;
    QString Address2;
    lang::Currency HospitalBill;
    QString AdmissionNumber;
    QString ConfinementDate;
    QString LastName;

    // The kind code of the notice on screen ("1" to "5"); empty until a notice is chosen.
    QString NoticeKind;

    QPointer<QLabel> lblTitle, lblSTitle, lblAdmissionNum, lblPatientName, lblConfinement;
    QPointer<QGroupBox> fraOptions, fraPayee, fraNotice, fraDoctors;
    ui::ControlArray<QRadioButton> optReminderOption; // 0 to 5
    QPointer<QLineEdit> txtPayeeName, txtAddress1, txtAddress2, txtAmount, txtSettlement, txtInterest, txtTotalAmount;
    QPointer<ui::DatePicker> txtDueDate, txtNoticeDate, txtAccountAsOf, txtTotalAmountAsof, txtInterestFrom,
        txtInterestTo;
    ui::ControlArray<QLineEdit> txtFileValue; // 0 to 4 doctor names, 5 to 9 their fees
    ui::ControlArray<QPushButton> cmdOptions; // Save, Cancel, OK, Doctors

    void optReminderOption_Click(int index);
    void cmdOptions_Click(int index);

    // The readers of the notice kinds: the stored notice, or a new notice's defaults.
    void LoadFirstNotice(const QString& kind);
    void LoadSecondNotice(const QString& kind);
    void LoadThirdNotice(const QString& kind);
    void LoadDemandLetter(const QString& kind);
    void LoadDoctorFees();
    bool SaveNotice();

    // The notice as the window holds it now.
    notes::Notice CurrentNotice() const;

protected:
    void BuildControls() override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Group {
        First,
        Second
    };
    void ArrangeNoticeFields(Group group);
    // The columns a kind reads its stored notice by; null for a field the kind does not read.
    struct NoticeColumns {
        const char* payee = nullptr;
        const char* amount = nullptr;
        bool settlement = false;
        const char* accountAsOf = nullptr;
        const char* interest = nullptr;
        const char* interestFrom = nullptr;
        const char* interestTo = nullptr;
        const char* total = nullptr;
        const char* totalAsOf = nullptr;
        bool doctors = false;
        bool admissionNumber = false; // the stored stay, shown upper-cased
    };
    bool ReadNotice(const QString& kind, const NoticeColumns& columns);
    // A new notice: the dates at the business day, no settlement, no interest, the total the amount.
    void NewNoticeDefaults();
    void RecomputeTotal();
    // The amount, interest, total and fees must read as numbers before anything is sent.
    bool AmountsAreNumbers();

    QList<QWidget*> settlementRows_, interestRows_;
    std::array<QString, 5> doctorCodes_;
    db::RecordRead loaded_; // the stored notice of the kind shown, as it was read (empty for none)
};
