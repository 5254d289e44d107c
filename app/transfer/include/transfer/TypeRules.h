// The type-conversion rules a new catalog lacks: flat text files to the
// server engines and between PostgreSQL and MySQL. A pair is given its
// rules only when it has none (its rule for any type is missing), so rules
// the user edited are never touched. Target types are found by name in the
// catalog's list of engine types.
#pragma once

#include "base/Types.h"

class CSystemCatalog;

BOOL EnsureDefaultTypeRules(CSystemCatalog& catalog, int nEngineFrom, int nEngineTo);
