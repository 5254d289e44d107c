// The records that the catalog's list operations fill. Each owns its texts
// and is copied by value.
#pragma once

#include "base/String.h"
#include "base/Types.h"

// One type-conversion rule between two engines (a row of sys_types).
struct CatalogTypeConversion {
    int TypeId = -1;           // -1: look the rule up by engines and source type
    CString Description;
    int Engine_From = 0;
    int Engine_To = 0;
    int Type_From = 0;         // source type; 99 is the pair's rule for any other type
    int Type_To = 0;           // position in the target engine's type list
    int Type_To_Len = 0;
    int Type_To_Dec = 0;
};

// One wizard that the wizard selection offers (a row of sys_wizards).
struct CatalogWizard {
    int WId = 0;               // the wizard's code, also its place in the list
    int WType = 0;             // the wizard group
    BOOL WActive = FALSE;
    CString WTitle;
    CString WDescription;
};

// One SQL function of an engine, for the SQL editor (a row of sys_sql_functions).
struct CatalogSqlFunction {
    int FunctionId = 0;
    int FunctionType = 0;      // 0: a function with prototypes
    int EngineId = 0;
    CString FunctionName;      // ends in "()"
    CString ToolTip;
    int Overloads = 0;
    CString Prototype;         // the first prototype
};

// One character set of an engine (a row of sys_char_sets).
struct CatalogCharSet {
    int Type = 0;              // engine type
    CString Encode;            // the encoding's name, as the engine spells it
    CString Description;
    BOOL Default = FALSE;
};

// A number pair with a name: an engine's data type (engine type, type id,
// type name) or a server type (engine type, active flag, description).
struct CatalogTypeName {
    int First = 0;
    int Second = 0;
    CString Name;
};
