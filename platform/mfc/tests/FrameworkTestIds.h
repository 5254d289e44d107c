// The resource ids of the framework's tests (FrameworkTests.rc), in a range
// of their own so that they meet neither the fixture's nor the framework's.
#pragma once

// A frame loaded from resources: its menu, accelerators, icon and strings.
#define IDR_TESTFRAME 31232
// A frame with a menu only (no accelerators, no icon, no string).
#define IDR_TESTBARE 31233

// The frame of several documents (its own menu, with a Window popup).
#define IDR_TESTMDI 31234

// A command with a prompt of two lines (the tool tip after the "\n").
#define ID_TEST_PROMPTED 32020
