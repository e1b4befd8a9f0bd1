#pragma once

#include "core/Openers.h"
#include "platform/ui/Form.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"

#include <QPixmap>

namespace support {

// A window test on the embedded server that opens its windows as the menu does, by command name.
class CommandWindowTest : public UiTest, protected EmbeddedDatabase {
protected:
    void run(const char* command)
    {
        const openers::Command found = openers::FindCommand(QString::fromLatin1(command));
        ASSERT_TRUE(found) << command;
        found();
    }
    int count(const QString& sql) { return scalar(sql).toInt(); }
    // With AR_SCREENSHOT_DIR set, saves the window as a picture there (run under a display to look at it).
    static void screenshot(ui::Form& window)
    {
        const QString folder = qEnvironmentVariable("AR_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            window.grab().save(folder + "/" + window.ClassName() + ".png");
    }
};

} // namespace support
