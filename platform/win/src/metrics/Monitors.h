// The monitors: from the display, or as a test set them.
#pragma once

#include "base/Types.h"
#include "display/Display.h"

#include <vector>

namespace metrics {

std::vector<display::Monitor> Monitors();
// Replaces the monitors (an empty list: the display's own again).
void SetMonitors(const std::vector<display::Monitor>& monitors);

RECT PrimaryMonitorRect();
RECT PrimaryWorkArea();
RECT VirtualScreenRect();
int PrimaryBitsPerPixel();
// The work area of the monitor nearest to a rectangle (screen coordinates).
RECT WorkAreaFor(const RECT& rect);
// SPI_SETWORKAREA: the primary monitor's work area until reset (null).
void SetPrimaryWorkArea(const RECT* work);

} // namespace metrics
