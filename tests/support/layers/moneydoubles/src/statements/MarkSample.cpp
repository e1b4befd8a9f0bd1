// A "not money:" mark where nothing is to be explained, beside one that explains a rate's binary number.
QString Marked(const QString& text)
{
    const QString shown = text.trimmed(); // not money: the text as typed
    const double share = text.toDouble(); // not money: a share of one
    return shown + QString::number(share);
}
