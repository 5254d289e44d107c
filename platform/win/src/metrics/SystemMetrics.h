// The values behind GetSystemMetrics and SystemParametersInfo that tests
// and SystemParametersInfo can change.
#pragma once

#include "base/Types.h"

namespace metrics {

// A fixed answer for GetSystemMetrics(index) until cleared.
void SetMetric(int index, int value);
void ClearMetrics();
// Counts changes of the non-client metrics (fonts and sizes), so that
// cached fonts know when to be made again.
unsigned NonClientGeneration();
// A size of the classic look (at 96 dpi) at the screen's resolution.
int Scaled(int size96);
// Back to the classic defaults (the tests' clean-up).
void ResetParameters();

} // namespace metrics
