// A statement that tells whether a receipt stands, its table held in a constant spliced by .arg(), its status compared
// by LIKE the other way round.
static const QString kLumpSums = QStringLiteral("Billing..tbCashLumpSum");

QString receiptStandsStatement(const QString& receipt)
{
    return QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE RefNum = %2 AND NOT Status LIKE 'c'")
        .arg(kLumpSums, db::Quote(receipt));
}
