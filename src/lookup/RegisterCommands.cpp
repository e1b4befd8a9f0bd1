/*
 * Hands the openers layer callbacks for showing the patient searcher, focusing its search box and
 * reading its selected row. Each callback asks for the default window when it runs, not at
 * registration.
 */
#include "lookup/RegisterCommands.h"

#include "core/Openers.h"
#include "lookup/frmSearcher.h"

#include <QLineEdit>

namespace lookup {

void RegisterCommands()
{
    openers::RegisterSearcher({
        .ShowInMainWindow = [] { frmSearcher::Default().ShowInMainWindow(); },
        .FocusSearchBox =
            [] {
                frmSearcher& searcher = frmSearcher::Default();
                // The order matters: txtSearch is tested for null before its state is read.
                if (searcher.IsLoaded() && searcher.txtSearch && searcher.txtSearch->isVisible() &&
                    searcher.txtSearch->isEnabled())
                    searcher.txtSearch->setFocus();
            },
        .SelectedRow = [] { return frmSearcher::Default().SelectedRow(); },
    });
}

} // namespace lookup
