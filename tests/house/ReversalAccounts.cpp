#include "ReversalAccounts.h"

#include "SourceScan.h"

#include <QHash>
#include <QRegularExpression>

namespace house {

QList<DefinedFunction> FunctionsDefinedIn(const SourceFile& source)
{
    static const QRegularExpression definition(
        QStringLiteral("\\b([A-Za-z_]\\w*(?:::~?[A-Za-z_]\\w*)*)\\s*\\(([^;{}()]|\\([^;{}()]*\\))*\\)\\s*(?:const\\s*)?"
                       "(?:noexcept\\s*)?(?:override\\s*)?(?:->\\s*[\\w:<>]+\\s*)?\\{"));
    static const QStringList statements = {QStringLiteral("if"),     QStringLiteral("for"),   QStringLiteral("while"),
                                           QStringLiteral("switch"), QStringLiteral("catch"), QStringLiteral("return")};
    const QString code = CodeOnly(source.text);
    const QList<Literal> literals = StringLiterals(source.text);
    QList<DefinedFunction> functions;
    for (qsizetype from = 0;;) {
        const QRegularExpressionMatch m = definition.match(code, from);
        if (!m.hasMatch())
            break;
        const qsizetype open = m.capturedEnd() - 1;
        const qsizetype end = AfterClosing(code, open);
        if (statements.contains(m.captured(1)) || end < 0) {
            from = open + 1;
            continue;
        }
        DefinedFunction f{
            source.path, m.captured(1), LineAt(source.text, m.capturedStart()), {}, code.mid(open, end - open)};
        f.text = code.mid(m.capturedStart(), end - m.capturedStart());
        for (const Literal& literal : literals)
            if (literal.at >= m.capturedStart() && literal.at < end)
                f.text += u' ' + literal.text;
        functions.append(f);
        from = end;
    }
    return functions;
}

namespace {

using Function = DefinedFunction;

QString shortName(const QString& name)
{
    return name.section(QStringLiteral("::"), -1);
}

// A script with its comments blanked in place, so that an offset in it is the same place in the file.
QString sqlWithoutComments(const QString& text)
{
    static const QRegularExpression comment(QStringLiteral("--[^\\n]*"));
    QString sql = text;
    for (auto c = comment.globalMatch(text); c.hasNext();) {
        const QRegularExpressionMatch m = c.next();
        sql.replace(m.capturedStart(), m.capturedLength(), QString(m.capturedLength(), u' '));
    }
    return sql;
}

// The pieces of a list between its top-level commas.
QStringList topLevelItems(const QString& list)
{
    QStringList items;
    int depth = 0;
    qsizetype from = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i] == u'(')
            ++depth;
        else if (list[i] == u')')
            --depth;
        else if (list[i] == u',' && depth == 0) {
            items << list.mid(from, i - from).trimmed();
            from = i + 1;
        }
    }
    items << list.mid(from).trimmed();
    return items;
}

// The inserts of receivable or bill lines in a procedure's body that give a line an account of their own: by VALUES,
// by a SELECT whose AccountNum names no column, or without the column at all (the stay's account by default); each as
// its offset in the body.
QList<qsizetype> insertsUnderAnAccountOfItsOwn(const QString& body)
{
    static const QRegularExpression insert(
        QStringLiteral(
            "\\binsert\\s+into\\s+[\\w.\\[\\]]*\\b(tbBillDailyBill|tbBillOPDailyOut|tbTolvLedger)\\]?\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression select(QStringLiteral("^\\s*select\\s+(?:distinct\\s+)?(?:top\\s+\\d+\\s+)?"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression from(QStringLiteral("\\bfrom\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lineColumn(QStringLiteral("^(?:\\w+\\.)?\\[?AccountNum\\]?$|"
                                                              "\\((?:\\w+\\.)?AccountNum\\b|\\b\\w+\\.AccountNum\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    QList<qsizetype> found;
    for (auto i = insert.globalMatch(body); i.hasNext();) {
        const QRegularExpressionMatch m = i.next();
        const qsizetype open = m.capturedEnd() - 1;
        const qsizetype close = AfterClosing(body, open);
        if (close < 0)
            continue;
        QStringList columns = topLevelItems(body.mid(open + 1, close - open - 2));
        qsizetype column = -1;
        for (qsizetype c = 0; c < columns.size(); ++c)
            if (columns[c].remove(u'[').remove(u']').compare(QLatin1String("AccountNum"), Qt::CaseInsensitive) == 0)
                column = c;
        const QString rest = body.mid(close);
        const QRegularExpressionMatch s = select.match(rest);
        if (column < 0 || !s.hasMatch()) {
            found << m.capturedStart();
            continue;
        }
        // The select list runs to its FROM at the top level.
        qsizetype end = rest.size();
        for (auto f = from.globalMatch(rest, s.capturedEnd()); f.hasNext();) {
            const qsizetype at = f.next().capturedStart();
            if (rest.left(at).count(u'(') == rest.left(at).count(u')')) {
                end = at;
                break;
            }
        }
        const QStringList values = topLevelItems(rest.mid(s.capturedEnd(), end - s.capturedEnd()));
        if (column >= values.size() || !lineColumn.match(values[column]).hasMatch())
            found << m.capturedStart();
    }
    return found;
}

} // namespace

QList<ReversalPosting> ReversalsOfTheStaysAccount(const QString& root)
{
    QList<Function> functions;
    for (const SourceFile& source :
         SourcesUnder(root, {QStringLiteral("src")}, {QStringLiteral("src/platform/localserver/demo")}))
        if (source.path.endsWith(QLatin1String(".cpp")))
            functions += FunctionsDefinedIn(source);
    static const QRegularExpression postsALine(
        QStringLiteral(
            "sp_TOLV_SaveCharges|sp_TOLV_SaveDoctor_Vat|sp_TOLV_SaveAllocatedCharges|sp_Tolv_ManualPosting|"
            "spPre_SavePDeal\\w*|insert\\s+into\\s+[\\w.]*(tbBillDailyBill|tbBillOPDailyOut|tbTolvLedger)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // An insert into a placeholder ("INSERT INTO Billing.%1") posts a line where the function names a line's table.
    static const QRegularExpression intoPlaceholder(QStringLiteral("insert\\s+into\\s+[\\w.]*%\\d"),
                                                    QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lineTable(QStringLiteral("tbBillDailyBill|tbBillOPDailyOut|LedgerTable\\("),
                                              QRegularExpression::CaseInsensitiveOption);
    const auto posts = [](const Function& f) {
        return postsALine.match(f.text).hasMatch() ||
               (intoPlaceholder.match(f.text).hasMatch() && lineTable.match(f.text).hasMatch());
    };
    // Its name says it takes back: it reverses, cancels or undoes, or it is the undoing ("UnConsolidate") of another.
    static const QRegularExpression takesBack(QStringLiteral("revers|cancel|undo|takeback|takenback"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression undoing(QStringLiteral("^[Uu]n[A-Z]"));
    // The functions that post a line themselves, by their names; then those that post through one of them.
    QHash<QString, bool> posting; // name -> it names AccountNamedByLine
    for (const Function& f : functions)
        if (posts(f))
            posting[shortName(f.name)] |= f.text.contains(QLatin1String("AccountNamedByLine"));
    const auto called = [&](const Function& f, const QHash<QString, bool>& among) {
        QList<bool> namesTheAccount;
        static const QRegularExpression call(QStringLiteral("\\b([A-Za-z_]\\w*)\\s*\\("));
        for (auto c = call.globalMatch(f.code); c.hasNext();) {
            const QString name = c.next().captured(1);
            if (among.contains(name))
                namesTheAccount << among.value(name);
        }
        return namesTheAccount;
    };
    QHash<QString, bool> throughThem = posting;
    for (const Function& f : functions)
        if (const QList<bool> calls = called(f, posting); !calls.isEmpty())
            throughThem[shortName(f.name)] |=
                calls.contains(true) || f.text.contains(QLatin1String("AccountNamedByLine"));
    QList<ReversalPosting> found;
    for (const Function& f : functions) {
        if (!takesBack.match(shortName(f.name)).hasMatch() && !undoing.match(shortName(f.name)).hasMatch())
            continue;
        const bool postsItself = posts(f);
        const QList<bool> calls = called(f, throughThem);
        if (!postsItself && calls.isEmpty())
            continue;
        if (!f.text.contains(QLatin1String("AccountNamedByLine")) && !calls.contains(true))
            found.append({f.path + u':' + QString::number(f.line), f.name});
    }
    // The hospital's server's procedures that take back: each line one inserts takes the account of the line it takes
    // back, a column of the lines it selects from, never a value of its own (a parameter, the stay's account read
    // into a variable, a literal).
    for (const SourceFile& script : FilesUnder(root, QStringLiteral("sql/procedures"), QStringLiteral(".sql"))) {
        const QString sql = sqlWithoutComments(script.text);
        static const QRegularExpression procedure(
            QStringLiteral("\\bcreate\\s+(?:or\\s+alter\\s+)?proc(?:edure)?\\s+(?:\\[?\\w+\\]?\\.)?\\[?(\\w+)\\]?"),
            QRegularExpression::CaseInsensitiveOption);
        for (auto p = procedure.globalMatch(sql); p.hasNext();) {
            const QRegularExpressionMatch m = p.next();
            const QString name = m.captured(1);
            bool undoes = takesBack.match(name).hasMatch();
            for (const QString& part : name.split(u'_'))
                undoes = undoes || undoing.match(part).hasMatch();
            if (!undoes)
                continue;
            static const QRegularExpression go(QStringLiteral("^\\s*GO\\s*$"),
                                               QRegularExpression::MultilineOption |
                                                   QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch end = go.match(sql, m.capturedEnd());
            const QString body = sql.mid(m.capturedEnd(), end.hasMatch() ? end.capturedStart() - m.capturedEnd() : -1);
            if (!insertsUnderAnAccountOfItsOwn(body).isEmpty())
                found.append({script.path + u':' + QString::number(LineAt(script.text, m.capturedStart())), name});
        }
    }
    return found;
}

} // namespace house
