#pragma once

#include "SourceScan.h"

#include <QList>
#include <QString>

// A lambda kept past the call that made it reads what it captured by reference after that call's scope ended: a
// modal hook or a dialog's answer a helper installs runs again for a window a later step shows, a connection fires
// while its sender lives, a queued call runs once the function has returned, a function stored in a member runs when
// its owner calls it. What it captured by reference (a parameter, a local, a temporary) is gone by then.
namespace house {

// The marker that lets a kept lambda capture by reference, on its line or one of the three lines before it, with
// the reason:
//     // runs within its scope: the hooks are this function's own
inline constexpr char kRunsWithinItsScope[] = "runs within its scope:";

struct KeptLambda {
    QString where;   // path:line of the lambda
    QString keeper;  // what keeps it: "On", "connect", "singleShot", "WhileShown", "stored in onMessage"...
    QString capture; // the capture list as written
};

// Every lambda capturing by reference ([&] or [&name]) that is handed to what keeps it (a modal hook, a dialog's
// answer, a connection, a queued call, a member's function or container), directly or through a local that names it.
// A raw pointer that the lambda's function declares (a parameter or a local) and the lambda captures by value, by
// name or under "=", is kept the same way: what it points at is the caller's. A QPointer or a shared_ptr is kept
// safely and is not named, and so is the pointer to the sender or the context that keeps the lambda.
// Left out are those that run within the scope of what they capture:
// - made in a test's own body (TEST, TEST_F, TEST_P): the body's locals last until every window it drives is done,
//   and nothing runs the fixture's hooks after the body; nested in a lambda of a test's body, those that name what
//   they capture by reference and name only what the body itself declares;
// - kept by an object declared in the same function or lambda (hooks, dialogs, a connection's sender or a timer's
//   context): the object ends with the scope, and the lambda with it;
// - marked with kRunsWithinItsScope.
QList<KeptLambda> KeptLambdasCapturingByReference(const QList<SourceFile>& sources);

} // namespace house
