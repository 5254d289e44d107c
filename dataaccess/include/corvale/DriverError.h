// DBErrorInfo: what a driver knows of the last error it reported.
//
// Every driver builds its errors in one place, which keeps beside the text of
// GetErrorMessage the kind of failure, the engine's own code and the
// statement that failed, so that callers decide on codes rather than on
// wording (which changes with the server's version and language).
//
// The codes are the engine's:
//   PostgreSQL  SqlState, the server's SQLSTATE ("42P01"); Number 0. Where
//               the client library fails without the server (no connection
//               could be made, the connection was lost) the standard
//               client codes "08001" and "08006" stand in.
//   MariaDB     Number, the server's or the client library's error number
//               (1146), and SqlState ("42S02").
//   Xbase       Number, the CDBFException number (DBF_ERR_...); no SqlState.
// A refusal of the driver's own (an operation the engine lacks, a missing
// argument) has a category and a message but neither code.
#pragma once

#include "base/String.h"

enum DBErrorCategory : int {
    DBERROR_NONE = 0,         // no error: the last operation succeeded
    DBERROR_CONNECTION = 1,   // no connection could be made, or it was lost
    DBERROR_STATEMENT = 2,    // a statement or an operation was refused
    DBERROR_TRANSACTION = 3,  // the transaction failed or was rolled back
    DBERROR_FILE = 4,         // a file could not be read or written
};

struct DBErrorInfo {
    int Category = DBERROR_NONE;
    int Number = 0;       // the engine's error number; 0 where it has none
    CString SqlState;     // five characters; empty where the engine has none
    CString Message;      // the text GetErrorMessage answers
    CString Statement;    // the statement that failed; empty for other failures
};
