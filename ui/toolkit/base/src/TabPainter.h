// How the looks draw the tab window's band and tabs. The look classes'
// FillTabArea and PaintTab forward here: the classic drawing, and the
// Office XP drawing of the three-dimensional styles.
#pragma once

#include "mfc/Mfc.h"

class CKitTabWnd;

namespace kittabs {

// Through the current look (the tab window's drawing calls these).
void FillTabArea(CDC* pDC, CKitTabWnd* pTabWnd, CRect rect);
void PaintTab(CDC* pDC, CRect rect, int iTab, BOOL bIsActive, CKitTabWnd* pTabWnd);

void FillTabAreaClassic(CDC* pDC, CKitTabWnd* pTabWnd, CRect rect);
void PaintTabClassic(CDC* pDC, CRect rect, int iTab, BOOL bIsActive, CKitTabWnd* pTabWnd);
// Flat tab windows are drawn the classic way in every look.
void FillTabAreaXP(CDC* pDC, CKitTabWnd* pTabWnd, CRect rect, COLORREF colorFaceLight);
void PaintTabXP(CDC* pDC, CRect rect, int iTab, BOOL bIsActive, CKitTabWnd* pTabWnd, COLORREF colorDarkFace);

} // namespace kittabs
