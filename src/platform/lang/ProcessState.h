#pragma once

// The process-wide state of the program: the values its modules keep for the whole run (the user
// logged in, the hospital's settings and switches, the patient selected, the code a look-up chose,
// ...). Each module that keeps such values offers one function that puts them back to how the
// process starts, and joins it here with one line in its source file:
//
//     static const process::StateReset lookupResultReset(&ResetLookupResult);
//
// (the object's name after the module, so that sources compiled together never clash). ResetAll
// then resets every module linked into the program; the test runner calls it before each test.
namespace process {

using ResetFunction = void (*)();

// Joins a module's reset function to ResetAll when the program starts.
class StateReset {
public:
    explicit StateReset(ResetFunction reset);
};

// Runs every joined reset function, in the order the modules joined.
void ResetAll();

} // namespace process
