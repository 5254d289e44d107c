// CKitBarDockContext: the dock context of the toolkit's sizing bars. A
// floating sizing bar is resized from any edge or corner of its frame: the
// corner across from the one dragged stays, the bar is asked for its size at
// the width or height the pointer asks for, and a frame that would leave the
// desktop keeps the last size it had. The outline follows the pointer until
// the button goes up; Esc, the right button or a lost capture cancel, and
// the bar keeps the size it had before the drag.
#pragma once

#include "mfc/Mfc.h"

class CKitBarDockContext : public CDockContext {
public:
    explicit CKitBarDockContext(CControlBar* pBar);

    void StartResize(int nHitTest, CPoint pt) override;
    // How the last resize ended: TRUE placed, FALSE cancelled.
    BOOL LastResizePlaced() const { return m_bLastPlaced; }

protected:
    // One step of the resize to the pointer at pt (screen).
    void ResizeStep(CPoint pt) override;

private:
    BOOL m_bLastPlaced = FALSE;
};
