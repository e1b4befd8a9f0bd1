// Returns its argument unchanged and touches no other state.
int Drifted( int a ){return a;}
