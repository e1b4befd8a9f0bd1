#pragma once

#include <QString>
#include <QStringList>

namespace support {

// What a statement reads of a stay from its receivable header (Billing..tbTolvMaster) that the one rules already give,
// each as it stands in the statement:
// - an inner join on the header ("JOIN Billing.dbo.tbTolvMaster T", "INNER JOIN ..."), and the header read FROM by a
//   statement of a stay's lines (the receivable or bill lines, the partition) or of more than one stay (no stay number
//   compared with a parameter or a literal): a stay that has no header yet drops out although it owes, where the
//   stays' one table ({Stays:...}) or its lines hold it;
// - a column of the header naming the stay's account, kind, dates or patient (AccountNum, PatientType, AdmissionDate,
//   DischargeDate, ARDate, HospNum) read through the header's name in the statement, joined either way: the stay's
//   account is the one rule's ({StayAccount:...}), its kind its number's ({StayKind:...}), its dates and its patient
//   its admission's or visit's record's ({Stays:...}); the header's copy is absent or stale, and a stay without a
//   header printed its amounts under a blank name.
// A statement that reads one stay's header, deletes headers, or asks whether a stay has one, reads none of these. A
// layout's table that reads {Location} reads the table its location names.
QStringList HeaderReadsForTheStays(const QString& statement);

// Every such read of the layouts of a folder (*.rpt, with the parts they include and their sub-reports), as
// "File / Table: read".
QStringList LayoutsReadingTheStaysByTheirHeader(const QString& folder);

// Every such read of the embedded server's procedures under `folder` (their C++ sources, each statement's text as its
// string literals put it together), as "Folder/File.cpp: read".
QStringList ProceduresReadingTheStaysByTheirHeader(const QString& folder);

} // namespace support
