// The common controls the grid talks to: the month calendar of the
// date-time cell and the tool tips of the cell area.
#pragma once

#include "mfc/Mfc.h"
#include "win/CommonControls.h"
#include "win/MonthCal.h"
