#pragma once

#include "platform/localserver/Registry.h"
#include "platform/localserver/tsql/Procedure.h"

#include <memory>

// Runs a procedure read from its T-SQL text on the embedded server, as the hospital's server runs the same text:
//  - each statement of the body is translated by the dialect once per schema (Procedure::Translated), its variables
//    bound to it as values, never written into it;
//  - BEGIN TRAN / COMMIT / ROLLBACK count their levels as @@TRANCOUNT does, over the caller's transaction when it has
//    one; ROLLBACK undoes every level, the caller's too, as the server's does;
//  - a failed statement is undone alone and the procedure goes on with @@ERROR set, unless it is inside TRY (the
//    CATCH block runs), SET XACT_ABORT ON is in force (the transaction is rolled back and the procedure ends), or it
//    is a THROW (the procedure ends); RAISERROR of severity 11 or more goes on likewise, XACT_ABORT regardless. The
//    first error not handled by a CATCH reaches the caller as db::Error with the server's text, once the procedure
//    has ended;
//  - the rows of each SELECT that assigns no variable go back to the caller as its result sets, in order; the
//    #temporary tables it made are dropped when it ends; OUTPUT parameters give back their last values, RETURN its
//    value;
//  - a procedure that ends with more or fewer transaction levels than it began with fails as the server's does
//    (error 266), its own open transaction rolled back.
namespace localserver::tsql {

// The registry's function that runs `procedure`.
ProcedureFn Runner(std::shared_ptr<const Procedure> procedure);

// The message RAISERROR makes of its text and values: %s, %d, %i, %u, %x with their widths, %% a percent sign.
QString FormatMessage(const QString& format, const QList<QVariant>& values);

} // namespace localserver::tsql
