#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// What the receivable report windows share: the title, the "All" or "Specific" account with its
// company name, the certifying section head, the keys and the close button. Where the windows
// differ, each says so in its Rules.
class ReceivableReportForm : public ui::Form {
    Q_OBJECT

public:
    QPointer<QLabel> lblTitle;
    QPointer<QLabel> lblSTitle;
    QPointer<QGroupBox> Frame2;               // "Report Options"
    ui::ControlArray<QRadioButton> optOption; // 0 "All", 1 "Specific"
    ui::ControlArray<QLineEdit> txtAccount;   // 0 account code, 1 company name
    QPointer<QPushButton> cmdFind;
    ui::ControlArray<QLabel> Lable1;          // 0 "Certified by:"
    ui::ControlArray<QLineEdit> txtCollector; // 0 section-head code, 1 name
    ui::ControlArray<QPushButton> cmdBuild;   // 0
    ui::ControlArray<QPushButton> optOptions; // 0 print, 1 close

    // The section head's title chosen in the "Certified by:" box.
    const QString& CertifiedByTitle() const { return certifiedByTitle_; }

    virtual void Print() = 0;

    // The key preview of the windows that filter only text boxes and push buttons: there a letter is
    // upper-cased and an apostrophe dropped; other controls take their keys unfiltered.
    static int TextAndButtonKeys(int key);

protected:
    struct Rules {
        // "All" empties both account boxes.
        bool allEmptiesAccount = true;
        // "Specific" receiving the focus enables the account box and moves the focus into it.
        bool specificFocusEnables = true;
        // The account box receiving the focus selects "Specific" (when that option is enabled).
        bool accountFocusSelectsSpecific = true;
        // The account's "..." button raises the shared browse flag as well.
        bool findRaisesBrowse = false;
        // The certified-by "..." button looks the section head up.
        bool buildLooksUp = true;
        // The key preview filters every control; otherwise only text boxes and push buttons.
        bool previewEverywhere = true;
        // The print and close buttons carry "&OK" and "&Cancel"; otherwise they are picture buttons.
        bool captionedButtons = true;
    };

    // Builds the shared controls with the window's title; the window adds its own to the options grid
    // (rows 0 to 3 taken) and to the window's layout before AddButtons closes it.
    struct Parts {
        QVBoxLayout* window;
        QGridLayout* options;
    };
    Parts BuildShared(const QString& title, const Rules& rules);
    void AddButtons(QVBoxLayout* window);
    // The certified-by title forgotten, at every load.
    void LoadShared() { certifiedByTitle_.clear(); }

    // The account box's check when the user leaves it: a code numeric as a whole is taken as typed,
    // any other goes to the company look-up.
    virtual bool CheckAccount();
    // A percentage box as the reports take it: the number its text begins with, as a fraction; 0 when blank.
    static double RateFraction(const QLineEdit* box);
    // Clicking "All" or "Specific".
    void ChooseAll();
    void ChooseSpecific();

private:
    Rules rules_;
    QString certifiedByTitle_;
};
