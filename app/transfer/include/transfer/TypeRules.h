// The type-conversion rules a new catalog lacks: flat text files to the
// server engines and between PostgreSQL and MySQL. A pair is looked at only
// when it lacks its rule for any type, and then a type gets a rule only
// when it has none, so rules the user made are never touched. Target types
// are found by name in the catalog's list of engine types.
#pragma once

#include "base/Types.h"

class CSystemCatalog;

BOOL EnsureDefaultTypeRules(CSystemCatalog& catalog, int nEngineFrom, int nEngineTo);
