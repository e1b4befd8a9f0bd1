// A statement that reads a stay's balance through a binary number, beside a rate and a test that a text is a number.
QString Balance(const db::Recordset& rs, const QString& text)
{
    bool numeric = false;
    text.toDouble(&numeric);
    const QString rate = QString::number(rs.Fields("DiscountRate").Value().toDouble());
    return QString::number(rs.Fields("Balance").Value().toDouble(), 'f', 2) + rate;
}
