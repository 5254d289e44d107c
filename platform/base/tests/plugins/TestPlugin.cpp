// A plug-in for the dynamic-library tests: one procedure exported by name,
// two by ordinal, and a string table registered while the plug-in is loaded
// (and never unregistered by the plug-in itself: FreeLibrary does that).
#include "base/Library.h"
#include "base/StringTable.h"

#define TEST_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

INT_PTR ordinalOne() { return 1; }
INT_PTR ordinalSeven() { return 7; }

const StringTableEntry kStrings[] = {{61001, "from the test plug-in"}};

struct RegisterStrings {
    RegisterStrings() { RegisterStringTable(OSTREL_THIS_MODULE(), kStrings, 1); }
} registerStrings;

} // namespace

TEST_PLUGIN_EXPORT INT_PTR TestPluginAnswer() { return 42; }

// The plug-in's own idea of its module handle.
TEST_PLUGIN_EXPORT HMODULE TestPluginModule() { return OSTREL_THIS_MODULE(); }

ORDINAL_EXPORT_TABLE = {
    {1, ordinalOne},
    {7, ordinalSeven},
    {0, nullptr},
};
