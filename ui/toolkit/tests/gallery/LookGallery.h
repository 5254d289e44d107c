// The look gallery: every drawing operation of a look in a cell of its own,
// for the three looks one above the other, and a full frame of bars, menus
// and buttons (what the benchmark draws).
#pragma once

#include "kit/VisualManager.h"

#include <memory>

// One look's cells: kColumns across, as many rows as the operations need.
// Answers the height drawn.
int PaintLookCells(CDC* pDC, CKitVisualManager& look, CPoint origin);
// A main window's worth of chrome at size: a menu bar, two toolbars with
// buttons in every state, a docked sizing bar's gripper and caption, an
// open menu with its shadow, and a status bar.
void PaintFrameScene(CDC* pDC, CKitVisualManager& look, CSize size);

class CLookGallery : public CWnd {
public:
    CLookGallery();
    ~CLookGallery() override;
    BOOL CreateGallery(int x, int y);
    static CSize GallerySize();

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    std::unique_ptr<CKitVisualManager> m_looks[3];
};
