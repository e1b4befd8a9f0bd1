// A sample for the check: a look-up window's hospital bill and doctors' fees held in doubles, in a library the check
// once left out.
struct PatientBalances {
    double HB = 0, PF = 0;
};
