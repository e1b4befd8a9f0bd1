#pragma once

#include <QString>
#include <QStringList>

// The bank's diskette file: the export offer itself is reportoutput::OfferExport.
namespace diskexports {

// Rewrites the diskette file for the bank; false, told, when it cannot. `cleaned` (the in-patients' file and the
// other classes of the details tab): disbursement::CleanExportText; otherwise (card and check) the lines as exported,
// each ended by CR LF as the bank reads every file of ours.
bool CleanExportFile(const QString& path, bool cleaned = true);

// The export's text with every line ended by CR LF (a line the export ended by LF alone, or the last one unended).
QString BankLineEnds(const QString& exported);

// The doctors of the remittance this workstation's procedure prepared whose bank account is blank (rows: DoctorName):
// their line would pay no account.
QString UnbankedDoctorsStatement();
// The names of those doctors, read through the session.
QStringList UnbankedDoctors();
// What the clerk is told when a file would pay doctors without an account: nothing is written.
QString UnbankedRefusal(const QStringList& doctors);

} // namespace diskexports
