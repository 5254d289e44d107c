#include "kit/MenuSound.h"

#include "win/Sound.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

constexpr auto kPoll = std::chrono::milliseconds(5);

// The one request word: written by the UI thread, taken by the worker.
std::atomic<int> g_nRequest{CKitMenuSound::NoThread};
std::atomic<int> g_nPlayed{0};
std::mutex g_startLock;
std::condition_variable g_ended;
bool g_bRunning = false;
std::function<void(int)> g_player;

void PlayOne(int nRequest)
{
    if (g_player) {
        g_player(nRequest);
        return;
    }
    ::PlaySound(nRequest == CKitMenuSound::Command ? "MenuCommand" : "MenuPopup", nullptr,
                SND_ALIAS | SND_NODEFAULT | SND_NOWAIT);
}

void Worker()
{
    for (;;) {
        const int nRequest = g_nRequest.load();
        if (nRequest == CKitMenuSound::Stop)
            break;
        if (nRequest == CKitMenuSound::Command || nRequest == CKitMenuSound::Popup) {
            // The request is taken before it plays, so that one coming while
            // the sound plays waits for the next round (a newer one replaces
            // it until then).
            int expected = nRequest;
            if (!g_nRequest.compare_exchange_strong(expected, CKitMenuSound::Idle))
                continue;
            PlayOne(nRequest);
            ++g_nPlayed;
        }
        std::this_thread::sleep_for(kPoll);
    }
    if (!g_player)
        ::PlaySound(nullptr, nullptr, SND_PURGE);
    std::lock_guard<std::mutex> lock(g_startLock);
    g_bRunning = false;
    g_ended.notify_all();
}

} // namespace

BOOL CKitMenuSound::s_bEnabled = TRUE;

void CKitMenuSound::PlayMenuSound(int nRequest)
{
    if (!s_bEnabled)
        return;
    if (g_nRequest.load() != NoThread) {
        g_nRequest.store(nRequest);
        return;
    }
    if (nRequest == Stop)
        return;  // no worker to stop
    std::lock_guard<std::mutex> lock(g_startLock);
    if (g_nRequest.load() != NoThread) {
        g_nRequest.store(nRequest);
        return;
    }
    try {
        // A program that ends without the toolkit's clean-up still stops
        // the worker before the statics it uses go.
        static const bool s_bAtExit = [] {
            std::atexit([] {
                if (g_nRequest.load() != CKitMenuSound::NoThread) {
                    g_nRequest.store(CKitMenuSound::Stop);
                    CKitMenuSound::WaitForWorker(500);
                }
            });
            return true;
        }();
        (void)s_bAtExit;
        g_nRequest.store(nRequest);
        g_bRunning = true;
        std::thread(Worker).detach();
    } catch (...) {
        g_bRunning = false;
        g_nRequest.store(NoThread);
    }
}

int CKitMenuSound::GetPlayedCount() { return g_nPlayed.load(); }
int CKitMenuSound::GetRequest() { return g_nRequest.load(); }

BOOL CKitMenuSound::IsWorkerRunning()
{
    std::lock_guard<std::mutex> lock(g_startLock);
    return g_bRunning;
}

BOOL CKitMenuSound::WaitForWorker(DWORD ms)
{
    std::unique_lock<std::mutex> lock(g_startLock);
    return g_ended.wait_for(lock, std::chrono::milliseconds(ms), [] { return !g_bRunning; });
}

void CKitMenuSound::ResetForTests(std::function<void(int)> player)
{
    if (IsWorkerRunning()) {
        g_nRequest.store(Stop);
        WaitForWorker(2000);
    }
    g_player = std::move(player);
    g_nPlayed = 0;
    g_nRequest.store(NoThread);
}
