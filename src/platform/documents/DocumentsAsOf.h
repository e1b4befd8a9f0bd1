#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A cashier's document as it stood at an instant. A rental assessment's line is revoked (its RecordStatus 'R'), a
// salary deduction's preparation is revoked (its Status, or its row removed) and a referral discount's posting is
// revoked (its header's Status 'C', its lines removed) after the period they belong to. Every such change, by whatever
// statement, leaves a dated copy of the row as it was before it (the row's record: its columns, Since the instant the
// row took that state, NULL from before the record began, and Until the instant it left it or went), written by the
// triggers of both servers; so a report of a period reads the documents as they stood at the period's end, and prints
// the same when printed again after a revocation. A change made before the record began has no copy: the row counts
// as it stands in every period, a revoked line revoked and a removed row gone. An assessment's lines have no key (the
// cashier's table is not the program's to add one to): their record keeps a line revoked or removed, and a line whose
// revocation is taken back loses its copy, counting as it stands in every period. Today's readers (the payment
// window, the adjustment window, the revocation windows) read the tables themselves.
namespace documents {

// A table of documents whose rows are kept so, as a statement of a layout names them.
struct KeptDocuments {
    QString rows;    // the table ("Billing.dbo.tbPayrollDeduct")
    QString kept;    // its record of the rows as they were ("Billing.dbo.tbPayrollDeductStatus")
    QString key;     // the column that tells a row from another, empty for a table without one
    QString columns; // the columns the statement reads, the key among them
    // Of a table without a key: the column of the instant a row was written (NULL: before the record began), and the
    // columns by which a row written later takes the place of a row revoked or removed before it was written.
    QString entered;
    QStringList replaces;
};

// The tables kept so, by the table's own name ("tbCashAssessment", "tbPayrollDeduct", "tbDoctorsReferralHeader",
// "TbDoctorsReferral", any case), as a layout names them; none for another name.
std::optional<KeptDocuments> KeptDocumentsOf(const QString& table);

// The rows of `documents` that stood just before `before` (an SQL expression of the first instant after the period:
// DATEADD(day, 1, <its last day>)), each as it was then, as a table for FROM with the table's columns: a row that has
// kept no copy since the instant stands as it is now (made since, or changed before the record began), and a copy
// that spans the instant (taken at or after it, of a state held since before it) stands for its row. Of a table
// without a key every row stands as it is now beside the copies taken since the instant, and the reader leaves out by
// its state a row revoked now; but a row written since the instant in the place of one revoked or removed since the
// instant and before it was written (alike in `replaces`: an electric bill charged again on the period's assessment
// after its first was revoked) is left out, the copy standing for the period as it was then. A row written since for
// a period without it (a period's assessment or bill charged after its end) stands. In a layout:
// ({DocumentsAsOf:EndDate:tbCashAssessment}).
QString DocumentsAsOfSql(const KeptDocuments& documents, const QString& before);

} // namespace documents
