#pragma once

class clsSearchProcedures;
class clsInsertProcedures;
class clsUpdateProcedures;
class clsDeleteProcedures;

// The program-wide instances of the data classes, each created on first use (its creation step runs
// then: the shared result set it uses becomes client-side) and kept until the process ends. A creation
// step that fails (its result set left open) creates nothing; the next use tries again.
namespace dataclasses {

clsSearchProcedures& SearchProcedures();
clsInsertProcedures& InsertProcedures();
clsUpdateProcedures& UpdateProcedures();
clsDeleteProcedures& DeleteProcedures();

// The four instances and the two shared result sets back to not created (tests).
void ResetProcessState();

} // namespace dataclasses
