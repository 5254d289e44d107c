// One element of the application's list of registered servers.
#pragma once

#include "corvale/Records.h"

class CSQLDB;

// The catalog fills the login record; the application connects the server
// later and keeps its connection here. Entries are copied by value: a copy
// shares the connection, it never owns it, so only the application deletes
// it.
struct DBServerEntry {
    SERVERID Server;                 // the login record, as the catalog stores it
    CSQLDB* Connection = nullptr;    // null until the application connects the server
    int State = 0;                   // the application's state word; 0 when read from the catalog
};
