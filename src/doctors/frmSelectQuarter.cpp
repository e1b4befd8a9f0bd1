/*
 * Asks for a year and a quarter and leaves the answer in Valid, Year and Quarter for the caller to
 * read once the window has closed. Form_Load proposes the previous quarter, the leave check tests
 * the year with YearOf as the user leaves the box, and OK stores the result. Year and Quarter mean
 * something only when Valid is true, because Cancel does not reset them.
 */
#include "doctors/frmSelectQuarter.h"

#include "platform/lang/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/LeaveCheck.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quarter {

// Short years pivot at 30: "5" gives 2005, "29" gives 2029 and "30" gives 1930. Zero is free to
// mean "no year" because "0" and "00" give 2000.
int YearOf(const QString& text)
{
    const QString year = text.trimmed();
    if (year.isEmpty() || year.size() > 4)
        return 0;
    for (const QChar c : year)
        if (!c.isDigit())
            return 0;
    const int value = year.toInt();
    if (year.size() <= 2)
        return value < 30 ? 2000 + value : 1900 + value;
    // Three or four digits are taken as they stand, but leading zeros must not bring in a smaller
    // year: "150" gives 150, while "099" and "0029" give 0.
    return value >= 100 ? value : 0;
}

} // namespace quarter

void frmSelectQuarter::BuildControls()
{
    SetCaption(QStringLiteral("Select Quarter"));
    optQuarter.Clear();
    cmdOption.Clear();
    auto* layout = new QVBoxLayout(this);
    auto* quarters = new QGroupBox(this);
    auto* quarterLayout = new QVBoxLayout(quarters);
    const char* const captions[] = {"&First Quarter", "&Second Quarter", "&Third Quarter", "F&ourth Quarter"};
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(captions[i]), quarters);
        option->setObjectName(QStringLiteral("optQuarter%1").arg(i));
        optQuarter.Add(i, option);
        quarterLayout->addWidget(option);
    }
    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(new QLabel(QStringLiteral("Year"), this));
    txtYear = new QLineEdit(this);
    txtYear->setObjectName(QStringLiteral("txtYear"));
    yearRow->addWidget(txtYear);
    quarterLayout->addLayout(yearRow);
    layout->addWidget(quarters);
    auto* messages = new QGroupBox(QStringLiteral("Messages"), this);
    auto* messageLayout = new QVBoxLayout(messages);
    messageLayout->addWidget(new QLabel(QStringLiteral("NOTE: Enter Year to Report"), messages));
    layout->addWidget(messages);
    auto* panel = new QGroupBox(QStringLiteral("Options"), this);
    auto* buttons = new QHBoxLayout(panel);
    // Listed in the order shown from left to right; the index is what cmdOption_Click acts on, so
    // the buttons can be rearranged without touching the handler.
    const struct {
        int index;
        const char* caption;
    } options[] = {{3, "&Help"}, {1, "&Cancel"}, {0, "&Ok"}};
    for (const auto& o : options) {
        auto* b = new QPushButton(QString::fromLatin1(o.caption), panel);
        b->setObjectName(QStringLiteral("cmdOption%1").arg(o.index));
        // Keeps a button from becoming the default merely by taking the focus; Form_Load makes
        // Cancel the default.
        b->setAutoDefault(false);
        cmdOption.Add(o.index, b);
        buttons->addWidget(b);
    }
    cmdOption[3]->setEnabled(false);
    layout->addWidget(panel);
    setTabOrder(cmdOption[1], cmdOption[0]);
    setTabOrder(cmdOption[0], txtYear);
    setTabOrder(txtYear, optQuarter[0]);
    // Enter moves the focus on and gives back 0 in place of the key; other keys pass unchanged.
    ui::SetKeyFilter(txtYear, [this](int key) {
        if (key != 13)
            return key;
        focusNextChild();
        return 0;
    });
    ui::SetLeaveCheck(txtYear, [this] {
        if (quarter::YearOf(txtYear->text()) != 0)
            return true;
        ui::MsgBox(txtYear->text() + " is not a valid year.", ui::vbExclamation);
        return false;
    });
    // Without this, a wrong year would hold up the user who only wants to cancel.
    ui::SetSkipsLeaveCheck(cmdOption[1]);
    cmdOption.Connect(&QPushButton::clicked, this, [this](int index) { cmdOption_Click(index); });
    SetCancelButton(cmdOption[1]);
}

void frmSelectQuarter::Form_Load()
{
    // The close box answers as Cancel does: the report is printed only after OK.
    Valid = false;
    // Going back three months always lands in the previous quarter, and the year follows: 15
    // February 2024 gives 15 November 2023. addMonths shortens the day where needed, so 31 May
    // falls at the end of February and not in March.
    const QDate reference = lang::Now().date().addMonths(-3);
    txtYear->setText(QString::number(reference.year()));
    // Months 1 to 12 map to buttons 0 to 3 by whole division: November gives (11 - 1) / 3 = 3, the
    // fourth quarter.
    optQuarter[(reference.month() - 1) / 3]->setChecked(true);
    cmdOption[1]->setFocus();
    cmdOption[1]->setDefault(true);
}

void frmSelectQuarter::cmdOption_Click(int index)
{
    if (index == 3)
        return;
    Valid = index == 0;
    if (Valid) {
        // A year the check took as two digits goes to the report as the year it stands for.
        Year = QString::number(quarter::YearOf(txtYear->text()));
        // The buttons count from 0 and the quarters from 1.
        for (int i = 0; i < 4; ++i)
            if (optQuarter[i]->isChecked())
                Quarter = int(i + 1);
    }
    Unload();
}
