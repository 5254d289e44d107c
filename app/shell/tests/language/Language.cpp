// A language library of the tests: its string table is all it holds.
