// A sample for the check: names given to binary floating types in a header, used in another file.
using Pesos = double;
using Count = double;
