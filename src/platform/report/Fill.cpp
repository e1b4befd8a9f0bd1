#include "platform/report/Fill.h"

#include "platform/db/SqlText.h"
#include "platform/documents/CashierDocuments.h"
#include "platform/documents/DocumentsAsOf.h"
#include "platform/documents/SalaryDeductions.h"
#include "platform/documents/StandingDiscounts.h"
#include "platform/fees/DoctorsFees.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Currency.h"
#include "platform/receivable/Guarantors.h"
#include "platform/receivable/InvoiceState.h"
#include "platform/receivable/LineAccount.h"
#include "platform/receivable/LineMeaning.h"
#include "platform/receivable/PartitionShares.h"
#include "platform/receivable/StayKind.h"
#include "platform/receivable/StayStatus.h"
#include "platform/receivable/TransmittalsAsOf.h"
#include "platform/report/Error.h"
#include "platform/report/Format.h"

#include <QDate>
#include <QFont>
#include <QFontMetricsF>
#include <QSet>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace report {

namespace {

// The tallest one line of a report may be, in twips: hundreds of pages.
constexpr int kTallestLine = 1 << 24;

// Walks the text: each literal piece to `literal`, each "{slot}" to `slot` with the text between the braces; an
// opening brace without a closing one, and all after it, is literal.
void ForEachSlot(const QString& text, const std::function<void(QStringView)>& literal,
                 const std::function<void(const QString&)>& slot)
{
    qsizetype pos = 0;
    while (true) {
        const qsizetype open = text.indexOf(u'{', pos);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u'}', open);
        if (close < 0) {
            literal(QStringView(text).mid(pos));
            return;
        }
        literal(QStringView(text).mid(pos, open - pos));
        slot(text.mid(open + 1, close - open - 1));
        pos = close + 1;
    }
}

// The text with every "{slot}" replaced by what slotText gives for the text between the braces; an
// opening brace without a closing one, and all after it, stays as it is.
QString ExpandSlots(const QString& text, const std::function<QString(const QString&)>& slotText)
{
    QString out;
    ForEachSlot(
        text, [&](QStringView piece) { out += piece; }, [&](const QString& inner) { out += slotText(inner); });
    return out;
}

// What a line counts as, written by the one definition of a line's meaning, so that a layout follows it:
// "{DoctorsSideKinds}" the stored kinds of the doctors' side, as a list for IN; "{PaidKinds}" the kinds an account
// pays with (receivable::PaidByTheAccount), likewise; "{LedgerKind:L.}" the kind of a
// receivable line (L.Kind, else its code and sign); over a bill line's RevenueID,
// DrCr and Amount, "{Owed:B.}" what it adds to what is owed, "{Kind:B.}" its kind, "{DoctorsSide:B.}" 1 on the
// doctors' side and "{Lowers:B.}" whether it lowers what is owed ("B." the line's qualifier, possibly none); over a
// receivable line's Kind, RevenueID and Amount "{LedgerLowers:L.}" whether it stands among its account's credits and
// "{LedgerMove:L.}" whether it is a share moved between the stay's accounts; over either line's RevenueID
// "{Carried:B.}" whether it is a consolidation's carried line; over a receivable line "{ShareLine:P.}" whether a
// partition's shares moved it (receivable::ShareLineSql: a share, or what an account that left kept of what it paid);
// over a stay number "{StayAccount:B.IDNum}" the account that holds the stay's bill (receivable::StayAccountSql), the
// account of its bill lines and of a stay without a receivable header.
std::optional<QString> meaningSql(const QString& slot)
{
    if (slot.compare(u"DoctorsSideKinds", Qt::CaseInsensitive) == 0)
        return receivable::DoctorsSideKinds();
    if (slot.compare(u"PaidKinds", Qt::CaseInsensitive) == 0)
        return receivable::PaidKinds();
    // "{Guarantors}": the stays' guarantors, each with the stay's patient and account (receivable::GuarantorsSql).
    if (slot.compare(u"Guarantors", Qt::CaseInsensitive) == 0)
        return receivable::GuarantorsSql();
    const qsizetype colon = slot.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    const QString name = slot.left(colon).trimmed();
    const QString row = slot.mid(colon + 1).trimmed();
    // What a cashier's document is: "{ReceiptHoldsMoney:R.RefNum}" whether the receipt the column names still
    // holds money (it was not cancelled), "{ReceiptPaidOut:B.}" whether a line under a receipt's number is money the
    // receipt paid out, "{PaidInMoney:L.}" whether a payment line is money paid (no discount, no tax withheld, no
    // refund voucher's line; "{PaidInMoney:L.,EndDate}" with its receipt as of a day, documentAsOfSql),
    // "{ReceiptCollected:LS.}" what the receipt of a lump-sum row collected, "{ListedRefundType:V.}"
    // the type a voucher is listed under, "{Refunded:B.}" whether a line was posted by a refund voucher,
    // "{ReceiptStay:R.RefNum}" the stay the receipt paid; over a payroll row,
    // "{SalaryDeducted:S.}" what the payroll took by it.
    if (name.compare(u"ReceiptStay", Qt::CaseInsensitive) == 0)
        return documents::ReceiptStaySql(row, QStringLiteral("Billing.dbo"));
    if (name.compare(u"SalaryDeducted", Qt::CaseInsensitive) == 0)
        return documents::SalaryDeductedSql(row, QStringLiteral("Billing.dbo"));
    if (name.compare(u"ReceiptHoldsMoney", Qt::CaseInsensitive) == 0)
        return documents::ReceiptHoldsMoneySql(row, QStringLiteral("Billing.dbo.tbCashLumpSum"));
    if (name.compare(u"ReceiptPaidOut", Qt::CaseInsensitive) == 0)
        return documents::ReceiptPaidOutSql(row);
    if (name.compare(u"PaidInMoney", Qt::CaseInsensitive) == 0) {
        // The rule reads the bill lines of the move beside the line: an unqualified column would name theirs.
        if (row.isEmpty())
            throw Error(QStringLiteral("{%1} names no table: PaidInMoney takes the line's qualifier (L.).").arg(slot));
        return documents::PaidInMoneySql(row, QStringLiteral("Build_File.dbo"), QStringLiteral("Billing.dbo"));
    }
    if (name.compare(u"ReceiptCollected", Qt::CaseInsensitive) == 0)
        return documents::ReceiptCollectedSql(row, QStringLiteral("Billing.dbo"));
    if (name.compare(u"ListedRefundType", Qt::CaseInsensitive) == 0)
        return documents::ListedRefundTypeSql(row);
    if (name.compare(u"Refunded", Qt::CaseInsensitive) == 0) {
        if (row.isEmpty())
            throw Error(QStringLiteral("{%1} names no table: Refunded takes the line's qualifier (B.).").arg(slot));
        return documents::RefundVoucherLineSql(row, QStringLiteral("Billing.dbo"));
    }
    // A receivable line written by a program that keeps no kind (the hospital's own procedures) counts as the
    // kind its code and sign give.
    if (name.compare(u"LedgerKind", Qt::CaseInsensitive) == 0)
        return QStringLiteral("ISNULL(%1Kind, %2)").arg(row, receivable::ReceivableKindSql(row));
    static const struct {
        const char* name;
        QString (*sql)(const QString&);
    } forms[] = {{"Owed", receivable::OwedSql},
                 {"Kind", receivable::KindSql},
                 {"DoctorsSide", receivable::DoctorsSideSql},
                 {"Lowers", receivable::LowersSql},
                 {"LedgerLowers", receivable::LedgerLowersSql},
                 {"LedgerCredit", receivable::LedgerCreditSql},
                 {"LedgerMove", receivable::LedgerMoveSql},
                 {"Carried", receivable::CarriedSql},
                 {"ShareLine", receivable::ShareLineSql},
                 {"StayAccount", receivable::StayAccountSql}};
    for (const auto& form : forms)
        if (name.compare(QLatin1String(form.name), Qt::CaseInsensitive) == 0)
            return form.sql(row);
    return std::nullopt;
}

// What a doctor's fee line comes to and which posting took it, written by the one definition (platform/fees), so
// that a layout follows it: over a fee line "f." and its doctor "d.", "{FeeRate:f.,d.}" the rate withheld,
// "{FeeTax:f.,d.}" the tax, "{FeeCharge:f.}" the card's or check's charge, "{FeeNet:f.,d.}" what the doctor is paid,
// "{FinalTakes:f.}" whether a class's final disbursement takes the line; "{PostedBy:h.,f.}" whether the posting whose
// record is "h." took it; "FROM {FeeFigures:f}" the fee lines with those figures as columns (f.FeeRate, f.FeeTax,
// f.FeeCharge, f.FeeNet), for a statement that totals or groups by them.
std::optional<QString> feesSql(const QString& slot)
{
    const qsizetype colon = slot.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    const QString name = slot.left(colon).trimmed();
    QStringList rows = slot.mid(colon + 1).split(u',');
    for (QString& row : rows)
        row = row.trimmed();
    const QString first = rows.value(0);
    const QString second = rows.value(1);
    // An account's part of a fee (fees::PartSql): "{FeePart:f.,S.}", "{FeePartTax:f.,S.}", "{FeePartCharge:f.,S.}"
    // and "{FeePartNet:f.,S.}", "f." a row of {FeeFigures:f}, "S." the row of the stay's Part and Whole.
    static const struct {
        const char* name;
        int qualifiers;
        QString (*sql)(const QStringList&);
    } parts[] = {{"FeePart", 2, [](const QStringList& q) { return fees::PartSql(q[0], q[1]); }},
                 {"FeePartTax", 2, [](const QStringList& q) { return fees::PartTaxSql(q[0], q[1]); }},
                 {"FeePartCharge", 2, [](const QStringList& q) { return fees::PartChargeSql(q[0], q[1]); }},
                 {"FeePartNet", 2, [](const QStringList& q) { return fees::PartNetSql(q[0], q[1]); }}};
    for (const auto& form : parts) {
        if (name.compare(QLatin1String(form.name), Qt::CaseInsensitive) != 0)
            continue;
        if (rows.size() != form.qualifiers)
            throw Error(QStringLiteral("{%1} names %2 qualifiers where %3 takes %4.")
                            .arg(slot)
                            .arg(rows.size())
                            .arg(QLatin1String(form.name))
                            .arg(form.qualifiers));
        return form.sql(rows);
    }
    static const struct {
        const char* name;
        QString (*one)(const QString&);
        QString (*two)(const QString&, const QString&);
    } forms[] = {
        {"FeeRate", nullptr, [](const QString& fee, const QString& doctor) { return fees::RateSql(fee, doctor); }},
        {"FeeTax", nullptr, [](const QString& fee, const QString& doctor) { return fees::TaxSql(fee, doctor); }},
        {"FeeCharge", fees::ChargeSql, nullptr},
        {"FeeNet", nullptr, [](const QString& fee, const QString& doctor) { return fees::NetSql(fee, doctor); }},
        {"FinalTakes", fees::FinalTakesSql, nullptr},
        {"FeeFigures", [](const QString& alias) { return fees::FeeFiguresSql(alias); }, nullptr},
        {"PostedBy", nullptr,
         [](const QString& header, const QString& fee) { return fees::PostedBySql(header, fee); }}};
    for (const auto& form : forms) {
        if (name.compare(QLatin1String(form.name), Qt::CaseInsensitive) != 0)
            continue;
        if (rows.size() != (form.one ? 1 : 2))
            throw Error(QStringLiteral("{%1} names %2 qualifiers where %3 takes %4.")
                            .arg(slot)
                            .arg(rows.size())
                            .arg(QLatin1String(form.name))
                            .arg(form.one ? 1 : 2));
        return form.one ? form.one(first) : form.two(first, second);
    }
    return std::nullopt;
}

// A cashier's document read as it stood at the end of the day the parameter names, so that a period's list prints
// the same when printed again; without the day each reads as it stands now (meaningSql):
// "{ReceiptHoldsMoney:R.RefNum,EndDate}" whether the receipt the column names held its money then (a receipt
// cancelled after that day still stood in it); "{PaidInMoney:L.,EndDate}" whether the line L is money paid and its
// receipt held its money then (a period's collection counts nothing of a receipt cancelled in it);
// "{SalaryDeducted:S.,EndDate}" what the payroll took by its row S, from the preparations as they stood then (a
// preparation revoked after that day still gave its instalment).
std::optional<QString> documentAsOfSql(const QString& slot, const std::function<QString(const QString&)>& parameter)
{
    static const struct {
        const char* name;
        const char* takes;
        QString (*sql)(const QString& column, const QString& moment);
    } forms[] = {
        {"ReceiptHoldsMoney", "a receipt's column",
         [](const QString& column, const QString& moment) {
             return documents::ReceiptHoldsMoneySql(column, QStringLiteral("Billing.dbo.tbCashLumpSum"), moment);
         }},
        {"PaidInMoney", "the line's qualifier (L.)",
         [](const QString& column, const QString& moment) {
             return documents::PaidInMoneySql(column, QStringLiteral("Build_File.dbo"), QStringLiteral("Billing.dbo"),
                                              moment);
         }},
        {"SalaryDeducted", "the payroll row's qualifier",
         [](const QString& column, const QString& moment) {
             return documents::SalaryDeductedSql(column, QStringLiteral("Billing.dbo"), moment);
         }},
    };
    if (!slot.contains(u','))
        return std::nullopt;
    const QString name = slot.section(u':', 0, 0).trimmed();
    for (const auto& form : forms) {
        if (name.compare(QLatin1String(form.name), Qt::CaseInsensitive) != 0)
            continue;
        const QStringList parts = slot.section(u':', 1).split(u',');
        if (parts.size() != 2 || parts[0].trimmed().isEmpty())
            throw Error(QStringLiteral("{%1} names no column and day: %2 takes %3 and a day.")
                            .arg(slot, QLatin1String(form.name), QLatin1String(form.takes)));
        return form.sql(parts[0].trimmed(), QStringLiteral("DATEADD(day, 1, %1)").arg(parameter(parts[1])));
    }
    return std::nullopt;
}

// "{CommissionGivenBy:X.CommissionNum,EndDate}": whether the examination whose commission number the column names had
// been given its commission by the end of the day the parameter names. A commission run tags what it gives commission
// and records its day (tbTolvCommission.RunDate): a tag of a run of a later day was no commission yet then, so that a
// period's commission paid and not yet run print the same when printed again after a later run.
std::optional<QString> commissionGivenBySql(const QString& slot,
                                            const std::function<QString(const QString&)>& parameter)
{
    if (slot.section(u':', 0, 0).trimmed().compare(u"CommissionGivenBy", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QStringList parts = slot.section(u':', 1).split(u',');
    if (parts.size() != 2 || parts[0].trimmed().isEmpty())
        throw Error(QStringLiteral("{%1} names no commission number and day: CommissionGivenBy takes both.").arg(slot));
    const QString number = parts[0].trimmed();
    return QStringLiteral("(ISNULL(%1, '') <> '' AND NOT EXISTS (SELECT 1 FROM Billing.dbo.tbTolvCommission CR WHERE "
                          "CR.CommissionNum = %1 AND CR.RunDate >= DATEADD(day, 1, %2)))")
        .arg(number, parameter(parts[1]));
}

// "{ConfinementPeriod:X.TransDate,IDNum}": whether the line whose date the column names belongs to the confinement or
// consultation period of the stay the parameter names, by the one definition the statement procedures use.
std::optional<QString> confinementPeriodSql(const QString& slot,
                                            const std::function<QString(const QString&)>& parameter)
{
    if (slot.section(u':', 0, 0).trimmed().compare(u"ConfinementPeriod", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QStringList parts = slot.section(u':', 1).split(u',');
    if (parts.size() != 2 || parts[0].trimmed().isEmpty())
        throw Error(QStringLiteral("{%1} names no line date and stay: ConfinementPeriod takes both.").arg(slot));
    const QString billingDate =
        QStringLiteral("(SELECT S.BillingDate FROM (%1) S WHERE S.IDNum = %2)")
            .arg(staykind::StaysSql({QStringLiteral("IDNum"), QStringLiteral("BillingDate")}), parameter(parts[1]));
    return staykind::ConfinementPeriodSql(parts[0].trimmed(), billingDate);
}

QString numberLiteral(double d) // not money: a number written into a formula
{
    if (std::fabs(d) < 1e15 && d == std::floor(d))
        return QString::number(qint64(d));
    QString text = QString::number(d, 'f', 4);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

// A money parameter written into a formula as its amount's shortest text: an amount as it is, a text read as one
// without a binary number between; a text that is no amount is 0, as it always read.
QString currencyLiteral(const QVariant& value)
{
    std::optional<lang::Currency> amount;
    if (value.metaType() == QMetaType::fromType<lang::Currency>())
        amount = value.value<lang::Currency>();
    else if (value.metaType().id() == QMetaType::QString)
        amount = lang::AmountWithoutCommas(value.toString());
    else if (const std::optional<double> n = AsNumber(value)) // not money: a number made an amount at once
        amount = lang::Currency::FromDouble(*n);
    return amount ? amount->ToString() : QStringLiteral("0");
}

QString literalFor(const ParameterDef& def, const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QStringLiteral("NULL");
    switch (def.type) {
    case ParameterType::String:
        return db::Quote(value.toString());
    case ParameterType::Number:
        return numberLiteral(value.toDouble()); // not money: a number parameter
    case ParameterType::Currency:
        return currencyLiteral(value);
    case ParameterType::Boolean:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case ParameterType::Date:
        return db::Quote(value.toDate().toString(QStringLiteral("MM/dd/yyyy")));
    case ParameterType::DateTime:
        return db::Quote(value.toDateTime().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")));
    }
    return QStringLiteral("NULL");
}

// A value of the detail rows or of a header table, as the filler reads it.
struct Source {
    enum Kind {
        Column,
        Parameter,
        Special
    } kind = Column;
    int table = -1; // index into the filler's tables
    int column = -1;
    QString name; // parameter name (lower case) or special name
};

// A value as the report compares it (sorting, grouping, minimum and maximum): nulls first, numbers and dates
// by value unless both are texts, texts without regard to case. Its number and date are read from it once,
// when a comparison first needs them: a sort compares each row many times.
class SortValue {
public:
    explicit SortValue(const QVariant& value) : value_(value) {}

    static int Compare(const SortValue& a, const SortValue& b)
    {
        const bool an = a.value_.isNull(), bn = b.value_.isNull();
        if (an || bn)
            return an == bn ? 0 : (an ? -1 : 1);
        if (a.isText() && b.isText())
            return compareTexts(a.value_, b.value_);
        const std::optional<double>&na = a.number(), &nb = b.number(); // not money: the values compared as numbers
        if (na && nb && !a.isText() && !b.isText())
            return *na < *nb ? -1 : (*na > *nb ? 1 : 0);
        const std::optional<QDateTime>&da = a.when(), &db = b.when();
        if (da && db)
            return *da < *db ? -1 : (*da > *db ? 1 : 0);
        if (na && nb)
            return *na < *nb ? -1 : (*na > *nb ? 1 : 0);
        return QString::compare(a.value_.toString(), b.value_.toString(), Qt::CaseInsensitive);
    }

private:
    // Two texts without regard to case. A long report's group and sort values (account numbers, names) are
    // plain ASCII, compared here a character at a time with A-Z read as a-z; from the first character beyond
    // ASCII on, the texts are compared by their Unicode case folding, as Qt compares them.
    static int compareTexts(const QVariant& a, const QVariant& b)
    {
        const QString& ta = *static_cast<const QString*>(a.constData());
        const QString& tb = *static_cast<const QString*>(b.constData());
        const qsizetype common = std::min(ta.size(), tb.size());
        const QChar* pa = ta.constData();
        const QChar* pb = tb.constData();
        for (qsizetype k = 0; k < common; ++k) {
            char16_t ca = pa[k].unicode(), cb = pb[k].unicode();
            if (ca == cb)
                continue;
            if (ca >= 0x80 || cb >= 0x80) {
                const int c =
                    QStringView(pa + k, ta.size() - k).compare(QStringView(pb + k, tb.size() - k), Qt::CaseInsensitive);
                return c < 0 ? -1 : (c > 0 ? 1 : 0);
            }
            if (ca >= u'A' && ca <= u'Z')
                ca += u'a' - u'A';
            if (cb >= u'A' && cb <= u'Z')
                cb += u'a' - u'A';
            if (ca != cb)
                return ca < cb ? -1 : 1;
        }
        return ta.size() == tb.size() ? 0 : (ta.size() < tb.size() ? -1 : 1);
    }

    bool isText() const { return value_.metaType().id() == QMetaType::QString; }
    const std::optional<double>& number() const
    {
        if (!number_)
            number_ = AsNumber(value_);
        return *number_;
    }
    const std::optional<QDateTime>& when() const
    {
        if (!when_)
            when_ = AsDateTime(value_);
        return *when_;
    }

    QVariant value_;
    mutable std::optional<std::optional<double>> number_;
    mutable std::optional<std::optional<QDateTime>> when_;
};

// A running or group total being accumulated.
// Only what its function needs is kept: a sum of a long report does not also collect its distinct texts.
struct Accumulator {
    explicit Accumulator(TotalFunction f) : function(f) {}

    TotalFunction function;
    lang::Currency sum; // money-exact, and refused beyond the money range rather than wrapped round
    int count = 0;
    int numeric = 0;
    QVariant minimum, maximum;
    QSet<QString> distinct;

    void Add(const QVariant& v)
    {
        if (v.isNull() || !v.isValid())
            return;
        ++count;
        switch (function) {
        case TotalFunction::Sum:
        case TotalFunction::Average:
            if (const std::optional<lang::Currency> amount = AmountOf(v)) {
                sum += *amount;
                ++numeric;
            }
            break;
        case TotalFunction::Minimum:
            if (minimum.isNull() || Compare(v, minimum) < 0)
                minimum = v;
            break;
        case TotalFunction::Maximum:
            if (maximum.isNull() || Compare(v, maximum) > 0)
                maximum = v;
            break;
        case TotalFunction::DistinctCount:
            distinct.insert(v.toString());
            break;
        case TotalFunction::Count:
            break;
        }
    }

    QVariant Result() const
    {
        switch (function) {
        case TotalFunction::Sum:
            return sum.ToDouble(); // handed to the layout, which prints numbers
        case TotalFunction::Count:
            return count;
        case TotalFunction::Average:
            return numeric ? QVariant(sum.ToDouble() / numeric) : QVariant();
        case TotalFunction::Minimum:
            return minimum;
        case TotalFunction::Maximum:
            return maximum;
        case TotalFunction::DistinctCount:
            return int(distinct.size());
        }
        return {};
    }

    static int Compare(const QVariant& a, const QVariant& b) { return SortValue::Compare(SortValue(a), SortValue(b)); }

    // A value added as money: an amount as it is, a text read as an amount without passing through a binary
    // number, any other number rounded to the ten-thousandth; nothing for what is no number.
    static std::optional<lang::Currency> AmountOf(const QVariant& v)
    {
        if (v.metaType() == QMetaType::fromType<lang::Currency>())
            return v.value<lang::Currency>();
        if (v.metaType().id() == QMetaType::QString)
            return lang::AmountWithoutCommas(v.toString());
        // A whole number is that many units (every one the money type holds is a double exactly); a long report's
        // columns are mostly zeros.
        if (v.metaType().id() == QMetaType::LongLong || v.metaType().id() == QMetaType::Int)
            return lang::Currency(1) * v.toLongLong();
        const std::optional<double> n = AsNumber(v); // not money: a number of the row, made money at once
        return n ? std::optional<lang::Currency>(lang::Currency::FromDouble(*n)) : std::nullopt;
    }
};

// A value printed with a pattern, as the filler remembers the text it gave: the pattern (one item's, which
// lives as long as the fill), the value's type and the value itself.
struct PrintedValue {
    const QChar* pattern = nullptr;
    qsizetype patternSize = 0;
    int type = 0;
    quint64 number = 0; // the bits of a number, the day of a date or the millisecond of a moment
    QString text;

    // The key of a value whose text depends on nothing but its type and contents; none for other types.
    static std::optional<PrintedValue> Of(const QVariant& value, const QString& pattern)
    {
        PrintedValue key;
        key.pattern = pattern.constData();
        key.patternSize = pattern.size();
        key.type = value.metaType().id();
        switch (key.type) {
        case QMetaType::QString:
            key.text = value.toString();
            return key;
        case QMetaType::Double: {
            const double d = value.toDouble(); // not money: a sort key's bits
            std::memcpy(&key.number, &d, sizeof d);
            return key;
        }
        case QMetaType::Int:
        case QMetaType::LongLong:
            key.number = quint64(value.toLongLong());
            return key;
        case QMetaType::QDate:
            key.number = quint64(value.toDate().toJulianDay());
            return key;
        case QMetaType::QDateTime: {
            // A moment prints from its day and time as they read; in a pattern of the day alone, from its day
            // (the lines of a day share their text).
            const QDateTime moment = value.toDateTime();
            if (!moment.isValid())
                return std::nullopt;
            key.number = quint64(moment.date().toJulianDay()) * 86400000;
            if (!dayAlone(pattern))
                key.number += quint64(moment.time().msecsSinceStartOfDay());
            return key;
        }
        default:
            return std::nullopt;
        }
    }

    // Whether a pattern prints nothing of a moment but its day: days, months, years, weekdays and quarters
    // with their separators ("mm/dd/yyyy", "mmmm d, yyyy"); no hour, minute, second, half of the day or digit
    // place.
    static bool dayAlone(const QString& pattern)
    {
        return !pattern.isEmpty() && std::all_of(pattern.begin(), pattern.end(),
                                                 [](QChar c) { return QStringView(u"dDmMyYwWqQ/-., ").contains(c); });
    }

    bool operator==(const PrintedValue& other) const
    {
        return pattern == other.pattern && patternSize == other.patternSize && type == other.type &&
               number == other.number && text == other.text;
    }
};

size_t qHash(const PrintedValue& key, size_t seed = 0)
{
    return qHashMulti(seed, key.pattern, key.patternSize, key.type, key.number, key.text);
}

class Filler {
public:
    explicit Filler(const FillInput& in) : in_(in), layout_(*in.layout)
    {
        for (const TableDef& t : layout_.tables)
            tables_.append(in.tables.value(t.name.toLower()));
        detail_ = 0;
        if (!layout_.detailTable.isEmpty()) {
            detail_ = tableIndex(layout_.detailTable);
            if (detail_ < 0)
                throw Error(
                    QStringLiteral("The detail table %1 is not a table of the report.").arg(layout_.detailTable));
        }
        for (const GroupDef& g : layout_.groups)
            groupSources_.append(resolve(g.source));
        for (const SortDef& s : layout_.sorts)
            sortSources_.append(resolve(s.source));
    }

    Document Run()
    {
        Document doc;
        doc.fontFamily = layout_.fontFamily;
        const QPageSize::PageSizeId paper = layout_.paper.compare(u"Legal", Qt::CaseInsensitive) == 0 ? QPageSize::Legal
                                            : layout_.paper.compare(u"A4", Qt::CaseInsensitive) == 0
                                                ? QPageSize::A4
                                                : QPageSize::Letter;
        doc.page = QPageLayout(QPageSize(paper), layout_.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                               QMarginsF(layout_.marginLeft / 20.0, layout_.marginTop / 20.0,
                                         layout_.marginRight / 20.0, layout_.marginBottom / 20.0),
                               QPageLayout::Point);

        orderRows();
        findBreaks();
        const int n = int(rows_.size());
        current_ = n ? 0 : -1;
        doc.body.reserve(bodyLines());

        put(doc.pageHeader, layout_.pageHeader, LineKind::PageHeader, 0, {0, n});
        put(doc.pageFooter, layout_.pageFooter, LineKind::PageFooter, 0, {0, n});
        put(doc.body, layout_.reportHeader, LineKind::ReportHeader, 0, {0, n});

        const int levels = int(layout_.groups.size());
        QList<int> groupStart(levels, 0);
        QList<GroupNode*> openNodes(levels, nullptr);
        running_.clear();
        for (int i = 0; i < n; ++i) {
            const int changed = i == 0 ? 0 : firstChangedLevel(i - 1, i);
            if (i > 0)
                for (int level = levels - 1; level >= changed; --level) {
                    current_ = i - 1;
                    put(doc.body, layout_.groups[level].footer, LineKind::GroupFooter, level, {groupStart[level], i});
                }
            current_ = i;
            for (int level = changed; level < levels; ++level) {
                groupStart[level] = i;
                const int end = groupEnd(i, level);
                GroupNode node;
                node.text = groupText(level);
                node.line = int(doc.body.size());
                QList<GroupNode>& siblings = level == 0 ? doc.groupTree : openNodes[level - 1]->children;
                siblings.append(std::move(node));
                openNodes[level] = &siblings.last();
                resetRunning(level);
                put(doc.body, layout_.groups[level].header, LineKind::GroupHeader, level, {i, end});
            }
            accumulateRunning(i);
            put(doc.body, layout_.detail, LineKind::Detail, levels, {i, i + 1});
            if (in_.progress)
                in_.progress(i + 1, n);
        }
        current_ = n ? n - 1 : -1;
        if (n)
            for (int level = levels - 1; level >= 0; --level)
                put(doc.body, layout_.groups[level].footer, LineKind::GroupFooter, level, {groupStart[level], n});
        put(doc.body, layout_.reportFooter, LineKind::ReportFooter, 0, {0, n});
        return doc;
    }

private:
    struct Range {
        int begin, end;
    };

    int tableIndex(const QString& name) const
    {
        for (int i = 0; i < layout_.tables.size(); ++i)
            if (layout_.tables[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    Source resolve(const QString& text)
    {
        Source s;
        if (text.startsWith(u'?')) {
            s.kind = Source::Parameter;
            s.name = text.mid(1).toLower();
            const bool known = std::any_of(layout_.parameters.begin(), layout_.parameters.end(),
                                           [&](const ParameterDef& p) { return p.name.toLower() == s.name; });
            if (!known)
                throw Error(QStringLiteral("The report names an unknown parameter %1.").arg(text.mid(1)));
            return s;
        }
        if (text.startsWith(u'#')) {
            static const QStringList specials = {"HeaderText1", "HeaderText2", "PrintDate",   "PrintTime",
                                                 "PageNumber",  "TotalPages",  "PageNofM",    "RecordNumber",
                                                 "RecordCount", "GroupValue",  "ReportTitle", "ReportSubtitle"};
            s.kind = Source::Special;
            s.name = text.mid(1);
            for (const QString& known : specials)
                if (known.compare(s.name, Qt::CaseInsensitive) == 0) {
                    s.name = known;
                    return s;
                }
            throw Error(QStringLiteral("The report names an unknown special field %1.").arg(text));
        }
        const int dot = text.indexOf(u'.');
        s.table = dot > 0 ? tableIndex(text.left(dot)) : -1;
        if (s.table < 0)
            throw Error(QStringLiteral("The report names an unknown table in %1.").arg(text));
        const QString column = text.mid(dot + 1);
        const QStringList& columns = tables_[s.table].columns;
        for (int c = 0; c < columns.size(); ++c)
            if (columns[c].compare(column, Qt::CaseInsensitive) == 0)
                s.column = c;
        // A source that gave no result at all (no columns) reads as empty rather than failing.
        if (s.column < 0 && !columns.isEmpty())
            throw Error(QStringLiteral("The column %1 was not returned by table %2.")
                            .arg(column, layout_.tables[s.table].name));
        return s;
    }

    const Source& cached(const QString& text)
    {
        auto it = sourceCache_.find(text);
        if (it == sourceCache_.end())
            it = sourceCache_.emplace(text, resolve(text)).first;
        return it->second;
    }

    // An item's source, found by the item: a long report asks for it at every cell.
    const Source& sourceOf(const ItemDef& item)
    {
        auto it = itemSources_.find(&item);
        if (it == itemSources_.end())
            it = itemSources_.emplace(&item, &cached(item.source)).first;
        return *it->second;
    }

    // How an item's cells print, found once per item: its rule form is the rule it draws.
    const CellStyle* styleOf(const ItemDef& item, bool rule)
    {
        auto& known = rule ? ruleStyles_ : styles_;
        auto it = known.find(&item);
        if (it == known.end()) {
            CellStyle style;
            style.align = item.align;
            style.bold = item.bold;
            style.italic = item.italic;
            style.underline = item.underline;
            style.wrap = item.wrap;
            style.rule = rule;
            style.size = item.size > 0 ? item.size : layout_.fontSize;
            style.format = item.format;
            it = known.emplace(&item, CellStyle::Shared(style)).first;
        }
        return it->second;
    }

    // The value of a source for one detail row (or the first row of a header table).
    QVariant valueAt(const Source& s, int row) const
    {
        switch (s.kind) {
        case Source::Parameter:
            return in_.parameters.value(s.name);
        case Source::Special:
            if (s.name == u"HeaderText1")
                return in_.headerText1;
            if (s.name == u"HeaderText2")
                return in_.headerText2;
            if (s.name == u"PrintDate")
                return in_.printTime.date();
            if (s.name == u"PrintTime")
                return FormatValue(in_.printTime, QStringLiteral("h:nn:ss AM/PM"));
            if (s.name == u"PageNumber")
                return QStringLiteral("{#PageNumber}");
            if (s.name == u"TotalPages")
                return QStringLiteral("{#TotalPages}");
            if (s.name == u"PageNofM")
                return QStringLiteral("Page {#PageNumber} of {#TotalPages}");
            if (s.name == u"RecordNumber")
                return row + 1;
            if (s.name == u"RecordCount")
                return int(rows_.size());
            if (s.name == u"GroupValue")
                return currentGroupValue();
            if (s.name == u"ReportTitle")
                return layout_.title;
            if (s.name == u"ReportSubtitle")
                return layout_.subtitle;
            return {};
        case Source::Column:
            if (s.column < 0)
                return {};
            if (s.table == detail_) {
                if (row < 0 || row >= rows_.size())
                    return {};
                return tables_[detail_].Value(rows_[row], s.column);
            }
            return tables_[s.table].RowCount() == 0 ? QVariant() : tables_[s.table].Value(0, s.column);
        }
        return {};
    }

    QVariant value(const Source& s) const { return valueAt(s, current_); }

    // The packed cells of the detail row being printed, its row walked once for all the fields that read it.
    const std::vector<db::PackedRows::Cell>& currentCells()
    {
        if (cellsRow_ != current_) {
            tables_[detail_].packed->RowCells(rows_[current_], cells_);
            cellsRow_ = current_;
        }
        return cells_;
    }

    // Whether a source is a column of the detail rows held packed, whose cells the fields read in place.
    bool packedDetail(const Source& s) const
    {
        return s.kind == Source::Column && s.column >= 0 && s.table == detail_ && tables_[detail_].packed &&
               current_ >= 0 && current_ < rows_.size();
    }

    // The text a packed cell prints with no pattern, as FormatValue writes it, made from its bytes without a value
    // object: a text as it is, nothing for NULL. None for a cell of another kind, or a text that may be the end of a
    // period ("12/31/2026 23:59:59.99"), which FormatValue reads as a day.
    static std::optional<QString> plainText(const db::PackedRows::Cell& cell)
    {
        if (cell.kind == db::PackedRows::NullCell)
            return QString();
        if (cell.kind != db::PackedRows::TextCell)
            return std::nullopt;
        const QByteArrayView bytes = cell.Utf8();
        if (bytes.contains('/') && bytes.contains(':'))
            return std::nullopt;
        return QString::fromUtf8(bytes);
    }

    // A field of the detail row held packed, printed from its cell as the general path prints its value: a text with
    // no pattern, a NULL, or a binary number through the texts remembered for its pattern. False for any other cell.
    bool printPacked(const ItemDef& item, const Source& source, Cell& cell)
    {
        const db::PackedRows::Cell& held = currentCells()[size_t(source.column)];
        if (held.kind == db::PackedRows::DoubleCell) {
            const double number = held.Double(); // not money: the row's number, as the general path reads it
            cell.text = printedNumber(QMetaType::Double, std::bit_cast<quint64>(number), item.format,
                                      [number] { return QVariant(number); });
            cell.value = CellValue::OfNumber(number);
            return true;
        }
        if (held.kind == db::PackedRows::IntegerCell) {
            const qint64 number = held.Integer();
            cell.text = printedNumber(QMetaType::LongLong, quint64(number), item.format,
                                      [number] { return QVariant(qlonglong(number)); });
            cell.value = CellValue::OfNumber(double(number)); // not money: a whole number of the row
            return true;
        }
        if (!item.format.isEmpty() && held.kind != db::PackedRows::NullCell)
            return false;
        std::optional<QString> text = plainText(held);
        if (!text)
            return false;
        cell.text = std::move(*text);
        return true;
    }

    // The text of the group tree's entry for the group of `level` that starts at the current row.
    QString groupText(int level) const
    {
        const Source& source = groupSources_[size_t(level)];
        if (layout_.groups[level].format.isEmpty() && packedDetail(source))
            if (std::optional<QString> text =
                    plainText(tables_[detail_].packed->CellAt(rows_[current_], source.column)))
                return std::move(*text);
        return FormatValue(value(source), layout_.groups[level].format);
    }

    QString currentGroupValue() const
    {
        if (groupSources_.isEmpty() || current_ < 0)
            return {};
        const int level = emittingLevel_ < groupSources_.size() ? emittingLevel_ : int(groupSources_.size()) - 1;
        return FormatValue(valueAt(groupSources_[level], current_), layout_.groups[level].format);
    }

    void orderRows()
    {
        rows_.clear();
        if (tables_.isEmpty())
            return;
        const int n = int(tables_[detail_].RowCount());
        rows_.reserve(n);
        for (int i = 0; i < n; ++i)
            rows_.append(i);
        struct Key {
            Source source;
            int direction; // 1, -1; 0 keeps the original order
        };
        QList<Key> keys;
        for (int g = 0; g < layout_.groups.size(); ++g) {
            const auto sort = layout_.groups[g].sort;
            keys.append({groupSources_[g], sort == GroupDef::Sort::Ascending    ? 1
                                           : sort == GroupDef::Sort::Descending ? -1
                                                                                : 0});
        }
        for (int s = 0; s < layout_.sorts.size(); ++s)
            keys.append({sortSources_[s], layout_.sorts[s].descending ? -1 : 1});
        const auto raw = [&](const Source& s, int tableRow) {
            return s.kind == Source::Column && s.table == detail_ ? tables_[detail_].Value(tableRow, s.column)
                                                                  : valueAt(s, 0);
        };
        // Each row's value of each key, read once for the whole sort.
        std::vector<std::vector<SortValue>> values;
        std::vector<int> directions;
        for (const Key& k : keys) {
            if (k.direction == 0)
                continue;
            directions.push_back(k.direction);
            std::vector<SortValue>& column = values.emplace_back();
            column.reserve(n);
            for (int i = 0; i < n; ++i)
                column.emplace_back(raw(k.source, i));
        }
        if (values.empty())
            return;
        // Every group sorted: the groups' values are the first keys', which findBreaks reads again.
        const bool groupsKeyed = std::none_of(keys.begin(), keys.begin() + layout_.groups.size(),
                                              [](const Key& k) { return k.direction == 0; });
        const auto before = [&](int a, int b) {
            for (std::size_t k = 0; k < values.size(); ++k) {
                const int c = SortValue::Compare(values[k][a], values[k][b]);
                if (c != 0)
                    return c * directions[k] < 0;
            }
            return false;
        };
        // The rows mostly come in the report's order already (its statement sorts them): one pass finds that,
        // where the sort would compare each row many times to leave them as they are.
        if (!std::is_sorted(rows_.begin(), rows_.end(), before))
            std::stable_sort(rows_.begin(), rows_.end(), before);
        if (groupsKeyed) {
            values.resize(size_t(layout_.groups.size()));
            groupValues_ = std::move(values);
        }
    }

    bool sameKey(int level, int a, int b) const
    {
        return Accumulator::Compare(valueAt(groupSources_[level], a), valueAt(groupSources_[level], b)) == 0;
    }

    // The first group level whose value changes from row `previous` to `row`, the next (previous + 1 == row):
    // as read once for every row after the sort, where the groups' values are the rows' own.
    int firstChangedLevel(int previous, int row) const
    {
        if (!breaks_.empty() && previous + 1 == row)
            return breaks_[size_t(row)];
        for (int level = 0; level < groupSources_.size(); ++level)
            if (!sameKey(level, previous, row))
                return level;
        return int(groupSources_.size());
    }

    // Where each row's groups change from the row before, its groups' values read once: the group headers, the
    // footers and the ranges of their totals then ask for nothing but this. A group of a special field (the
    // record number, the group's own value) is read as the rows are printed, as it changes with the printing.
    void findBreaks()
    {
        breaks_.clear();
        const int levels = int(groupSources_.size());
        if (levels == 0 || rows_.isEmpty() || levels > 255 ||
            std::any_of(groupSources_.begin(), groupSources_.end(),
                        [](const Source& s) { return s.kind == Source::Special; }))
            return;
        breaks_.resize(size_t(rows_.size()));
        if (groupValues_.size() == size_t(levels)) {
            // The values the sort read, by table row.
            breaks_[0] = 0;
            for (int row = 1; row < rows_.size(); ++row) {
                int changed = levels;
                for (int level = 0; level < levels && changed == levels; ++level) {
                    const std::vector<SortValue>& column = groupValues_[size_t(level)];
                    if (SortValue::Compare(column[size_t(rows_[row - 1])], column[size_t(rows_[row])]) != 0)
                        changed = level;
                }
                breaks_[size_t(row)] = quint8(changed);
            }
            groupValues_.clear();
            return;
        }
        std::vector<SortValue> previous, current;
        previous.reserve(size_t(levels));
        current.reserve(size_t(levels));
        for (int level = 0; level < levels; ++level)
            previous.emplace_back(valueAt(groupSources_[level], 0));
        breaks_[0] = 0;
        for (int row = 1; row < rows_.size(); ++row) {
            current.clear();
            int changed = levels;
            for (int level = 0; level < levels; ++level) {
                current.emplace_back(valueAt(groupSources_[level], row));
                if (changed == levels && SortValue::Compare(previous[size_t(level)], current.back()) != 0)
                    changed = level;
            }
            breaks_[size_t(row)] = quint8(changed);
            std::swap(previous, current);
        }
    }

    int groupEnd(int start, int level) const
    {
        int end = start + 1;
        while (end < rows_.size() && firstChangedLevel(end - 1, end) > level)
            ++end;
        return end;
    }

    void resetRunning(int level)
    {
        for (auto it = running_.begin(); it != running_.end();)
            it = it->resetLevel >= level ? running_.erase(it) : std::next(it);
    }

    void accumulateRunning(int row)
    {
        for (auto it = running_.begin(); it != running_.end(); ++it)
            it->acc.Add(valueAt(it->source, row));
    }

    // A total as it prints, and the amount a sum keeps for the exports.
    struct Total {
        QVariant value;
        std::optional<lang::Currency> amount;

        static Total Of(const Accumulator& acc)
        {
            return {acc.Result(),
                    acc.function == TotalFunction::Sum ? std::optional<lang::Currency>(acc.sum) : std::nullopt};
        }
    };

    Total total(const ItemDef& item, LineKind kind, int level, Range range)
    {
        const Source& source = sourceOf(item);
        if (kind == LineKind::Detail) {
            // A running total: from the start of the report, or of the innermost group with reset="group".
            const int resetLevel =
                item.reset == TotalReset::Group && !groupSources_.isEmpty() ? int(groupSources_.size()) - 1 : -1;
            auto it = running_.find(&item);
            if (it == running_.end()) {
                Running r{source, resetLevel, Accumulator(item.function)};
                const int from = resetLevel < 0 ? 0 : groupStartOf(current_, resetLevel);
                for (int row = from; row <= current_; ++row)
                    r.acc.Add(valueAt(source, row));
                it = running_.insert(&item, r);
            }
            return Total::Of(it->acc);
        }
        Range over = range;
        if ((kind == LineKind::GroupHeader || kind == LineKind::GroupFooter) && item.reset == TotalReset::Report)
            over = {0, range.end};
        if (kind != LineKind::GroupHeader && kind != LineKind::GroupFooter)
            over = {0, int(rows_.size())};
        if (const std::vector<lang::Currency>* amounts = amountsOf(item.function, source)) {
            // The same additions in the same order as the accumulator's, and its result: a row that is no amount adds
            // nothing.
            lang::Currency sum;
            for (int row = over.begin; row < over.end; ++row)
                sum += (*amounts)[size_t(row)];
            return {sum.ToDouble(), sum};
        }
        Accumulator acc(item.function);
        for (int row = over.begin; row < over.end; ++row)
            acc.Add(valueAt(source, row));
        return Total::Of(acc);
    }

    // How many lines the body will hold, as far as the groups' changes tell before it is filled (a long report's
    // lines are then not moved again and again as it grows).
    qsizetype bodyLines() const
    {
        const auto rowsOf = [](const SectionDef& section) {
            return section.suppressed ? qsizetype(0) : qsizetype(section.rows.size());
        };
        qsizetype lines = rowsOf(layout_.reportHeader) + rowsOf(layout_.reportFooter) +
                          qsizetype(rows_.size()) * rowsOf(layout_.detail);
        if (breaks_.empty())
            return lines;
        for (int level = 0; level < layout_.groups.size(); ++level) {
            const auto groups =
                std::count_if(breaks_.begin(), breaks_.end(), [level](quint8 changed) { return changed <= level; });
            lines += qsizetype(groups) * (rowsOf(layout_.groups[level].header) + rowsOf(layout_.groups[level].footer));
        }
        return lines;
    }

    // The amounts a sum of a detail column adds, row by row in printing order (nothing where a row is no amount),
    // each cell read once for all the group and report totals of that column; none for another function or source.
    const std::vector<lang::Currency>* amountsOf(TotalFunction function, const Source& source)
    {
        if (function != TotalFunction::Sum || source.kind != Source::Column || source.table != detail_ ||
            source.column < 0)
            return nullptr;
        auto it = amounts_.find(source.column);
        if (it != amounts_.end())
            return &it->second;
        if (tables_[detail_].packed)
            readPackedAmounts(source.column);
        else
            amounts_.emplace(source.column, readAmounts(source));
        return &amounts_.at(source.column);
    }

    std::vector<lang::Currency> readAmounts(const Source& source) const
    {
        std::vector<lang::Currency> column;
        column.reserve(size_t(rows_.size()));
        for (int row = 0; row < rows_.size(); ++row)
            column.push_back(amountAt(source, row));
        return column;
    }

    lang::Currency amountAt(const Source& source, int row) const
    {
        const QVariant v = valueAt(source, row);
        const std::optional<lang::Currency> amount =
            v.isNull() || !v.isValid() ? std::nullopt : Accumulator::AmountOf(v);
        return amount.value_or(lang::Currency());
    }

    // The amounts of `column` and of every other detail column a printed total sums, a packed row walked once for
    // all of them: a binary or whole number, or NULL, made money as Accumulator::AmountOf makes its value.
    void readPackedAmounts(int column)
    {
        std::vector<int> columns{column};
        for (const SectionDef* section : printedSections())
            for (const RowDef& row : section->rows)
                for (const ItemDef& item : row.items) {
                    if (item.kind != ItemKind::Total || item.function != TotalFunction::Sum)
                        continue;
                    // A total whose source the report cannot read fails where it prints, if it prints.
                    Source s;
                    try {
                        s = sourceOf(item);
                    } catch (const Error&) {
                        continue;
                    }
                    if (s.kind == Source::Column && s.table == detail_ && s.column >= 0 &&
                        !amounts_.contains(s.column) &&
                        std::find(columns.begin(), columns.end(), s.column) == columns.end())
                        columns.push_back(s.column);
                }
        std::vector<std::vector<lang::Currency>> read(columns.size());
        for (std::vector<lang::Currency>& amounts : read)
            amounts.reserve(size_t(rows_.size()));
        const db::PackedRows& packed = *tables_[detail_].packed;
        std::vector<db::PackedRows::Cell> cells;
        for (int row = 0; row < rows_.size(); ++row) {
            packed.RowCells(rows_[row], cells);
            for (size_t c = 0; c < columns.size(); ++c) {
                const db::PackedRows::Cell& cell = cells[size_t(columns[c])];
                switch (cell.kind) {
                case db::PackedRows::DoubleCell:
                    read[c].push_back(lang::Currency::FromDouble(cell.Double()));
                    break;
                case db::PackedRows::IntegerCell:
                    read[c].push_back(lang::Currency(1) * cell.Integer());
                    break;
                case db::PackedRows::NullCell:
                    read[c].push_back(lang::Currency());
                    break;
                default:
                    read[c].push_back(amountAt(Source{Source::Column, detail_, columns[c], {}}, row));
                    break;
                }
            }
        }
        for (size_t c = 0; c < columns.size(); ++c)
            amounts_.emplace(columns[c], std::move(read[c]));
    }

    // The sections the report prints (a suppressed one prints nothing).
    QList<const SectionDef*> printedSections() const
    {
        QList<const SectionDef*> sections;
        for (const SectionDef* section :
             {&layout_.reportHeader, &layout_.pageHeader, &layout_.detail, &layout_.reportFooter, &layout_.pageFooter})
            sections << section;
        for (const GroupDef& group : layout_.groups)
            sections << &group.header << &group.footer;
        sections.removeIf([](const SectionDef* section) { return section->suppressed; });
        return sections;
    }

    int groupStartOf(int row, int level) const
    {
        int start = row;
        while (start > 0 && firstChangedLevel(start - 1, start) > level)
            --start;
        return start;
    }

    // A text item with its "{Table.Column}" slots filled. Its text is read into pieces once, the slots' sources
    // found then: a group header is written for every group of a long report.
    QString expand(const ItemDef& item)
    {
        auto it = templates_.find(&item);
        if (it == templates_.end()) {
            Template pieces;
            ForEachSlot(
                item.text, [&](QStringView piece) { pieces.tail += piece; },
                [&](const QString& inner) {
                    pieces.filled.emplace_back(std::exchange(pieces.tail, QString()), &cached(inner.trimmed()));
                });
            it = templates_.emplace(&item, std::move(pieces)).first;
        }
        QString out;
        for (const auto& [literal, source] : it->second.filled) {
            out += literal;
            if (item.format.isEmpty() && packedDetail(*source))
                if (const std::optional<QString> text =
                        plainText(tables_[detail_].packed->CellAt(rows_[current_], source->column))) {
                    out += *text;
                    continue;
                }
            out += FormatInText(value(*source), item.format);
        }
        out += it->second.tail;
        return out;
    }

    bool blank(const QString& source) { return FormatValue(value(cached(source)), QString()).trimmed().isEmpty(); }

    void put(QList<Line>& out, const SectionDef& section, LineKind kind, int level, Range range)
    {
        if (section.suppressed)
            return;
        emittingLevel_ = level;
        const int before = int(out.size());
        for (const RowDef& row : section.rows) {
            if (!row.subreport.isEmpty()) {
                if (!in_.subreport)
                    throw Error(QStringLiteral("The sub-report %1 has no data.").arg(row.subreport));
                out.append(in_.subreport(row.subreport));
                continue;
            }
            Line line;
            line.kind = kind;
            line.level = level;
            int height = row.height;
            line.cells.reserve(row.items.size());
            for (const ItemDef& item : row.items) {
                Cell cell;
                cell.x = item.x;
                cell.width = item.width;
                const bool shown = item.when.isEmpty() || !blank(item.when);
                const ItemKind printedAs = shown ? item.kind : ItemKind::Text;
                cell.style = styleOf(item, printedAs == ItemKind::Rule);
                switch (printedAs) {
                case ItemKind::Rule:
                    break;
                case ItemKind::Text:
                    cell.text = shown ? expand(item) : QString();
                    break;
                case ItemKind::Field: {
                    const Source& source = sourceOf(item);
                    if (packedDetail(source) && printPacked(item, source, cell))
                        break;
                    const QVariant v = value(source);
                    cell.text = printed(v, item.format);
                    cell.value = CellValue::Of(v);
                    break;
                }
                case ItemKind::Total: {
                    const Total t = total(item, kind, level, range);
                    cell.text = printed(t.value, item.format);
                    cell.value = t.amount ? CellValue::OfAmount(*t.amount) : CellValue::Of(t.value);
                    break;
                }
                }
                height = std::max(height, cellHeight(cell));
                line.cells.append(std::move(cell));
            }
            line.height = std::max(height, 1);
            out.append(std::move(line));
        }
        if (section.newPageAfter && out.size() > before)
            out.last().pageBreakAfter = true;
    }

    // A field's or total's text. The texts of a long report repeat from line to line (its dates, departments,
    // codes and many of its amounts): each is formatted once per pattern and value.
    QString printed(const QVariant& value, const QString& pattern)
    {
        // A text printed as it is (names, numbers of stays) costs less to print again than to remember.
        const int type = value.metaType().id();
        if (pattern.isEmpty() && type == QMetaType::QString)
            return FormatValue(value, pattern);
        if (type == QMetaType::Double) {
            const double number = value.toDouble(); // not money: a number's bits, as PrintedValue keys it
            return printedNumber(type, std::bit_cast<quint64>(number), pattern, [&value] { return value; });
        }
        if (type == QMetaType::LongLong || type == QMetaType::Int)
            return printedNumber(type, quint64(value.toLongLong()), pattern, [&value] { return value; });
        return printedOnce(value, pattern);
    }

    // A number's text (its type and its bits, as PrintedValue keys it), from the few numbers printed last with the
    // same pattern where it is one of them: most amounts of an aging's row are the zeros of the buckets it is not in,
    // which then cost no look-up of the whole report's texts. `value` makes the number's value, for the first time.
    template <typename MakeValue>
    QString printedNumber(int type, quint64 bits, const QString& pattern, const MakeValue& value)
    {
        const quintptr place = (quintptr(pattern.constData()) >> 4) ^ bits ^ (bits >> 29) ^ quintptr(type);
        RecentNumber& recent = recentNumbers_[place % recentNumbers_.size()];
        if (recent.pattern == pattern.constData() && recent.patternSize == pattern.size() && recent.type == type &&
            recent.bits == bits && recent.known)
            return recent.text;
        recent = {pattern.constData(), pattern.size(), type, bits, printedOnce(value(), pattern), true};
        return recent.text;
    }

    QString printedOnce(const QVariant& value, const QString& pattern)
    {
        const std::optional<PrintedValue> key = PrintedValue::Of(value, pattern);
        if (!key)
            return FormatValue(value, pattern);
        auto it = printed_.constFind(*key);
        if (it == printed_.cend())
            it = printed_.insert(*key, FormatValue(value, pattern));
        return *it;
    }

    int cellHeight(const Cell& cell) const
    {
        const CellStyle& style = *cell.style;
        const int single = LineHeightFor(style.size);
        if (style.rule)
            return single / 2;
        if (!style.wrap || cell.text.isEmpty())
            return single;
        QFont font(layout_.fontFamily);
        font.setPixelSize(std::max(1, qRound(style.size * 20)));
        font.setBold(style.bold);
        font.setItalic(style.italic);
        const QRectF bounds = QFontMetricsF(font).boundingRect(QRectF(0, 0, cell.width, 1e7),
                                                               Qt::TextWordWrap | int(style.align), cell.text);
        const double lines = std::max(1.0, std::ceil(bounds.height() / QFontMetricsF(font).lineSpacing() - 0.01));
        // A text of many thousand lines is one line of the report taller than any page, never beyond an int.
        return int(std::min(lines * single, double(kTallestLine)));
    }

    // A text item's text as literal pieces, each followed by a slot's source, then what follows the last slot.
    struct Template {
        std::vector<std::pair<QString, const Source*>> filled;
        QString tail;
    };

    struct Running {
        Source source;
        int resetLevel;
        Accumulator acc;
    };

    const FillInput& in_;
    const LayoutDef& layout_;
    QList<FillTable> tables_;
    int detail_ = 0;
    QList<int> rows_; // detail rows in printing order (indexes into the detail table)
    int current_ = -1;
    int emittingLevel_ = 0;
    QList<Source> groupSources_, sortSources_;
    std::unordered_map<QString, Source> sourceCache_; // nodes stay put: itemSources_ points into it
    std::unordered_map<const ItemDef*, const Source*> itemSources_;
    std::unordered_map<const ItemDef*, Template> templates_;
    std::unordered_map<const ItemDef*, const CellStyle*> styles_, ruleStyles_;
    std::vector<quint8> breaks_; // by printed row: the first group level that changes there
    std::unordered_map<int, std::vector<lang::Currency>> amounts_; // by detail column
    struct RecentNumber {
        const QChar* pattern = nullptr;
        qsizetype patternSize = 0;
        int type = 0;
        quint64 bits = 0;
        QString text;
        bool known = false;
    };
    std::array<RecentNumber, 64> recentNumbers_;
    std::vector<std::vector<SortValue>> groupValues_; // by group level and table row, from the sort to findBreaks
    int cellsRow_ = -1;                               // the printed row whose cells cells_ holds
    std::vector<db::PackedRows::Cell> cells_;
    QHash<const ItemDef*, Running> running_;
    QHash<PrintedValue, QString> printed_;
};

} // namespace

namespace {

// The slots of a stay: its one table of stays, as it stands and as it stood, the account that held its bill then and
// its kind.
std::optional<QString> staysSql(const QString& slot, const std::function<QString(const QString&)>& parameter,
                                const std::function<QVariant(const QString&)>& parameterValue)
{
    // "{Stays:IDNum, HospNum, PatientType}": the stays' one table, a row for each number from the table its kind
    // names, with the columns listed (PatientType the number's kind).
    if (slot.section(u':', 0, 0).trimmed().compare(u"Stays", Qt::CaseInsensitive) == 0) {
        const QStringList columns = slot.section(u':', 1).split(u',', Qt::SkipEmptyParts);
        if (columns.isEmpty())
            throw Error(QStringLiteral("{%1} names no column: Stays takes the stays' columns.").arg(slot));
        return staykind::StaysSql(columns);
    }
    // "{StaysAsOf:EndDate:IDNum, AccountNum}": the same table as it stood at the end of the day the parameter
    // names, each stay under the account it had then.
    if (slot.section(u':', 0, 0).trimmed().compare(u"StaysAsOf", Qt::CaseInsensitive) == 0) {
        const QString day = slot.section(u':', 1, 1).trimmed();
        const QStringList columns = slot.section(u':', 2).split(u',', Qt::SkipEmptyParts);
        if (day.isEmpty() || columns.isEmpty())
            throw Error(QStringLiteral("{%1} names no day or column: StaysAsOf takes the period's last day and the "
                                       "stays' columns.")
                            .arg(slot));
        return staykind::StaysAsOfSql(columns, QStringLiteral("DATEADD(day, 1, %1)").arg(parameter(day)));
    }
    // "{StayAccountAsOf:EndDate:B.IDNum}": the account that held the stay's bill at the end of the day the
    // parameter names (receivable::StayAccountAtSql), for a report of a period; "{StayAccountAsOfYear:ReportYear:
    // B.IDNum}" the same at the end of the year the parameter names, for a report of a year that is given no last
    // day (a parameter that names no year a server's datetime holds gives no account).
    const QString stayAccountSlot = slot.section(u':', 0, 0).trimmed();
    const bool ofAYear = stayAccountSlot.compare(u"StayAccountAsOfYear", Qt::CaseInsensitive) == 0;
    if (ofAYear || stayAccountSlot.compare(u"StayAccountAsOf", Qt::CaseInsensitive) == 0) {
        const QString end = slot.section(u':', 1, 1).trimmed();
        const QString stay = slot.section(u':', 2).trimmed();
        if (end.isEmpty() || stay.isEmpty())
            throw Error(QStringLiteral("{%1} names no %2 or stay: %3 takes the %4 and the stay's number.")
                            .arg(slot, ofAYear ? QStringLiteral("year") : QStringLiteral("day"), stayAccountSlot,
                                 ofAYear ? QStringLiteral("report's year") : QStringLiteral("period's last day")));
        QString lastDay = parameter(end);
        if (ofAYear) {
            bool read = false;
            const int year = parameterValue(end).toString().trimmed().toInt(&read);
            if (!read || year <= 1753 || year >= 9999)
                return QStringLiteral("CAST(NULL AS varchar(20))");
            lastDay = db::Quote(QDate(year, 12, 31).toString(QStringLiteral("MM/dd/yyyy")));
        }
        return receivable::StayAccountAtSql(stay, QStringLiteral("DATEADD(day, 1, %1)").arg(lastDay));
    }
    // "{StayKind:T.IDNum}": the patient type of the stay whose number the column holds, 'I' or 'O' by the number
    // alone, written out in the statement so that the server evaluates it with the rest of the row.
    if (slot.section(u':', 0, 0).trimmed().compare(u"StayKind", Qt::CaseInsensitive) == 0) {
        const QString stay = slot.section(u':', 1).trimmed();
        if (stay.isEmpty())
            throw Error(QStringLiteral("{%1} names no stay number: StayKind takes its column.").arg(slot));
        return staykind::PatientTypeSql(stay);
    }
    return std::nullopt;
}

// The slots of the receivable as it stood at a day's end: its lines, its transmittals, a stay's status and its
// partition.
std::optional<QString> receivableAsOfSql(const QString& slot, const std::function<QString(const QString&)>& parameter)
{
    // "{LedgerAsOf:EndDate}": the receivable lines, each under the account that owed it at the end of the day
    // the parameter names and with the transmittal stamp it had then, by the one definition of a line at an
    // instant (a stay or a slip moved since leaves it with the account it had then, a transmittal made or
    // cancelled since with the stamp).
    if (slot.section(u':', 0, 0).trimmed().compare(u"LedgerAsOf", Qt::CaseInsensitive) == 0) {
        if (!slot.contains(u':') || slot.section(u':', 1).trimmed().isEmpty())
            throw Error(QStringLiteral("{%1} names no day: LedgerAsOf takes the period's last day.").arg(slot));
        return receivable::LedgerAsOfSql(QStringLiteral("Billing.dbo.tbTolvLedger"),
                                         QStringLiteral("Billing.dbo.tbTolvLedgerAccount"),
                                         QStringLiteral("DATEADD(day, 1, %1)").arg(parameter(slot.section(u':', 1))),
                                         QString(), QStringLiteral("Billing.dbo.tbTolvLedgerInvoice"));
    }
    // "{LedgerAsOfStart:StartDate}": the receivable lines as they stood when the day the parameter names began,
    // each under the account that owed it then: a period's opening, which a print of the period's movement
    // compares with the lines at its end to count what moved between accounts in the period.
    if (slot.section(u':', 0, 0).trimmed().compare(u"LedgerAsOfStart", Qt::CaseInsensitive) == 0) {
        if (!slot.contains(u':') || slot.section(u':', 1).trimmed().isEmpty())
            throw Error(QStringLiteral("{%1} names no day: LedgerAsOfStart takes the period's first day.").arg(slot));
        return receivable::LedgerAsOfSql(QStringLiteral("Billing.dbo.tbTolvLedger"),
                                         QStringLiteral("Billing.dbo.tbTolvLedgerAccount"),
                                         QStringLiteral("DATEADD(day, 0, %1)").arg(parameter(slot.section(u':', 1))),
                                         QString(), QStringLiteral("Billing.dbo.tbTolvLedgerInvoice"));
    }
    // "{TransmittalsAsOf:EndDate}": the transmittal rows as they stood at the end of the day the parameter names;
    // "{InvoiceCancelledBy:EndDate:I.}" whether the invoice I was cancelled by then,
    // by the one definition of a period's transmittals (a cancellation since leaves the rows and the invoice of
    // then).
    if (slot.section(u':', 0, 0).trimmed().compare(u"TransmittalsAsOf", Qt::CaseInsensitive) == 0) {
        if (!slot.contains(u':') || slot.section(u':', 1).trimmed().isEmpty())
            throw Error(QStringLiteral("{%1} names no day: TransmittalsAsOf takes the period's last day.").arg(slot));
        return receivable::TransmittalsAsOfSql(
            QStringLiteral("Billing.dbo.tbTolvTransmittal"), QStringLiteral("Billing.dbo.tbTolvTransmittalRemoved"),
            QStringLiteral("DATEADD(day, 1, %1)").arg(parameter(slot.section(u':', 1))));
    }
    // "{StatusAsOf:EndDate:T.}": the receivable status the stay of the header T (its IDNum and AccountStatus) had
    // at the end of the day the parameter names, by the one definition of a status at an instant (a status set
    // since leaves the one of then).
    if (slot.section(u':', 0, 0).trimmed().compare(u"StatusAsOf", Qt::CaseInsensitive) == 0) {
        const QString day = slot.section(u':', 1, 1).trimmed();
        const QString header = slot.section(u':', 2).trimmed();
        if (day.isEmpty() || header.isEmpty())
            throw Error(QStringLiteral("{%1} names no day or header: StatusAsOf takes the period's last day and the "
                                       "receivable header's qualifier.")
                            .arg(slot));
        return receivable::StayStatusAtSql(QStringLiteral("Billing.dbo.tbTolvStayStatus"),
                                           header + QStringLiteral("IDNum"), header + QStringLiteral("AccountStatus"),
                                           QStringLiteral("DATEADD(day, 1, %1)").arg(parameter(day)));
    }
    // "{PartitionAsOf:EndDate}": the stays' partitions, "{PartitionFeesAsOf:EndDate}" the doctors' fee lines they
    // gave their accounts, each as it stood at the end of the day the parameter names, by the one definition of
    // a partition at an instant (a save, a reset or a payment since leaves the shares of then).
    const QString kind = slot.section(u':', 0, 0).trimmed();
    const bool partition = kind.compare(u"PartitionAsOf", Qt::CaseInsensitive) == 0;
    if (partition || kind.compare(u"PartitionFeesAsOf", Qt::CaseInsensitive) == 0) {
        if (!slot.contains(u':') || slot.section(u':', 1).trimmed().isEmpty())
            throw Error(QStringLiteral("{%1} names no day: %2 takes the period's last day.").arg(slot, kind));
        const QString before = QStringLiteral("DATEADD(day, 1, %1)").arg(parameter(slot.section(u':', 1)));
        return partition
                   ? receivable::PartitionAsOfSql(QStringLiteral("Billing.dbo.tbTolvPartitionHistory"), before)
                   : receivable::PartitionFeesAsOfSql(QStringLiteral("Billing.dbo.tbTolvPartitionPFHistory"), before);
    }
    return std::nullopt;
}

// The slots of a document's state: the cashier's documents as they stood, a referral posting's standing, an
// invoice's cancellation and the discounts that stand.
std::optional<QString> documentStateSql(const QString& slot, const std::function<QString(const QString&)>& parameter)
{
    // "{DocumentsAsOf:EndDate:tbCashAssessment}": a cashier's documents (the rental assessments' lines, the salary
    // deductions' preparations, the referral discounts' postings and their lines) as they stood at the end of the
    // day the parameter names, by the one definition of a document at an instant (a revocation since leaves the
    // rows of then).
    if (slot.section(u':', 0, 0).trimmed().compare(u"DocumentsAsOf", Qt::CaseInsensitive) == 0) {
        const QString day = slot.section(u':', 1, 1).trimmed();
        const std::optional<documents::KeptDocuments> kept = documents::KeptDocumentsOf(slot.section(u':', 2));
        if (day.isEmpty() || !kept)
            throw Error(QStringLiteral("{%1} names no day or no kept documents: DocumentsAsOf takes the period's "
                                       "last day and the documents' table.")
                            .arg(slot));
        return documents::DocumentsAsOfSql(*kept, QStringLiteral("DATEADD(day, 1, %1)").arg(parameter(day)));
    }
    // "{ReferralPosted:H.}": whether the referral posting of the header H stands, by the one definition of it.
    if (slot.section(u':', 0, 0).trimmed().compare(u"ReferralPosted", Qt::CaseInsensitive) == 0) {
        const QString header = slot.section(u':', 1).trimmed();
        if (header.isEmpty())
            throw Error(QStringLiteral("{%1} names no header: ReferralPosted takes the header's qualifier.").arg(slot));
        return QStringLiteral("(%1)").arg(documents::ReferralPostedSql(header));
    }
    // "{InvoiceCancelled:I.}": whether the invoice I was cancelled, by the one definition of an invoice's state.
    if (slot.section(u':', 0, 0).trimmed().compare(u"InvoiceCancelled", Qt::CaseInsensitive) == 0) {
        const QString invoice = slot.section(u':', 1).trimmed();
        if (invoice.isEmpty())
            throw Error(
                QStringLiteral("{%1} names no invoice: InvoiceCancelled takes the invoice's qualifier.").arg(slot));
        return QStringLiteral("(%1)").arg(receivable::InvoiceCancelledSql(invoice));
    }
    if (slot.section(u':', 0, 0).trimmed().compare(u"InvoiceCancelledBy", Qt::CaseInsensitive) == 0) {
        const QString day = slot.section(u':', 1, 1).trimmed();
        const QString invoice = slot.section(u':', 2).trimmed();
        if (day.isEmpty() || invoice.isEmpty())
            throw Error(QStringLiteral("{%1} names no day or invoice: InvoiceCancelledBy takes the period's last "
                                       "day and the invoice's qualifier.")
                            .arg(slot));
        return receivable::InvoiceCancelledBySql(QStringLiteral("Billing.dbo.tbTolvInvoiceCancel"), invoice,
                                                 QStringLiteral("DATEADD(day, 1, %1)").arg(parameter(day)));
    }
    // "{StandingDiscounts:StartDate:EndDate}": the discounts granted from the first day the parameters name
    // through the last and standing at its end, by the one definition of a standing discount;
    // "{StandingDiscounts:EndDate}" those that stood at the end of that day, whenever granted;
    // "{StandingDiscounts}" those that stand now.
    if (slot.section(u':', 0, 0).trimmed().compare(u"StandingDiscounts", Qt::CaseInsensitive) == 0) {
        const QString start = slot.count(u':') > 1 ? slot.section(u':', 1, 1) : QString();
        const QString end = slot.section(u':', -1);
        const bool endNamed = slot.contains(u':') && !end.trimmed().isEmpty();
        return documents::StandingDiscountsSql(documents::ServerTables(), QString(),
                                               endNamed ? QStringLiteral("DATEADD(day, 1, %1)").arg(parameter(end))
                                                        : QString(),
                                               start.trimmed().isEmpty() ? QString() : parameter(start));
    }
    return std::nullopt;
}

// The slots of a fee line's disbursement: now, by a day's end and within a quarter.
std::optional<QString> disbursementSql(const QString& slot, const std::function<QString(const QString&)>& parameter,
                                       const std::function<QVariant(const QString&)>& parameterValue)
{
    // "{DisbursedBy:f.,EndDate}": whether the fee line "f." had been disbursed by the end of the day the
    // parameter names, by the doctors' one definition of it; "{DisbursedIn:f.,Year,Quarter}" whether it was
    // disbursed within the quarter of the year the two parameters name (a year or quarter that names no quarter a
    // server's datetime holds: it was not); "{Disbursed:f.}" whether a posting holds it now.
    const QString disbursedSlot = slot.section(u':', 0, 0).trimmed();
    if (disbursedSlot.compare(u"Disbursed", Qt::CaseInsensitive) == 0)
        return fees::DisbursedSql(slot.section(u':', 1).trimmed());
    if (disbursedSlot.compare(u"DisbursedIn", Qt::CaseInsensitive) == 0) {
        const QStringList parts = slot.section(u':', 1).split(u',');
        if (parts.size() != 3)
            throw Error(
                QStringLiteral("{%1} names no fee line, year and quarter: DisbursedIn takes the three.").arg(slot));
        bool yearRead = false, quarterRead = false;
        const int year = parameterValue(parts[1]).toString().trimmed().toInt(&yearRead);
        const int quarter = parameterValue(parts[2]).toString().trimmed().toInt(&quarterRead);
        const QDate first = yearRead && quarterRead && quarter >= 1 && quarter <= 4 && year > 1753 && year < 9999
                                ? QDate(year, 3 * quarter - 2, 1)
                                : QDate();
        if (!first.isValid())
            return QStringLiteral("(1 = 0)");
        // Both bounds the day after a last day, as every period's end is written to the servers (so the year
        // before the first a server's datetime holds names no quarter).
        const auto dayAfter = [](const QDate& d) {
            return QStringLiteral("DATEADD(day, 1, %1)").arg(db::Quote(d.toString(QStringLiteral("MM/dd/yyyy"))));
        };
        return fees::DisbursedWithinSql(parts[0].trimmed(), dayAfter(first.addDays(-1)),
                                        dayAfter(first.addMonths(3).addDays(-1)));
    }
    if (disbursedSlot.compare(u"DisbursedBy", Qt::CaseInsensitive) == 0) {
        const QStringList parts = slot.section(u':', 1).split(u',');
        if (parts.size() != 2)
            throw Error(QStringLiteral("{%1} names no fee line and day: DisbursedBy takes both.").arg(slot));
        return fees::DisbursedBeforeSql(parts[0].trimmed(),
                                        QStringLiteral("DATEADD(day, 1, %1)").arg(parameter(parts[1])));
    }
    return std::nullopt;
}

} // namespace

QString CommandText(const TableDef& table, const QString& location, const QList<ParameterDef>& parameters,
                    const QHash<QString, QVariant>& values)
{
    if (table.command.isEmpty())
        return QStringLiteral("SELECT * FROM ") + location;
    const auto parameter = [&](const QString& given) {
        const QString name = given.trimmed().toLower();
        const auto def = std::find_if(parameters.begin(), parameters.end(),
                                      [&](const ParameterDef& p) { return p.name.toLower() == name; });
        if (def == parameters.end())
            throw Error(QStringLiteral("The command of table %1 names an unknown parameter %2.")
                            .arg(table.name, given.trimmed()));
        return literalFor(*def, values.value(name));
    };
    const auto parameterValue = [&](const QString& given) {
        parameter(given);
        return values.value(given.trimmed().toLower());
    };
    return ExpandSlots(table.command, [&](const QString& slot) {
        if (slot.compare(u"Location", Qt::CaseInsensitive) == 0)
            return location;
        if (const std::optional<QString> document = documentAsOfSql(slot, parameter))
            return *document;
        if (const std::optional<QString> period = confinementPeriodSql(slot, parameter))
            return *period;
        if (const std::optional<QString> given = commissionGivenBySql(slot, parameter))
            return *given;
        if (const std::optional<QString> meaning = meaningSql(slot))
            return *meaning;
        if (const std::optional<QString> fee = feesSql(slot))
            return *fee;
        if (const std::optional<QString> stays = staysSql(slot, parameter, parameterValue))
            return *stays;
        if (const std::optional<QString> asOf = receivableAsOfSql(slot, parameter))
            return *asOf;
        if (const std::optional<QString> state = documentStateSql(slot, parameter))
            return *state;
        if (const std::optional<QString> disbursed = disbursementSql(slot, parameter, parameterValue))
            return *disbursed;
        if (slot.startsWith(u'?'))
            return parameter(slot.mid(1));
        return QLatin1Char('{') + slot + QLatin1Char('}');
    });
}

Document Fill(const FillInput& input)
{
    return Filler(input).Run();
}

const CellStyle Cell::PlainStyle;

const CellStyle* CellStyle::Shared(const CellStyle& style)
{
    // Cells keep a pointer to their style, from any thread that fills a report: the styles never move nor go.
    static std::mutex guard;
    static std::deque<CellStyle> styles;
    const std::lock_guard lock(guard);
    for (const CellStyle& known : styles)
        if (known == style)
            return &known;
    return &styles.emplace_back(style);
}

CellValue CellValue::Of(const QVariant& value)
{
    CellValue kept;
    if (value.isNull() || !value.isValid())
        return kept;
    if (IsNumberType(value)) {
        kept.kind_ = Kind::Number;
        kept.number_ = value.toDouble(); // not money: a number of the row, as exports have always written it
        return kept;
    }
    const int type = value.metaType().id();
    if (type != QMetaType::QDate && type != QMetaType::QDateTime)
        return kept;
    if (const std::optional<QDateTime> moment = AsDateTime(value); moment && moment->isValid()) {
        kept.kind_ = Kind::Moment;
        kept.raw_ = moment->date().toJulianDay();
        kept.msecs_ = moment->time().msecsSinceStartOfDay();
    }
    return kept;
}

CellValue CellValue::OfNumber(double number) // not money: a number of the row, as exports have always written it
{
    CellValue kept;
    kept.kind_ = Kind::Number;
    kept.number_ = number;
    return kept;
}

CellValue CellValue::OfAmount(lang::Currency amount)
{
    CellValue kept;
    kept.kind_ = Kind::Amount;
    kept.raw_ = amount.Raw();
    return kept;
}

double CellValue::ToDouble() const // not money: what a spreadsheet keeps, an amount made a double here alone
{
    switch (kind_) {
    case Kind::Number:
        return number_;
    case Kind::Amount:
        return lang::Currency::FromRaw(raw_).ToDouble();
    case Kind::None:
    case Kind::Moment:
        break;
    }
    return 0;
}

QDateTime CellValue::Moment() const
{
    if (kind_ != Kind::Moment)
        return {};
    return QDateTime(QDate::fromJulianDay(raw_), QTime::fromMSecsSinceStartOfDay(msecs_));
}

int LineHeightFor(double points)
{
    return std::max(1, qRound(points * 20 * 1.3));
}

QString PageText(const QString& text, int pageNumber, int pageCount)
{
    if (!text.contains(u'{'))
        return text;
    QString out = text;
    out.replace(QStringLiteral("{#PageNumber}"), QString::number(pageNumber));
    out.replace(QStringLiteral("{#TotalPages}"), QString::number(pageCount));
    return out;
}

QList<PageRange> Paginate(const Document& doc)
{
    const QRectF paint = doc.page.paintRect(QPageLayout::Point);
    const double available = paint.height() * 20; // not money: a page's height in twips
    // Sums of many lines' heights: a long report's body is beyond an int's range.
    qint64 fixed = 0;
    for (const Line& l : doc.pageHeader)
        fixed += l.height;
    for (const Line& l : doc.pageFooter)
        fixed += l.height;
    const qint64 room = std::max<qint64>(1, qint64(available) - fixed);
    QList<PageRange> pages;
    PageRange page;
    qint64 used = 0;
    const auto isFooter = [&doc](int i) {
        return doc.body[i].kind == LineKind::GroupFooter || doc.body[i].kind == LineKind::ReportFooter;
    };
    for (int i = 0; i < doc.body.size(); ++i) {
        const Line& line = doc.body[i];
        if (page.count > 0 && used + line.height > room) {
            // Totals that would open a page of their own take the last row they close with them: no page
            // holds only the headings, the totals and the page footer.
            int carried = i;
            if (isFooter(i)) {
                int last = i - 1;
                while (last > page.first && doc.body[last].kind != LineKind::Detail)
                    --last;
                if (last > page.first && doc.body[last].kind == LineKind::Detail)
                    carried = last;
            }
            page.count -= i - carried;
            pages.append(page);
            page = PageRange{carried, i - carried};
            used = 0;
            for (int j = carried; j < i; ++j)
                used += doc.body[j].height;
        }
        ++page.count;
        used += line.height;
        if (line.pageBreakAfter && i + 1 < doc.body.size()) {
            pages.append(page);
            page = PageRange{i + 1, 0};
            used = 0;
        }
    }
    if (page.count > 0 || pages.isEmpty())
        pages.append(page);
    return pages;
}

} // namespace report
