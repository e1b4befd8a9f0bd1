#pragma once

#include <QString>
#include <QStringList>

namespace report {
struct LayoutDef;
}

namespace support {

// Whether a layout reads its parameter `name`: a table's command names it ({?Name}), or an item of a
// section prints it or prints only when it holds a value (?Name as a source or a condition, {?Name} in a
// text, the title or the subtitle). A sub-report's own parameters are its own: it is asked on its own.
bool ReadsParameter(const report::LayoutDef& layout, const QString& name);

// The parameters a layout declares and never reads, as "Name", and those of its sub-reports as
// "SubReport/Name", in declaration order.
QStringList UnreadParameters(const report::LayoutDef& layout);

// Whether a layout prints the hospital's heading the program sets on every report (#HeaderText1 or
// #HeaderText2), in its own sections or in one of its sub-reports.
bool PrintsHeaderTexts(const report::LayoutDef& layout);

} // namespace support
