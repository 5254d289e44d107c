// The program, bin/ostrel, on an X server of its own for an on-screen run,
// set up as a returning user has it:
//   - an installation folder holding a copy of the shipped catalog and a
//     link to the editor control;
//   - a registry text naming that folder under "Info"/"Path", with the
//     start-up tips switched off and the database-access engine registered;
//   - a private 1280 x 900 Xvfb, and the program's data and settings
//     folders in a temporary folder;
//   - the sample database made by ostrel-make-sample;
//   - the program started and its "Default Servers" window shown.
// Start() does all of it; the test then drives server() with xdotool and
// checks what it wants. Everything goes with the object, the program too.
//
// Only the modules whose build names the program and its tools
// (OSTREL_PROGRAM, OSTREL_MAKE_SAMPLE, OSTREL_SCREENSHOT) have it.
#pragma once

#include "testsupport/TestSupport.h"
#include "win/ScreenRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The on-screen runs need Xvfb and xdotool; under scripts/test and CI a
// machine without them fails the test rather than skipping it.
#define OSTREL_REQUIRE_SCREEN()                                                        \
    do {                                                                               \
        if (!win::testing::XvfbServer::available()) {                                  \
            if (testsupport::serversRequired())                                        \
                FAIL() << "Xvfb and xdotool are needed for the on-screen run";         \
            GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";       \
        }                                                                              \
    } while (false)

namespace testsupport {

class ProgramRun {
public:
    // The folders and the registry text; nothing runs yet.
    ProgramRun();
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // The X server, the sample and the program, up to the main window
    // shown and settled. Fails the test (fatally) at the step that goes
    // wrong; call it under ASSERT_NO_FATAL_FAILURE.
    void Start();

    const TempDir& dir() const { return m_dir; }
    const win::testing::XvfbServer& server() const { return *m_server; }
    win::testing::ChildProcess& program() { return *m_program; }
    // The folder ostrel-make-sample fills with the sample's table files.
    std::string samplePath() const { return m_data + "/ostrel/sample"; }

    // Whether a visible window has the name.
    bool WindowShown(const std::string& name) const;

    // The screen into <name>.png in the temporary folder, kept in the
    // folder named by OSTREL_SCREEN_SHOTS as well when it is set; returns
    // the file's path.
    std::string ScreenShot(const std::string& name) const;

private:
    std::vector<std::string> Environment() const;

    TempDir m_dir;
    std::string m_install, m_data, m_registry;
    std::unique_ptr<win::testing::XvfbServer> m_server;
    std::unique_ptr<win::testing::ChildProcess> m_program;
};

} // namespace testsupport
