// One fuzz input through the table engine: what the libFuzzer target runs
// for every input, and what the regression test runs for every input the
// fuzzer ever found a fault with.
//
// Byte 0 of the input chooses what it is:
//   0  a table and its memo file: bytes 1-4 give the table's length
//      (little-endian, cut to what follows), then come the table's bytes,
//      then the memo file's (written under every memo extension, so that
//      whichever kind the table asks for is there);
//   1  the database list file.
// The table is read record by record, then written to (a record added, a
// memo changed, a record deleted) and restructured. Every refusal must be a
// CDBFException; anything else thrown, a crash or a hang is a fault.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Runs the input with its files in sFolder (which must exist). Answers 0.
int VosselFuzzInput(const uint8_t* pData, size_t nSize, const std::string& sFolder);
