// Window classes and the atom table they share with registered messages.
#pragma once

#include "base/Types.h"
#include "win/Window.h"

#include <string>
#include <vector>

namespace core {

class WindowClass {
public:
    ATOM atom = 0;
    std::string name;       // as registered
    UINT style = 0;
    WNDPROC proc = nullptr;
    int clsExtraBytes = 0;
    int wndExtraBytes = 0;
    std::vector<BYTE> clsExtra;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON iconSmall = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::string menuName;   // empty with menuId set for a numbered menu
    ULONG_PTR menuId = 0;
    bool system = false;    // registered by the window system itself
    int windows = 0;        // live windows of the class
    HDC classDC = nullptr;  // CS_CLASSDC
};

// The atoms of class names and registered messages: one table, numbers
// from 0xC000 up, names without regard to case.
ATOM AddAtom(const char* name);
ATOM FindAtom(const char* name);
std::string AtomName(ATOM atom);

// The class a CreateWindowEx for `instance` means by `name` (a string or
// MAKEINTATOM), or null.
WindowClass* FindClass(const char* name, HINSTANCE instance);
// The class registered exactly for (name, instance), for UnregisterClass.
WindowClass* FindClassExact(const char* name, HINSTANCE instance);

// Registers one of the window system's own classes (the desktop, dialogs,
// menus, later the controls): global, and found whatever the module.
ATOM RegisterSystemClass(const WNDCLASSEX& wc);

// The classes every program has: the desktop ("#32769") and the parent of
// message-only windows ("Message"). Later rooms add theirs through
// RegisterSystemClass.
void RegisterBuiltinClasses();

// Lower-case copy, for names that compare without regard to case.
std::string Folded(const char* s);

} // namespace core
