// The toolkit tests' base: a headless desktop per test and one application
// object whose registry key and profile the toolkit's paths are built from.
#pragma once

#include "kit/ImageStrip.h"
#include "mfc/Mfc.h"
#include "win/Testing.h"

#include <gtest/gtest.h>

#include <string>

namespace kittest {

// The profile path every test uses: the application's key and profile.
constexpr const char* kRegistryKey = "Ostrel Toolkit Tests";
constexpr const char* kProfile = "Toolkit";

// A memory DC over a 32-bit bitmap, filled with one colour.
class Canvas {
public:
    Canvas(int cx, int cy, COLORREF fill)
    {
        HDC screen = GetDC(nullptr);
        m_dc.Attach(CreateCompatibleDC(screen));
        m_bitmap = CreateCompatibleBitmap(screen, cx, cy);
        ReleaseDC(nullptr, screen);
        m_old = SelectObject(m_dc.GetSafeHdc(), m_bitmap);
        CBrush brush(fill);
        m_dc.FillRect(CRect(0, 0, cx, cy), &brush);
    }
    ~Canvas()
    {
        SelectObject(m_dc.GetSafeHdc(), m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc.Detach());
    }
    CDC& dc() { return m_dc; }
    COLORREF at(int x, int y) { return m_dc.GetPixel(x, y); }

private:
    CDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

// Adds an image of `size` to `strip`: the light grey the strips treat as
// transparent, `inner` filled with `colour`.
inline void AddSwatch(CKitImageStrip& strip, CSize size, const CRect& inner, COLORREF colour)
{
    HDC hScreen = ::GetDC(nullptr);
    HBITMAP h = ::CreateCompatibleBitmap(hScreen, size.cx, size.cy);
    ::ReleaseDC(nullptr, hScreen);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), h);
    dc.FillSolidRect(0, 0, size.cx, size.cy, RGB(192, 192, 192));
    dc.FillSolidRect(inner.left, inner.top, inner.Width(), inner.Height(), colour);
    ::SelectObject(dc.GetSafeHdc(), old);
    strip.AddImage(h);
    ::DeleteObject(h);
}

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
