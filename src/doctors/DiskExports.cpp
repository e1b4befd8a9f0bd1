#include "doctors/DiskExports.h"

#include "doctors/DisbursementRules.h"
#include "platform/components/FileSystemObject.h"
#include "platform/ui/Dialogs.h"

#include <QFile>

namespace diskexports {

bool CleanExportFile(const QString& path)
{
    QFile file(components::FileSystemObject::LocalPath(path));
    if (file.open(QIODevice::ReadOnly)) {
        const QString cleaned = disbursement::CleanExportText(QString::fromLocal8Bit(file.readAll()));
        file.close();
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(cleaned.toLocal8Bit()) >= 0) {
            file.close();
            return true;
        }
    }
    ui::MsgBox("The file " + path + " could not be rewritten for the bank. " + file.errorString(), ui::vbCritical,
               "Export Report to Disk");
    return false;
}

} // namespace diskexports
