// A sample for the house check of the functions a handle keeps: the width check that kept the widths of the schema it
// was made for, which a rolled-back transaction left in place over the tables as they were again.
#include <sqlite3.h>

#include <memory>

struct Checks;
void rowFits(sqlite3_context*, int, sqlite3_value**);
void clockNow(sqlite3_context*, int, sqlite3_value**);

void install(sqlite3* handle, const std::shared_ptr<const Checks>& checks)
{
    sqlite3_create_function_v2(handle, "tsql_row_fits", 3, SQLITE_UTF8, new std::shared_ptr<const Checks>(checks),
                               rowFits, nullptr, nullptr,
                               [](void* p) { delete static_cast<std::shared_ptr<const Checks>*>(p); });
    // Nothing kept: the widths come with each call.
    sqlite3_create_function_v2(handle, "tsql_row_fits", -1, SQLITE_UTF8, nullptr, rowFits, nullptr, nullptr, nullptr);
    sqlite3_create_function(handle, "tsql_now", 0, SQLITE_UTF8, 0, clockNow, nullptr, nullptr);
    sqlite3_create_function(handle, "tsql_widths", 0, SQLITE_UTF8, /* the widths */ (void*)checks.get(), clockNow,
                            nullptr, nullptr);
}
