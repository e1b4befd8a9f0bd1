// A sample test file named by the behaviour it pins, for the house check of test file names.
