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
// Back to the classic defaults (the tests' clean-up).
void ResetParameters();

} // namespace metrics
