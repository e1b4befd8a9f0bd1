// A hospital number told by a window itself: the first six through a view, the length compared the other way round.
bool hospitalNumberTyped(const QString& typed)
{
    const QStringView head = QStringView(typed).first(std::min<qsizetype>(typed.size(), 6));
    return 4 < typed.size() && lang::IsNumeric(head.toString());
}
