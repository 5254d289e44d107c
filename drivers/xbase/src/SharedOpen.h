// How the driver opens a table file: for reading and writing, shared with
// other programs, or for reading alone when the file may not be written (a
// table that may not be written can still be browsed).
#pragma once

#include "DBFException.h"

#include "base/File.h"
#include "drivers/CaughtException.h"

// Calls open with the file mode to try: first the writable one; when that
// fails to open the table, the read-only one. When both fail, the first
// failure is thrown, which says why the table cannot be written.
template <class Open> void OpenSharedOrReadOnly(Open open)
{
    try {
        open(UINT(CFile::modeReadWrite | CFile::shareDenyNone));
    } catch (CDBFException* e) {
        if (e->GetError() != DBF_ERR_OPEN_TABLE)
            throw;
        CaughtException first(e);
        try {
            open(UINT(CFile::modeRead | CFile::shareDenyNone));
        } catch (CDBFException* eReadOnly) {
            CaughtException second(eReadOnly);
            first.release();
            throw e;
        }
    }
}
