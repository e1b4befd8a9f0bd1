// Three files written for the clerk: the first asks before replacing, the second is the exempted log, the third
// writes over a copy without asking.
void exportAsked(const QString& chosen, const QString& fileName)
{
    if (!ReplaceConfirmed(chosen, fileName))
        return;
    report->ExportOptions().DiskFileName = fileName;
    report->Export();
}

void traceLog(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::Append | QIODevice::Text);
}

void keepCopy(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.commit();
}
