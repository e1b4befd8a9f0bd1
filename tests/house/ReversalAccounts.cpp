#include "ReversalAccounts.h"

#include "SourceScan.h"

#include <QHash>
#include <QRegularExpression>

namespace house {

namespace {

struct Function {
    QString path, name;
    int line = 0;
    QString text; // its code and the texts of its literals
    QString code; // its code alone, from its opening brace
};

// The functions a source defines: a name with its parameters and a body, at any depth of namespaces and classes.
QList<Function> functionsOf(const SourceFile& source)
{
    static const QRegularExpression definition(
        QStringLiteral("\\b([A-Za-z_]\\w*(?:::~?[A-Za-z_]\\w*)*)\\s*\\(([^;{}()]|\\([^;{}()]*\\))*\\)\\s*(?:const\\s*)?"
                       "(?:noexcept\\s*)?(?:override\\s*)?(?:->\\s*[\\w:<>]+\\s*)?\\{"));
    static const QStringList statements = {QStringLiteral("if"),     QStringLiteral("for"),   QStringLiteral("while"),
                                           QStringLiteral("switch"), QStringLiteral("catch"), QStringLiteral("return")};
    const QString code = CodeOnly(source.text);
    const QList<Literal> literals = StringLiterals(source.text);
    QList<Function> functions;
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
        Function f{source.path, m.captured(1), LineAt(source.text, m.capturedStart()), {}, code.mid(open, end - open)};
        f.text = code.mid(m.capturedStart(), end - m.capturedStart());
        for (const Literal& literal : literals)
            if (literal.at >= m.capturedStart() && literal.at < end)
                f.text += u' ' + literal.text;
        functions.append(f);
        from = end;
    }
    return functions;
}

QString shortName(const QString& name)
{
    return name.section(QStringLiteral("::"), -1);
}

} // namespace

QList<ReversalPosting> ReversalsOfTheStaysAccount(const QString& root)
{
    QList<Function> functions;
    for (const SourceFile& source :
         SourcesUnder(root, {QStringLiteral("src")}, {QStringLiteral("src/platform/localserver/demo")}))
        if (source.path.endsWith(QLatin1String(".cpp")))
            functions += functionsOf(source);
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
    return found;
}

} // namespace house
