/*
 * Turns a stay's promissory note, held as the texts and dates of its window, into what leaves that
 * window: statements, report values and the stored row. Statements are built as text, with strings
 * and dates going through db::Quote and amounts written bare. A save takes the table lock, checks
 * the stored row, settles the number, writes the note and then keeps its fees, all on the caller's
 * connection. The argument and value lists are positional, so their order has to match the stored
 * procedure and the report files.
 */
#include "notes/PromisoryRules.h"

#include "core/ModAR.h"
#include "core/ModTOLV.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"

#include <QRegularExpression>
#include <QStringList>

using lang::Currency;

namespace notes {

namespace {

// The leading number of a box as a report takes it.
QVariant leadingAmount(const QString& text)
{
    return ReportAmount(LeadingAmount(text));
}

// Hands the whole trimmed text to the conversion, where leadingAmount takes only the number at its
// start.
QVariant reportedAmount(const QString& text)
{
    return ReportAmount(lang::CurrencyOrZero(text.trimmed()));
}

} // namespace

// An invalid date comes out as "", because QDate::toString gives an empty text for it.
QString DateText(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

QDate BusinessDay()
{
    return lang::CDate(ModTOLV::BusinessDate).date();
}

QString LoadPromisorySql(const QString& stay)
{
    return QStringLiteral("Billing..sp_TOLV_LoadPromisory ") + db::Quote(stay);
}

// Converting to Int makes Max compare by value; as text, '9' would rank above '00000010'. NULL
// numbers are passed over, and a table without notes answers one row holding NULL. A number that
// does not convert makes the query fail.
QString NextPnNumberSql()
{
    return QStringLiteral("Select Max(Convert(Int, PnNumber )) + 1 as PnNumber From Billing..tbTolvPromisory");
}

// Selects the stay's rows themselves, not a count: callers test for the end of the recordset and
// read PnNumber from it.
QString InfoCountSql(const QString& stay)
{
    return QStringLiteral("Select * from Billing..tbTolvPromisory where IDNum = ") + db::Quote(stay);
}

QString LoadCoMakersSql(const QString& code)
{
    return QStringLiteral("Billing..sp_Tolv_Load_CoMakers ") + db::Quote(code);
}

QString CoMakersUtilitySql(const QString& code)
{
    return QStringLiteral("BILLING..sp_Tolv_Load_CoMakers_Utility ") + db::Quote(code);
}

QString CoMakersUtilityQuery()
{
    return QStringLiteral("BILLING..sp_Tolv_Load_CoMakers_Utility '##'");
}

QString LoadPFSql(const QString& stay)
{
    return QStringLiteral("Billing..sp_Billing_LoadPF ") + db::Quote(stay);
}

QString PnNumberText(const QVariant& next)
{
    if (next.isNull() || !next.isValid())
        return QStringLiteral("00000001");
    // 42 is padded on the left to "00000042".
    return ModAR::PadLeft(lang::CStr(next).trimmed(), QStringLiteral("0"), 8);
}

Currency LeadingAmount(const QString& text)
{
    // The match is anchored at the start: "-12.5 net" gives -12.5 and ".5" gives 0.5, while "- 5"
    // and "abc" match nothing and give 0. A comma ends the number, so "1,234" reads as 1 here;
    // SavedAmount is the reading that ignores commas.
    static const QRegularExpression leading(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch match = leading.match(text);
    if (!match.hasMatch())
        return Currency();
    QString number = match.captured(0).trimmed();
    // The pattern accepts "12." as it stands while someone is still typing; the conversion gets
    // "12".
    if (number.endsWith(QLatin1Char('.')))
        number.chop(1);
    // Beyond the range of money a box holds no amount yet (leaving it refuses the text): it counts as 0.
    return lang::IsAmountInRange(number) ? lang::CurrencyOrZero(number) : Currency();
}

QString TotalText(Currency amount)
{
    return lang::CStr(amount);
}

QVariant ReportAmount(Currency amount)
{
    return QVariant(amount.ToDouble());
}

QString SavedAmount(const QString& text)
{
    return lang::CStr(lang::ValCurrencyWithoutCommas(text));
}

QString ProfFeeText(const QVariant& fee)
{
    // The sign is stepped over before the digits are counted: in "-5.00" the point is at 2, less 1
    // for the sign leaves one digit, so a zero goes in at 1 and gives "-05.00". "12.00" has two
    // digits and stays.
    QString text = lang::GroupedAmount(fee);
    const int digits = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (text.indexOf(QLatin1Char('.')) - digits < 2)
        text.insert(digits, QLatin1Char('0'));
    return text;
}

bool KeepsAdditionalTexts(const QString& clientCode)
{
    return clientCode == QLatin1String("DEFAULT") || clientCode == QLatin1String("QWT");
}

// Builds the procedure's arguments in its order: 70 values, plus the six additional values again
// as text for some clients. Each lambda appends to v, so moving or adding a line shifts every
// argument after it. Joining the list, rather than filling placeholders, leaves a "%1" typed in
// the remarks untouched.
QString UpdatePromisorySql(const PromisoryNote& n, const QString& clientCode)
{
    QStringList v;
    auto text = [&v](const QString& value) { v << db::Quote(value); };
    auto date = [&v](const QDate& value) { v << db::Quote(DateText(value)); };
    auto amount = [&v](const QString& value) { v << SavedAmount(value); };
    text(n.stay);
    date(n.dueDate);
    text(n.pnNumber);
    text(n.names[0]);
    text(n.names[1]);
    amount(n.amount);
    text(n.remarks.trimmed());
    text(n.addresses[0]);
    text(n.telephones[0]);
    text(n.addresses[1]);
    text(n.telephones[1]);
    for (const QString* box :
         {&n.interestRate, &n.deduction, &n.total, &n.pf, &n.arBalance, &n.loa, &n.creditCard, &n.mbf})
        amount(*box);
    text(n.hospNum);
    text(n.dcrDate);
    date(n.noticeDate);
    for (const QString* box : {&n.approvedBy, &n.admitting, &n.billing, &n.receivable, &n.collateral, &n.terms})
        text(box->trimmed());
    for (const QString& code : n.codes)
        text(code);
    for (const QString& item : n.additional)
        text(item);
    for (const QString& value : n.additionalValue)
        amount(value);
    for (const QString& value : n.guarantee)
        amount(value);
    for (const QString& item : n.description)
        text(item);
    for (const QString& value : n.scheduleAmount)
        amount(value);
    for (const QDate& value : n.scheduleDate)
        date(value);
    if (KeepsAdditionalTexts(clientCode))
        for (const QString& value : n.additionalValue)
            text(value);
    return QStringLiteral("Billing..sp_TOLV_UpdatePromisory ") + v.join(QStringLiteral(", "));
}

QString CollateralFlagsSql(const PromisoryNote& n)
{
    // The index follows collateralKinds, so the columns below have to stay in the order in which
    // the window fills that array.
    auto flag = [&n](int i) { return n.collateralKinds[i] ? QStringLiteral("1") : QStringLiteral("0"); };
    return QStringLiteral("Update Billing..tbTolvPromisory set TCT = '") + flag(0) + QStringLiteral("', RCM = '") +
           flag(1) + QStringLiteral("', CHM = '") + flag(2) + QStringLiteral("', PostDated = '") + flag(3) +
           QStringLiteral("', Others = '") + flag(4) + QStringLiteral("' where IDNum = ") + db::Quote(n.stay) +
           QLatin1Char(' ');
}

// A reprint uses the first layout, also for a note first printed with the V2 one.
QString NoteReportFile(NotePrint print)
{
    return print == NotePrint::SavePrintV2 ? QStringLiteral("\\PromissoryNoteV2.rpt")
                                           : QStringLiteral("\\PromissoryNote.rpt");
}

QVariantList NoteReportValues(const PromisoryNote& n, NotePrint print)
{
    const bool reprint = print == NotePrint::Reprint;
    QVariantList v;
    v << n.stay << n.patientName << reportedAmount(n.amount) << DateText(n.noticeDate) << DateText(n.dueDate)
      << reportedAmount(n.total) << n.approvedBy << n.admitting << n.billing << n.receivable << n.address << n.telNum
      << n.names[0] << n.addresses[0] << n.telephones[0] << n.names[1] << n.addresses[1] << n.telephones[1]
      << n.collateral << n.remarks << n.terms << (reprint ? QStringLiteral("REPRINT") : QString());
    // The fee takes place 23, ahead of the hospital's name, so each later value stands one place
    // further on than in the other two prints.
    if (print == NotePrint::SavePrintV2)
        v << reportedAmount(n.pf);
    v << ModTOLV::HospitalName << ModTOLV::HospitalAddress << n.pnNumber;
    for (bool kind : n.collateralKinds)
        v << kind;
    for (const QString& item : n.additional)
        v << item;
    // A reprint hands these over as the text shown; the first prints hand them over as numbers.
    for (const QString& value : n.additionalValue)
        v << (reprint ? QVariant(value) : leadingAmount(value));
    if (reprint)
        return v;
    for (const QString& value : n.guarantee)
        v << leadingAmount(value);
    for (const QString& item : n.description)
        v << item;
    for (const QString& value : n.scheduleAmount)
        v << leadingAmount(value);
    for (const QDate& value : n.scheduleDate)
        v << DateText(value);
    v << n.confinementDate;
    return v;
}

QVariantList DoctorsNoteValues(const PromisoryNote& n, bool reprint, const QString& user)
{
    QVariantList v{n.stay, n.patientName, DateText(n.dueDate), user};
    if (!reprint)
        v << ReportAmount(lang::CurrencyCentsOrZero(n.pf)) << n.doctor << n.confinementDate;
    return v;
}

QString SavePromisoryNote(db::Connection& connection, PromisoryNote note, const QString& clientCode,
                          const db::RecordRead& loaded)
{
    // Comes before the reads below: the comparison with the loaded row and the highest number must
    // still hold when the note is written.
    connection.LockForUpdate(QStringLiteral("Billing..tbTolvPromisory"));
    if (!loaded.isEmpty())
        db::RefuseRecordChangedSince(connection, QStringLiteral("Billing..tbTolvPromisory"),
                                     LoadPromisorySql(note.stay), loaded,
                                     QStringLiteral("The promissory note of stay %1").arg(note.stay.trimmed()));
    db::Recordset stored = connection.OpenRecordset(InfoCountSql(note.stay), db::CursorType::Static,
                                                    db::LockType::ReadOnly, db::CursorLocation::Client);
    // A note drawn up where the stay had none would be written over one saved on another workstation meanwhile.
    if (loaded.isEmpty() && !stored.Eof())
        throw db::Error(QStringLiteral("The promissory note of stay %1 (No. %2) was saved on another workstation since "
                                       "this window was opened. Nothing was saved: please close the window and open "
                                       "it again.")
                            .arg(note.stay.trimmed(), stored.Fields(QStringLiteral("PnNumber")).Text().trimmed()));
    // A row found here belongs to a note the window had loaded, and its stored number wins over
    // the one shown. A stored note with a blank number is given the next one, as a new note is.
    if (!stored.Eof() && !stored.Fields(QStringLiteral("PnNumber")).Text().trimmed().isEmpty()) {
        note.pnNumber = stored.Fields(QStringLiteral("PnNumber")).Text();
    } else {
        db::Recordset next = connection.OpenRecordset(NextPnNumberSql(), db::CursorType::Static, db::LockType::ReadOnly,
                                                      db::CursorLocation::Client);
        note.pnNumber = PnNumberText(next.Eof() ? QVariant() : next[QStringLiteral("PnNumber")]);
    }
    connection.Execute(UpdatePromisorySql(note, clientCode));
    // An update by IDNum changes nothing while the stay has no row, so it has to follow the
    // statement that writes the note.
    if (clientCode == QLatin1String("YUTE"))
        connection.Execute(CollateralFlagsSql(note));
    KeepNoteFees(connection, note.stay);
    return note.pnNumber;
}

void KeepNoteFees(db::Connection& connection, const QString& stay)
{
    // The inner block ends the recordset's life before the same connection runs the delete and the
    // inserts.
    QStringList rows;
    {
        db::Recordset fees = connection.OpenRecordset(
            QStringLiteral("Billing..sp_TOLV_LoadProfFees ") + db::Quote(stay) + QStringLiteral(", ''"),
            db::CursorType::Static, db::LockType::ReadOnly, db::CursorLocation::Client);
        // Lines count from 1 in the order the procedure returns the fees. The four-value arg()
        // fills its places in one pass, so a "%2" inside a reference is not taken for a place.
        // Amounts are rounded to cents with halves away from zero: 10.125 becomes 10.13.
        for (int line = 1; !fees.Eof(); fees.MoveNext(), ++line)
            rows << QStringLiteral("(%1, %2, %3, %4)")
                        .arg(db::Quote(stay), QString::number(line),
                             db::Quote(fees.Fields(QStringLiteral("Reference")).Text()),
                             lang::PlainAmount(lang::RoundHalfAway(lang::CCur(fees[QStringLiteral("Amount")]), 2)));
    }
    // Deleting first makes a repeated call replace the stay's lines instead of adding to them.
    // Inside the caller's transaction, a failed insert brings the old lines back on rollback.
    connection.Execute(QStringLiteral("DELETE FROM Billing..tbTolvPromisoryFee WHERE IDNum = ") + db::Quote(stay));
    for (const QString& batch : db::InsertInBatches(
             QStringLiteral("INSERT INTO Billing..tbTolvPromisoryFee (IDNum, Line, Reference, Amount) VALUES "), rows))
        connection.Execute(batch);
}

bool NoteFeesKept(db::Connection& connection, const QString& stay)
{
    db::Recordset kept = connection.OpenRecordset(
        QStringLiteral("SELECT COUNT(*) AS Kept FROM Billing..tbTolvPromisoryFee WHERE IDNum = ") + db::Quote(stay),
        db::CursorType::Static, db::LockType::ReadOnly, db::CursorLocation::Client);
    // COUNT(*) answers one row even when nothing is kept, so the number decides and not the
    // presence of a row.
    return !kept.Eof() && kept[QStringLiteral("Kept")].toInt() > 0;
}

} // namespace notes
