// CaughtException: owns a framework exception a driver caught.
//
// Framework exceptions are thrown as pointers and released with Delete(),
// never with delete. A handler that takes the pointer into a CaughtException
// releases it however the handler ends, an early return or a throw of its
// own included:
//
//     } catch (CException* e) {
//         CaughtException caught(e);
//         return Fail(DBERROR_FILE, DBFExceptionText(e));
//     }
#pragma once

#include "base/Exception.h"

#include <memory>

struct CExceptionRelease {
    void operator()(CException* e) const
    {
        if (e)
            e->Delete();
    }
};

using CaughtException = std::unique_ptr<CException, CExceptionRelease>;
