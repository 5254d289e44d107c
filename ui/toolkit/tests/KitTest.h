// The toolkit tests' base: a headless desktop per test and one application
// object whose registry key and profile the toolkit's paths are built from.
#pragma once

#include "mfc/Mfc.h"
#include "win/Testing.h"

#include <gtest/gtest.h>

#include <string>

namespace kittest {

// The profile path every test uses: the application's key and profile.
constexpr const char* kRegistryKey = "Ostrel Toolkit Tests";
constexpr const char* kProfile = "Toolkit";

class KitTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Retrieves and dispatches through the application's loop step
    // (pre-translation included) until everything injected has arrived.
    static void Pump();
    // The whole store under HKEY_CURRENT_USER\SOFTWARE\<key>, as text.
    static std::string RegistryDump();

    win::testing::HeadlessDesktop* desk = nullptr;
};

} // namespace kittest
