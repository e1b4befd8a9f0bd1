#pragma once

#include <QString>

// The bank's diskette file: the export offer itself is reportoutput::OfferExport.
namespace diskexports {

// Rewrites the diskette file for the bank (disbursement::CleanExportText); false, told, when it cannot.
bool CleanExportFile(const QString& path);

} // namespace diskexports
