// A sample test file named after a review, for the house check of test file names.
