// The toolkit's looks drawing a whole 1280 x 1024 main window of chrome (a
// menu bar, two toolbars of 40 buttons in every state, a docked bar with its
// caption and list, an open menu with its shadow, a status bar), in each of
// the three looks; then a strip of 500 images drawn in batches, counting the
// heap allocations the draws make.
//
//   toolkit-bench [frames]
#include "LookGallery.h"

#include "kit/ImageStrip.h"
#include "kit/SharedResources.h"
#include "kit/VisualManagerXP.h"
#include "kit/WinXPVisualManager.h"
#include "mfc/Mfc.h"
#include "win/Testing.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;
constexpr int kImages = 500;

double Milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

class CBenchApp : public CWinApp {
public:
    CBenchApp() : CWinApp("Toolkit bench") {}
};
CBenchApp theApp;

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    win::testing::HeadlessDesktop desk(kWidth, kHeight);
    kitShared.UpdateSysColors();
    kitShared.UpdateFonts();

    HDC screen = GetDC(nullptr);
    CDC dc;
    dc.Attach(CreateCompatibleDC(screen));
    HBITMAP hFrame = CreateCompatibleBitmap(screen, kWidth, kHeight);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldFrame = SelectObject(dc.GetSafeHdc(), hFrame);

    std::unique_ptr<CKitVisualManager> looks[3] = {std::make_unique<CKitVisualManager>(TRUE),
                                                   std::make_unique<CKitVisualManagerXP>(TRUE),
                                                   std::make_unique<CKitWinXPVisualManager>(TRUE)};
    const char* names[3] = {"classic", "office-xp", "visual-styles"};
    std::printf("frame %dx%d, %d frames per look\n", kWidth, kHeight, frames);
    for (int i = 0; i < 3; ++i) {
        PaintFrameScene(&dc, *looks[i], CSize(kWidth, kHeight));   // warm the caches
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < frames; ++f)
            PaintFrameScene(&dc, *looks[i], CSize(kWidth, kHeight));
        const double ms = Milliseconds(std::chrono::steady_clock::now() - start) / frames;
        std::printf("%-14s %8.3f ms per frame (budget 16.7 ms)\n", names[i], ms);
    }

    // 500 images of 16 x 15 in one strip, each drawn once per pass.
    CKitImageStrip strip;
    strip.SetImageSize(CSize(16, 15));
    {
        HDC s = GetDC(nullptr);
        HBITMAP hImages = CreateCompatibleBitmap(s, 16 * kImages, 15);
        HDC m = CreateCompatibleDC(s);
        HGDIOBJ old = SelectObject(m, hImages);
        for (int i = 0; i < kImages; ++i) {
            HBRUSH b = CreateSolidBrush(RGB(i % 256, (i * 7) % 256, (i * 13) % 256));
            RECT r = {i * 16, 0, i * 16 + 16, 15};
            FillRect(m, &r, b);
            DeleteObject(b);
        }
        SelectObject(m, old);
        DeleteDC(m);
        ReleaseDC(nullptr, s);
        strip.AddImage(hImages);
        DeleteObject(hImages);
    }
    auto pass = [&](BOOL bHighlight, BOOL bDisabled) {
        CKitImageDrawBatch batch;
        strip.PrepareDraw(batch);
        for (int i = 0; i < kImages; ++i)
            strip.Draw(&dc, (i % 70) * 18, (i / 70) * 17, i, bHighlight, bDisabled);
        strip.EndDraw(batch);
    };
    pass(FALSE, FALSE);
    pass(TRUE, FALSE);
    pass(FALSE, TRUE);
    for (BOOL bDisabled : {FALSE, TRUE}) {
        const long before = g_allocations.load();
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < frames; ++f)
            pass(f % 2, bDisabled);
        const double ms = Milliseconds(std::chrono::steady_clock::now() - start) / frames;
        const long allocations = g_allocations.load() - before;
        std::printf("image strip    %8.3f ms per pass of %d %s images, %.2f heap allocations per draw\n", ms,
                    kImages, bDisabled ? "disabled" : "normal", double(allocations) / (double(frames) * kImages));
    }
    // What one plain bit-block transfer of the window system costs, for scale.
    {
        HDC src = CreateCompatibleDC(dc.GetSafeHdc());
        HBITMAP bm = CreateCompatibleBitmap(dc.GetSafeHdc(), 16, 15);
        HGDIOBJ old = SelectObject(src, bm);
        const long before = g_allocations.load();
        for (int i = 0; i < 1000; ++i)
            BitBlt(dc.GetSafeHdc(), i % 1000, 0, 16, 15, src, 0, 0, SRCCOPY);
        std::printf("one BitBlt     %.2f heap allocations\n", double(g_allocations.load() - before) / 1000);
        SelectObject(src, old);
        DeleteObject(bm);
        DeleteDC(src);
    }

    SelectObject(dc.GetSafeHdc(), oldFrame);
    DeleteObject(hFrame);
    DeleteDC(dc.Detach());
    KitCleanUpToolkit();
    return 0;
}
