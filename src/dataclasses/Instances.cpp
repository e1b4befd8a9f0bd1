/*
 * Keeps one object of each of the four data classes in file-local holders that start empty. The
 * accessors share one template, which fills a holder on first use and returns a reference to what
 * it holds. The reset empties the holders and the shared result sets together.
 */
#include "dataclasses/Instances.h"
#include "platform/lang/ProcessState.h"

#include "core/SharedRecordsets.h"
#include "dataclasses/clsDeleteProcedures.h"
#include "dataclasses/clsInsertProcedures.h"
#include "dataclasses/clsSearchProcedures.h"
#include "dataclasses/clsUpdateProcedures.h"

#include <memory>

namespace dataclasses {

namespace {
std::unique_ptr<clsSearchProcedures> g_search;
std::unique_ptr<clsInsertProcedures> g_insert;
std::unique_ptr<clsUpdateProcedures> g_update;
std::unique_ptr<clsDeleteProcedures> g_delete;

template <class T>
T& instance(std::unique_ptr<T>& holder)
{
    if (!holder)
        holder = std::make_unique<T>();
    return *holder;
}
} // namespace

clsSearchProcedures& SearchProcedures()
{
    return instance(g_search);
}
clsInsertProcedures& InsertProcedures()
{
    return instance(g_insert);
}
clsUpdateProcedures& UpdateProcedures()
{
    return instance(g_update);
}
clsDeleteProcedures& DeleteProcedures()
{
    return instance(g_delete);
}

// References taken from the accessors dangle after this, so callers must fetch them again; the
// next access builds a new object.
void ResetProcessState()
{
    g_search.reset();
    g_insert.reset();
    g_update.reset();
    g_delete.reset();
    shared::ResetSharedRecordsets();
}

} // namespace dataclasses

// Joins the program's one process-state reset (tests run it before each test).
static const process::StateReset dataClassInstancesReset(&dataclasses::ResetProcessState);
