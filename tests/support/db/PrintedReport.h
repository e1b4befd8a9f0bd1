#pragma once

#include <QString>

#include <memory>

namespace report {
class Report;
}

namespace support {

// The text pdftotext reads from a report (the one a window showed, or one a test prepared), rendered on paper;
// empty for a report that was not prepared.
QString PrintedReportText(const std::shared_ptr<report::Report>& shown);

} // namespace support
