// The kind of every object-tree node, kept as the node's item data, and of
// the object list's rows. The trees, the object list, the commands and the
// object pages all test nodes by these numbers.
//
// Rules:
// - A server node holds kServerBase + its index in the server registry.
// - Comparisons clamp every value at or above kServer to kServer, so
//   kServer stands for "any server node" (ClampNodeKind).
// - Kinds kFirstComponent to kLastComponent belong to the Components tree
//   (saved queries, definitions, relationships) and are never servers.
// - kNone (0) is no kind: a tree search that meets it stops.
#pragma once

enum ObjectNodeKind : int {
    kNone = 0,
    kDatabasesFolder = 2,
    kDatabase = 3,
    kTablesFolder = 4,
    kTable = 5,
    kUsersFolder = 10,
    kUser = 11,
    kView = 12,
    kViewsFolder = 13,
    kGroup = 18,
    kGroupsFolder = 19,
    kFunctionsFolder = 20,
    kLanguagesFolder = 22,
    kUserTypesFolder = 24,
    kSchemasFolder = 32,
    kDomainsFolder = 34,
    kSequencesFolder = 36,
    kAggregatesFolder = 38,
    kOperatorsFolder = 42,
    kFirstComponent = 50,
    kLastComponent = 99,
    kServer = 100,
    kServerBase = 101,
};

// The kind used in comparisons: every server node counts as kServer.
inline int ClampNodeKind(long data) { return data >= kServer ? int(kServer) : int(data); }

// The registry index of a server node's data, or -1 for any other node.
inline int ServerIndexOfKind(long data) { return data >= kServerBase ? int(data - kServerBase) : -1; }
