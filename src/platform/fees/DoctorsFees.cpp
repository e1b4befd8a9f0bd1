/*
 * Computes the tax, charge and net of doctors' fees, in C++ and as SQL, and builds the statements
 * that record when fees were disbursed and which bank file pays them. A fee line is recognised by
 * its values, so its record (posting and tax rate) is found by comparing them; the rate,
 * disbursement date and posting header are all read through that comparison. Headers are written
 * when lines take a document, and a separate record is kept when they lose it, so that a past
 * period can still be answered. Bank files are matched to postings through BankFileOf.
 */
#include "platform/fees/DoctorsFees.h"

#include "platform/db/WorkRows.h"
#include "platform/lang/Amounts.h"

namespace fees {

namespace {

// A rate of a fee (a percentage) applied to it, rounded once to the cent.
lang::Currency share(lang::Currency fee, double ratePercent)
{
    return lang::RoundHalfAway(fee, ratePercent, 100, 2);
}

// The same as SQL over an amount (`amount`, SQL): the rate taken as a fraction first, so that neither server rounds the
// product on the way.
QString rateOfSql(const QString& amount, const QString& rate)
{
    // The divisor is written 100.0 because 5 / 100 between whole numbers would give 0 on a server
    // that divides integers as integers.
    return QStringLiteral("ROUND(%1 * (%2 / 100.0), 2)").arg(amount, rate);
}

QString shareSql(const QString& fee, const QString& rate)
{
    return rateOfSql(fee + QStringLiteral("Amount"), rate);
}

} // namespace

lang::Currency Tax(lang::Currency fee, double ratePercent)
{
    return share(fee, ratePercent);
}

lang::Currency Charge(lang::Currency fee, double ratePercent)
{
    return share(fee, ratePercent);
}

lang::Currency Net(lang::Currency fee, double taxRatePercent, double chargeRatePercent)
{
    // Tax and charge are rounded apart and then subtracted, so the three figures add up to the
    // fee. For 33.33 at 5 and 5 percent each share is 1.67 and the net 29.99, where 90 percent
    // taken at once would give 30.00. NetSql keeps the same order.
    return fee - Tax(fee, taxRatePercent) - Charge(fee, chargeRatePercent);
}

// The order must stay that of the column list kFeeLineValues, which the INSERT statements name.
// Nulls are stored as '' or 0 so that FeeLineIsSql can find the line again with plain equality.
QString FeeLineValuesSql(const QString& fee, const QString& document)
{
    return QStringLiteral("%1TransDate, COALESCE(%1DoctorID, ''), COALESCE(%1IDNum, ''), COALESCE(%1PatientClass, ''), "
                          "COALESCE(%1PaymentType, ''), COALESCE(%1Amount, 0), %2")
        .arg(fee, document.isEmpty() ? fee + QStringLiteral("DisbDocNumber") : document);
}

// Only the fee's side is wrapped in COALESCE, since the record already holds '' and 0 in place of
// nulls. The date and the document are compared bare: a fee without a document matches no record
// unless the caller passes one in `document`. Fee lines alike in all these values share one
// record.
QString FeeLineIsSql(const QString& line, const QString& fee, const QString& document)
{
    return QStringLiteral("(%1TransDate = %2TransDate AND %1DoctorID = COALESCE(%2DoctorID, '') AND %1IDNum = "
                          "COALESCE(%2IDNum, '') AND %1PatientClass = COALESCE(%2PatientClass, '') AND %1PaymentType = "
                          "COALESCE(%2PaymentType, '') AND %1Amount = COALESCE(%2Amount, 0) AND %1DisbDocNumber = "
                          "%3)")
        .arg(line, fee, document.isEmpty() ? fee + QStringLiteral("DisbDocNumber") : document);
}

// MAX keeps the subquery scalar when several records match; with no record it gives NULL, on which
// the fallbacks in RateSql and PostedBySql rely.
QString FeeLineFactSql(const QString& fee, const QString& fact, const QString& lines)
{
    return QStringLiteral("(SELECT MAX(tolvLine.%1) FROM %2 tolvLine WHERE %3)")
        .arg(fact, lines, FeeLineIsSql(QStringLiteral("tolvLine."), fee));
}

QString RecordFeeLinesSql(const QString& lines, const QString& fees, const QString& taken, const QString& posting,
                          const QString& rate, const QString& document)
{
    // The expressions in `taken`, `posting` and `rate` may refer to the fee row as f. A line
    // already recorded is skipped whatever its posting or rate, so running this again leaves the
    // first recorded rate in place.
    return QStringLiteral("INSERT INTO %1 (%2, DisbPosting, WTaxRate) SELECT DISTINCT %3, %4, %5 FROM %6 f WHERE %7 "
                          "AND NOT EXISTS (SELECT 1 FROM %1 x WHERE %8)")
        .arg(lines, kFeeLineValues, FeeLineValuesSql(QStringLiteral("f."), document), posting, rate, fees, taken,
             FeeLineIsSql(QStringLiteral("x."), QStringLiteral("f."), document));
}

QString RateSql(const QString& fee, const QString& doctor, const QString& lines)
{
    // The recorded rate comes first, so a later change to the doctor's rate does not alter a
    // recorded fee: recorded at 10 with the doctor now at 15, it is still taxed at 10. A recorded
    // 0 also holds, since only NULL falls through.
    return QStringLiteral("COALESCE(%1, %2WithholdingTax, 0)")
        .arg(FeeLineFactSql(fee, QStringLiteral("WTaxRate"), lines), doctor);
}

QString DoctorsRateSql(const QString& doctor)
{
    return QStringLiteral("ISNULL(%1WithholdingTax, 0)").arg(doctor);
}

QString RateOfTodaySql(const QString& fee, const QString& doctors)
{
    // The COALESCE sits inside the subquery: a doctor with no rate gives 0, but a fee whose doctor
    // has no row gives NULL.
    return QStringLiteral("(SELECT COALESCE(d.WithholdingTax, 0) FROM %1 d WHERE d.DoctorID = %2DoctorID)")
        .arg(doctors, fee);
}

QString TaxSql(const QString& fee, const QString& doctor, const QString& lines)
{
    return shareSql(fee, RateSql(fee, doctor, lines));
}

QString ChargeSql(const QString& fee)
{
    return shareSql(fee, QStringLiteral("COALESCE(%1Rate, 0)").arg(fee));
}

QString NetSql(const QString& fee, const QString& doctor, const QString& lines)
{
    return QStringLiteral("(%1Amount - %2 - %3)").arg(fee, TaxSql(fee, doctor, lines), ChargeSql(fee));
}

QString PartSql(const QString& fee, const QString& part)
{
    // Multiplied before dividing, so whole-number parts are not cut to 0: 100.00 with Part 1 of
    // Whole 3 gives 33.33. A NULL Whole means the fee is not split; a Whole of 0 would divide by
    // zero and must not occur.
    return QStringLiteral("(CASE WHEN %2Whole IS NULL THEN %1Amount ELSE ROUND(%1Amount * %2Part / %2Whole, 2) END)")
        .arg(fee, part);
}

QString PartTaxSql(const QString& fee, const QString& part)
{
    // FeeRate is a column that FeeFiguresSql adds, so `fee` has to qualify rows of that form and
    // not the fee table itself.
    return rateOfSql(PartSql(fee, part), fee + QStringLiteral("FeeRate"));
}

QString PartChargeSql(const QString& fee, const QString& part)
{
    return rateOfSql(PartSql(fee, part), QStringLiteral("COALESCE(%1Rate, 0)").arg(fee));
}

QString PartNetSql(const QString& fee, const QString& part)
{
    // Tax and charge are taken from the already rounded part, so each part's own figures add up to
    // that part.
    return QStringLiteral("(%1 - %2 - %3)").arg(PartSql(fee, part), PartTaxSql(fee, part), PartChargeSql(fee, part));
}

QString FeeFiguresSql(const QString& alias, const QString& lines)
{
    const QString fee = QStringLiteral("feeLine.");
    const QString doctor = QStringLiteral("feeDoctor.");
    // The LEFT JOIN keeps a fee whose doctor is not in the doctors' table; its rate is then the
    // recorded one, or 0. FeeRate goes out beside the figures so that the Part forms can apply the
    // same rate to a share of the fee.
    return QStringLiteral("(SELECT feeLine.TransDate, feeLine.DoctorID, feeLine.IDNum, feeLine.PatientName, "
                          "feeLine.PatientClass, feeLine.PaymentType, feeLine.Amount, feeLine.Rate, feeLine.PaidDate, "
                          "feeLine.ClearingDays, feeLine.Remarks, feeLine.PostingDate, feeLine.DisbDocNumber, %1 AS "
                          "FeeRate, CAST(%2 AS money) AS FeeTax, CAST(%3 AS money) AS FeeCharge, CAST(%4 AS money) AS "
                          "FeeNet FROM Billing.dbo.tbBillDoctorsFee feeLine LEFT JOIN Build_File.dbo.tbCoDoctor "
                          "feeDoctor ON feeDoctor.DoctorID = feeLine.DoctorID) %5")
        .arg(RateSql(fee, doctor, lines), TaxSql(fee, doctor, lines), ChargeSql(fee), NetSql(fee, doctor, lines),
             alias);
}

QString FinalTakesSql(const QString& fee)
{
    return QStringLiteral("(%1PatientClass <> 'I' OR %1PaymentType = 'CC')").arg(fee);
}

QString PostingKey(const QString& classLetter, const QDate& start, const QDate& end, const QString& kind)
{
    // Both dates are in the key, so postings that end on the same day but start on different days
    // stay apart.
    return classLetter + start.toString(QStringLiteral("yyMMdd")) + end.toString(QStringLiteral("yyMMdd")) + kind;
}

QString DocumentNumber(const QString& classLetter, const QDate& end, const QString& kind)
{
    // The start date is left out, so two periods with the same class, end and kind share this
    // number. PostedBySql therefore prefers the posting key.
    return classLetter + end.toString(QStringLiteral("yyMMdd")) + kind;
}

QString PostedBySql(const QString& header, const QString& fee, const QString& lines)
{
    const QString posting = FeeLineFactSql(fee, QStringLiteral("DisbPosting"), lines);
    // When both sides have a key, the keys alone decide, even if the document numbers agree. The
    // number is used only where the header or the line's record lacks a key, as with the headers
    // RecordPostedSql writes from a document number alone.
    return QStringLiteral("(%1DisbPosting = %2 OR ((%1DisbPosting IS NULL OR %2 IS NULL) AND %1DocNumber = "
                          "%3DisbDocNumber))")
        .arg(header, posting, fee);
}

QString DisbursedOnSql(const QString& fee, const QString& billing)
{
    // MIN takes the earliest header, as a match by number can find several. With no dated header
    // it falls back to the line's PostingDate, then to its TransDate. `billing` is joined directly
    // to the table name, so it must end with its dot.
    return QStringLiteral("(CASE WHEN %1DisbDocNumber IS NULL THEN NULL ELSE COALESCE((SELECT MIN(h.DatePosted) FROM "
                          "%3tbTolvDisbPosting h WHERE %2), %1PostingDate, %1TransDate) END)")
        .arg(fee, PostedBySql(QStringLiteral("h."), fee, billing + QStringLiteral("tbTolvFeeLine")), billing);
}

QString RecordUnpostedSql(const QString& freed, const QString& freeing, const QString& now, const QString& billing)
{
    // The rows of `freed` must still carry the document they are losing: the filter and the
    // disbursement date both read it. The posting header should still exist as well, or the date
    // falls back to the line's own.
    return QStringLiteral("INSERT INTO %1tbTolvFeeUnposted (%2, Disbursed, Unposted) SELECT %3, %4, %5 FROM %6 f WHERE "
                          "f.DisbDocNumber IS NOT NULL AND %7")
        .arg(billing, kFeeLineValues, FeeLineValuesSql(QStringLiteral("f.")),
             DisbursedOnSql(QStringLiteral("f."), billing), now, freed, freeing);
}

QStringList RecordPostedSql(const QString& fresh, const QString& newly, const QString& now, const QString& session,
                            const QString& billing)
{
    // The asked posting `a` of the session whose document the statement is giving to lines now.
    const QString asked = QStringLiteral("a.SPID = %1 AND EXISTS (SELECT 1 FROM %2 f WHERE f.DisbDocNumber = "
                                         "a.DocNumber AND %3)")
                              .arg(session, fresh, newly);
    // The first statement sets CopyType to 3 on a stored posting asked for again with a different
    // type; stored 1 and asked 2 gives 3, and a stored 3 stays 3. The second adds asked postings
    // not stored yet, so a repeat keeps the first DatePosted. The third gives a document that this
    // session did not ask for a header with only its number and date, once per number.
    return {
        QStringLiteral(
            "UPDATE %1tbTolvDisbPosting SET CopyType = 3 WHERE EXISTS (SELECT 1 FROM %1tbTolvDisbPostingAsked "
            "a WHERE a.DisbPosting = tbTolvDisbPosting.DisbPosting AND a.CopyType <> "
            "tbTolvDisbPosting.CopyType AND %2)")
            .arg(billing, asked),
        QStringLiteral(
            "INSERT INTO %1tbTolvDisbPosting (DisbPosting, DocNumber, StartDate, EndDate, Kind, PatientClass, "
            "CopyType, DatePosted) SELECT a.DisbPosting, a.DocNumber, a.StartDate, a.EndDate, a.Kind, "
            "a.PatientClass, a.CopyType, %2 FROM %1tbTolvDisbPostingAsked a WHERE %3 AND NOT EXISTS (SELECT "
            "1 FROM %1tbTolvDisbPosting h WHERE h.DisbPosting = a.DisbPosting)")
            .arg(billing, now, asked),
        QStringLiteral(
            "INSERT INTO %1tbTolvDisbPosting (DocNumber, DatePosted) SELECT DISTINCT f.DisbDocNumber, %2 FROM "
            "%3 f WHERE f.DisbDocNumber IS NOT NULL AND %4 AND NOT EXISTS (SELECT 1 FROM "
            "%1tbTolvDisbPostingAsked a WHERE a.SPID = %5 AND a.DocNumber = f.DisbDocNumber) AND NOT EXISTS "
            "(SELECT 1 FROM %1tbTolvDisbPosting h WHERE h.DisbPosting IS NULL AND h.DocNumber = "
            "f.DisbDocNumber)")
            .arg(billing, now, fresh, newly, session),
    };
}

QString DisbursedSql(const QString& fee)
{
    return QStringLiteral("(%1DisbDocNumber IS NOT NULL)").arg(fee);
}

// A line counts if its present disbursement is earlier than `before`, or if an unposting record
// spans that moment. Disbursed on the 3rd and unposted on the 10th, it counts as of the 5th but
// not as of the 12th. The CASE turns an unknown comparison into 0, so that DisbursedWithinSql can
// negate the result.
QString DisbursedBeforeSql(const QString& fee, const QString& before)
{
    // An unposted line's record is the line's whatever document takes it now (none, or another posting's): its own
    // document is compared with itself.
    return QStringLiteral("(CASE WHEN %1 < %2 OR EXISTS (SELECT 1 FROM %3 u WHERE %4 AND u.Disbursed < %2 AND "
                          "u.Unposted >= %2) THEN 1 ELSE 0 END = 1)")
        .arg(DisbursedOnSql(fee), before, kUnpostedLines,
             FeeLineIsSql(QStringLiteral("u."), fee, QStringLiteral("u.DisbDocNumber")));
}

QString DisbursedWithinSql(const QString& fee, const QString& from, const QString& before)
{
    // Compares the state at both ends, `from` included and `before` excluded. A line already
    // disbursed at `from`, then unposted and posted again inside the period, is not counted a
    // second time.
    return QStringLiteral("(%1 AND NOT %2)").arg(DisbursedBeforeSql(fee, before), DisbursedBeforeSql(fee, from));
}

BankFile BankFileOf(const QString& file)
{
    if (file == QLatin1String("CD") || file == QLatin1String("CH"))
        return {QStringLiteral("IO"), file};
    if (file == QLatin1String("C"))
        return {file, QStringLiteral("CA")};
    if (file == QLatin1String("A"))
        return {file, QStringLiteral("AR")};
    return {file, QStringLiteral("CC")};
}

QStringList BankFilePostings(const QString& file, const QDate& start, const QDate& end)
{
    const BankFile bank = BankFileOf(file);
    QStringList keys;
    for (const QChar classLetter : bank.classes)
        keys << PostingKey(classLetter, start, end, bank.kind);
    return keys;
}

QString BankFilePaysSql(const QString& row, const QString& posting)
{
    QStringList files;
    // A file letter added to BankFileOf must be added here too, or its rows match no posting. For
    // CD the term asks for Kind 'CD' on both sides and class 'I' or 'O' on the posting.
    for (const char* letters : {"I", "O", "C", "A", "CD", "CH"}) {
        const QString file = QLatin1String(letters);
        const BankFile bank = BankFileOf(file);
        QStringList classes;
        for (const QChar classLetter : bank.classes)
            classes << QStringLiteral("'%1'").arg(classLetter);
        files << QStringLiteral("(%1Kind = '%2' AND %3Kind = '%4' AND %3PatientClass IN (%5))")
                     .arg(row, file, posting, bank.kind, classes.join(QStringLiteral(", ")));
    }
    // Both dates must be equal, so a header written from a document number alone, whose dates are
    // NULL, is never paid by a bank file.
    return QStringLiteral("(%1StartDate = %2StartDate AND %1EndDate = %2EndDate AND (%3))")
        .arg(posting, row, files.join(QStringLiteral(" OR ")));
}

QStringList RecordBankFileLinesSql(const QString& rows, const QString& session, const QString& billing)
{
    // The order matters: the delete clears the session's lines that left their posting, belong to
    // another file or period, or whose doctor is in `rows` again, and the insert then skips fee
    // lines the session still holds. Inserting first would skip the stale lines and the delete
    // would then remove them without replacement. Doctors of the same file and period who are not
    // in `rows` keep their lines.
    return {
        db::WorkRowsTakeTheSessionSql(billing + QStringLiteral("tbTolvBankRemittance"), session),
        QStringLiteral("DELETE FROM %1tbTolvBankFileLine WHERE SPID = %2 AND (NOT EXISTS (SELECT 1 FROM "
                       "%1tbTolvFeeLine l WHERE l.FeeLineID = tbTolvBankFileLine.FeeLineID AND l.DisbPosting = "
                       "tbTolvBankFileLine.DisbPosting) OR EXISTS (SELECT 1 FROM %3 r WHERE r.DoctorID = "
                       "tbTolvBankFileLine.DoctorID OR r.Kind <> tbTolvBankFileLine.Kind OR r.StartDate <> "
                       "tbTolvBankFileLine.StartDate OR r.EndDate <> tbTolvBankFileLine.EndDate))")
            .arg(billing, session, rows),
        QStringLiteral("INSERT INTO %1tbTolvBankFileLine (SPID, Kind, StartDate, EndDate, DoctorID, FeeLineID, "
                       "DisbPosting) SELECT DISTINCT %2, r.Kind, r.StartDate, r.EndDate, l.DoctorID, l.FeeLineID, "
                       "l.DisbPosting FROM %3 r JOIN %1tbTolvFeeLine l ON l.DoctorID = r.DoctorID JOIN "
                       "%1tbTolvDisbPosting h ON h.DisbPosting = l.DisbPosting WHERE %4 AND NOT EXISTS (SELECT 1 FROM "
                       "%1tbTolvBankFileLine x WHERE x.SPID = %2 AND x.FeeLineID = l.FeeLineID)")
            .arg(billing, session, rows, BankFilePaysSql(QStringLiteral("r."), QStringLiteral("h."))),
    };
}

} // namespace fees
