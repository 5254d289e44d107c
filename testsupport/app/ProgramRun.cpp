#if defined(OSTREL_PROGRAM) && defined(OSTREL_MAKE_SAMPLE) && defined(OSTREL_SCREENSHOT)

#include "ProgramRun.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace testsupport {

namespace fs = std::filesystem;
using win::testing::ChildProcess;
using win::testing::XvfbServer;

namespace {

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

} // namespace

ProgramRun::ProgramRun()
    : m_install(m_dir.file("install")), m_data(m_dir.file("data")), m_registry(m_dir.file("registry"))
{
    fs::create_directories(m_install + "/DATA");
    fs::create_directories(m_registry);
    fs::copy_file(OSTREL_SHIPPED_CATALOG, m_install + "/DATA/catalog.ddb");
    fs::create_symlink(OSTREL_CODEEDIT_LIBRARY, m_install + "/cedit21.so");
    // The program's registry: its installation folder and the
    // database-access engine's registration; the start-up tips are off.
    std::ofstream(m_registry + "/registry.txt")
        << "# Ostrel registry 1\n"
        << "[HKEY_CURRENT_USER\\Software\\Tarnwick Software\\Ostrel\\220\\Info]\n"
        << "\"Path\" = sz:\"" << m_install << "\"\n"
        << "[HKEY_CURRENT_USER\\Software\\Tarnwick Software\\Ostrel\\220\\EN\\Options]\n"
        << "\"StartUp\" = dword:1\n"
        << "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Jet\\4.0\\Engines]\n"
        << "\"Version\" = sz:\"3.6\"\n";
}

// The program goes before the X server it draws on.
ProgramRun::~ProgramRun()
{
    m_program.reset();
    m_server.reset();
}

std::vector<std::string> ProgramRun::Environment() const
{
    return m_server->programEnvironment({"OSTREL_REGISTRY_DIR=" + m_registry, "XDG_DATA_HOME=" + m_data,
                                         "OSTREL_CONFIG_DIR=" + m_dir.file("config"),
                                         "ASAN_OPTIONS=detect_leaks=0"});
}

void ProgramRun::Start()
{
    m_server = std::make_unique<XvfbServer>("1280x900x24");
    ASSERT_TRUE(m_server->running());
    {
        ChildProcess sample({OSTREL_MAKE_SAMPLE, samplePath(), m_data + "/ostrel/catalog.ddb",
                             OSTREL_SHIPPED_CATALOG, "manual"},
                            Environment());
        ASSERT_EQ(sample.wait(30000), 0);
    }
    m_program = std::make_unique<ChildProcess>(std::vector<std::string>{OSTREL_PROGRAM}, Environment());
    ASSERT_TRUE(m_program->started());
    bool shown = false;
    for (int i = 0; i < 150 && !shown; ++i) {
        shown = WindowShown("Default Servers");
        if (!shown)
            Sleep(200);
    }
    ASSERT_TRUE(shown) << "the main window did not show";
    Sleep(2000);
}

bool ProgramRun::WindowShown(const std::string& name) const
{
    std::string out;
    return m_server->client({"xdotool", "search", "--onlyvisible", "--name", name}, &out) && !out.empty();
}

std::string ProgramRun::ScreenShot(const std::string& name) const
{
    const std::string path = m_dir.file(name + ".png");
    ChildProcess take({OSTREL_SCREENSHOT, path}, m_server->programEnvironment());
    EXPECT_EQ(take.wait(20000), 0);
    if (const char* keep = std::getenv("OSTREL_SCREEN_SHOTS"))
        fs::copy_file(path, std::string(keep) + "/" + name + ".png", fs::copy_options::overwrite_existing);
    return path;
}

} // namespace testsupport

#endif
