/*
 * Builds the procedure calls that load and store collection notices, and picks the report file,
 * title and values for printing one. Statements and value lists are positional, so the order here
 * must match what the procedure and the report expect. Notice holds its amounts as text; they are
 * converted on the way out, to plain decimals for storing and by reportAmount or FormatAmount for
 * printing.
 */
#include "notes/NoticeRules.h"

#include "notes/PromisoryRules.h"

#include "core/ModTOLV.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"

#include <QStringList>

namespace notes {

QString LoadNoticeSql(const QString& stay, const QString& kind)
{
    return QStringLiteral("Billing..sp_TOLV_LoadNotice ") + db::Quote(stay) + QLatin1Char(',') + db::Quote(kind);
}

QString SearchReminderDateSql(const QString& stay)
{
    return QStringLiteral("Billing..sp_TOLV_SearchReminderDate ") + db::Quote(stay);
}

QString UpdateReminderDateSql(const QString& stay, const QString& which)
{
    return QStringLiteral("Billing..sp_TOLV_UpdateReminderDate ") + db::Quote(stay) + QStringLiteral(", ") +
           db::Quote(which);
}

QString LoadNoticeFeesSql(const QString& stay)
{
    return QStringLiteral("Billing..sp_TOLV_LoadProfFees ") + db::Quote(stay) + QStringLiteral(", ''");
}

// A blank text passes as an amount not filled in; anything else has to be numeric.
bool IsNoticeAmount(const QString& text)
{
    return text.trimmed().isEmpty() || lang::IsNumeric(text);
}

lang::Currency NoticeAmount(const QString& text)
{
    return lang::ValCurrency(ModTOLV::FormatAmount(text.trimmed(), 1));
}

// Each lambda appends one argument to v, so the order of the calls is the order of the procedure's
// arguments. Texts and dates go in quoted, amounts as bare numbers.
QString UpdateNoticeSql(const Notice& n, const QString& user)
{
    QStringList v;
    auto text = [&v](const QString& value) { v << db::Quote(value); };
    auto date = [&v](const QDate& value) { v << db::Quote(DateText(value)); };
    // Two decimals, no grouping, as the box's amount is stored: "15250.50", "0.00".
    auto amount = [&v](const QString& value) { v << lang::PlainAmount(lang::CentsOrVal(value.trimmed())); };
    text(n.kind);
    text(n.stay);
    text(n.address1);
    text(n.address2);
    text(n.payee);
    date(n.due);
    date(n.notice);
    amount(n.amount);
    date(n.accountAsOf);
    text(n.settlement);
    amount(n.interest);
    amount(n.total);
    date(n.totalAsOf);
    date(n.interestFrom);
    date(n.interestTo);
    // Each code and each fee takes a place, even an empty one, so the lengths of both lists decide
    // where the user lands.
    for (const QString& code : n.doctorCodes)
        text(code);
    for (const QString& fee : n.fees)
        amount(fee);
    text(user);
    return QStringLiteral("Billing..sp_TOLV_UpdateNotice ") + v.join(QStringLiteral(", "));
}

namespace {

QVariant reportAmount(const QString& text)
{
    return ReportAmount(NoticeAmount(text));
}

} // namespace

NoticeReport NoticeReportFor(NoticePrint print, const Notice& n, const QString& clientCode, const QString& user)
{
    const QString grouped = ModTOLV::FormatAmount(n.amount.trimmed(), 0);
    const QVariantList listA{n.stay,     n.patientName, DateText(n.notice), DateText(n.due), grouped, n.payee,
                             n.address1, n.address2,    n.confinement,      n.settlement,    user};
    // Thirteen values, then the names, the fees, the due date and the user: three names and three
    // fees give 21 values, and the final notice adds the stay once more as the 22nd.
    auto listD = [&](bool final) {
        QVariantList v{n.stay,
                       n.patientName,
                       DateText(n.notice),
                       reportAmount(n.amount),
                       n.payee,
                       n.address1,
                       n.address2,
                       n.confinement,
                       DateText(n.accountAsOf),
                       reportAmount(n.interest),
                       DateText(n.totalAsOf),
                       DateText(n.interestFrom),
                       DateText(n.interestTo)};
        for (const QString& name : n.doctorNames)
            v << name;
        for (const QString& fee : n.fees)
            v << reportAmount(fee);
        v << DateText(n.due) << user;
        if (final)
            v << n.stay;
        return v;
    };
    // This client code switches the second and third notices to the short listA; the other kinds
    // do not look at it.
    const bool gaspo = clientCode == QLatin1String("GASPO");
    switch (print) {
    case NoticePrint::First:
        return {QStringLiteral("\\FirstNotice.rpt"), QStringLiteral("First Collection Notice"), listA,
                QStringLiteral("A")};
    case NoticePrint::Reminder:
        return {QStringLiteral("\\Reminder.rpt"), QStringLiteral("First Collection Notice"), listA,
                QStringLiteral("A")};
    // The short list has 11 values with the amount as grouped text. The long one has 16: it adds
    // the interest, the total and their dates, and leaves out the settlement.
    case NoticePrint::Second:
        return {QStringLiteral("\\SecondNotice.rpt"), QStringLiteral("Second Collection Notice"),
                gaspo ? listA
                      : QVariantList{n.stay, n.patientName, DateText(n.notice), DateText(n.due), reportAmount(n.amount),
                                     n.payee, n.address1, n.address2, n.confinement, DateText(n.accountAsOf),
                                     reportAmount(n.interest), reportAmount(n.total), DateText(n.totalAsOf),
                                     DateText(n.interestFrom), DateText(n.interestTo), user},
                QStringLiteral("B")};
    case NoticePrint::Third:
        return {QStringLiteral("\\ThirdNotice.rpt"), QStringLiteral("Third Collection Notice"),
                gaspo ? listA : listD(false), QString()};
    case NoticePrint::Final:
        return {QStringLiteral("\\FinalNotice.rpt"), QStringLiteral("Third Collection Notice"), listD(true), QString()};
    // Leaves the switch for the return below, which also serves a value outside the enumeration.
    case NoticePrint::Demand:
        break;
    }
    // The same 11 values as listA, but the due date moves from fourth place to tenth and the
    // settlement is trimmed.
    return {QStringLiteral("\\DemandLetter.rpt"),
            QStringLiteral("Demand Letter"),
            {n.stay, n.patientName, DateText(n.notice), grouped, n.payee, n.address1, n.address2, n.confinement,
             n.settlement.trimmed(), DateText(n.due), user},
            QString()};
}

} // namespace notes
