// The workspace's pass over the band order of a frame's rebars.
#pragma once

#include "mfc/Mfc.h"

// Each rebar child of the frame stores its bands under the section; the
// first key that cannot be made ends the pass. Answers the rebars stored.
int KitSaveRebarState(CWnd* pFrame, const CString& section);
// Each rebar takes its stored band order and sizes back when the stored
// bands are as many as it has; answers the rebars read.
int KitLoadRebarState(CWnd* pFrame, const CString& section);
