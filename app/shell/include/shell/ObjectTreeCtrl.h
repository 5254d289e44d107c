// CObjectTreeCtrl: the Servers tab's tree of registered servers and their
// objects. Every node's item data is its ObjectNodeKind (server nodes:
// kServerBase + registry index). The workspace bar creates it with its root
// node and registers it with the application (COstrelApp::SetObjectTree).
#pragma once

#include "mfc/Mfc.h"
#include "shell/ObjectNodeKind.h"

class CObjectTreeCtrl : public CTreeCtrl {
public:
    CObjectTreeCtrl();
    ~CObjectTreeCtrl() override;

    // The item's kind, clamped (every server node answers kServer).
    int GetItemKind(HTREEITEM hItem) const { return hItem ? ClampNodeKind(long(GetItemData(hItem))) : kNone; }

protected:
    DECLARE_MESSAGE_MAP()
};
