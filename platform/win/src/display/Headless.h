// The headless backend: no native windows; the desktop exists only as the
// composition of the windows' surfaces.
#pragma once

#include "display/Display.h"

#include <vector>

namespace display {

class HeadlessBackend : public Backend {
public:
    HeadlessBackend(int width, int height);

    bool onScreen() const override { return false; }
    POINT initialCursorPos() const override { return POINT{0, 0}; }
    void setCursorShape(HCURSOR cursor) override { m_cursor = cursor; }
    std::vector<Monitor> monitors() const override { return m_monitors; }
    void beep() override { ++m_beeps; }
    void waitForEvents(int timeoutMs) override;

    void setMonitors(std::vector<Monitor> monitors) { m_monitors = std::move(monitors); }
    HCURSOR cursorShape() const { return m_cursor; }
    int beeps() const { return m_beeps; }

private:
    std::vector<Monitor> m_monitors;
    HCURSOR m_cursor = nullptr;
    int m_beeps = 0;
};

} // namespace display
