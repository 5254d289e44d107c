// The in-place frames: plain frames on this platform (see mfc/Frame.h).
#include "ThreadState.h"

IMPLEMENT_DYNCREATE(COleIPFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(COleDocIPFrameWnd, COleIPFrameWnd)
