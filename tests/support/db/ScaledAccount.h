#pragma once

#include <QDate>
#include <QString>

namespace db {
class Connection;
} // namespace db

namespace support {

// A company of a hospital's size, made in a second by set-based statements on the embedded server, so that the lists
// of its windows run past what a small fixture reaches (a row counted in 16 bits, a statement of one term a row):
// `stays` in-patient stays of `account`, each of its own patient, admitted the day before `day` and discharged on it
// with its receivable header; and `lines` doctors' fees of `doctor` paid by card on `day`, one on each stay and a
// second on the first lines - stays of them, each a bill line of the stay (its receivable line written by the server)
// and a fee line to disburse at 3 per cent. The n-th stay (from 0) is StayOf(n), of patient "SCALED <n>".
struct ScaledAccount {
    QString account = QStringLiteral("C0001");
    int stays = 35000;
    int lines = 40000;
    QDate day = QDate(2026, 3, 5);
    QString doctor = QStringLiteral("1001");
    // Line n (from 0) is of stay n mod stays, for 100.00 + (n mod 50) + 1,000.00 for a stay's second line.
    static QString StayOf(int n) { return QString::number(30000000 + n); }
};

void AddScaledAccount(db::Connection& connection, const ScaledAccount& scale = {});

} // namespace support
