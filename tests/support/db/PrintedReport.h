#pragma once

#include <QString>

namespace support {

// The text pdftotext reads from the report prepared last, rendered on paper; empty when no report is ready.
QString PrintedReportText();

} // namespace support
