#include "kit/KeyboardManager.h"

#include "kit/AccelKeyText.h"
#include "kit/BarServices.h"
#include "kit/Registry.h"
#include "mfc/Mfc.h"
#include "win/Input.h"
#include "win/Resources.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace {

constexpr LPCTSTR kComponent = "KitKeyboardManager";
constexpr LPCTSTR kKeyFormat = "%sKitKeyboard-%d";
constexpr LPCTSTR kValueName = "Accelerators";
constexpr UINT kFrameTableId = 0;

CKitKeyboardManager* g_pManager = nullptr;

// A copy of one accelerator table, refreshed only when asked for another.
struct CachedTable {
    HACCEL hSource = nullptr;
    std::vector<ACCEL> entries;

    const std::vector<ACCEL>& From(HACCEL hTable)
    {
        if (hTable != hSource) {
            entries.assign(size_t(CopyAcceleratorTable(hTable, nullptr, 0)), ACCEL{});
            if (!entries.empty())
                CopyAcceleratorTable(hTable, entries.data(), int(entries.size()));
            hSource = hTable;
        }
        return entries;
    }
    void Free()
    {
        hSource = nullptr;
        entries.clear();
        entries.shrink_to_fit();
    }
};

CachedTable g_defaultTable;  // the frame's default table
CachedTable g_currentTable;  // its current table

CString TableKey(LPCTSTR pszPath, UINT nId)
{
    CString key;
    key.Format(kKeyFormat, pszPath, int(nId));
    return key;
}

CFrameWnd* FrameOrMain(CFrameWnd* pFrame)
{
    if (pFrame)
        return pFrame;
    CWnd* pMain = AfxGetMainWnd();
    return pMain && pMain->IsFrameWnd() ? static_cast<CFrameWnd*>(pMain) : nullptr;
}

// The multi-document templates that have an accelerator table.
template <class F> void ForEachTemplateWithTable(F f)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos;) {
        CDocTemplate* pTemplate = pApp->GetNextDocTemplate(pos);
        auto* pMulti = dynamic_cast<CMultiDocTemplate*>(pTemplate);
        if (pMulti && pMulti->m_hAccelTable)
            f(pMulti);
    }
}

} // namespace

BOOL CKitKeyboardManager::s_bTranslateLetters = FALSE;

CKitKeyboardManager::CKitKeyboardManager() { g_pManager = this; }

CKitKeyboardManager::~CKitKeyboardManager()
{
    if (g_pManager == this)
        g_pManager = nullptr;
}

CKitKeyboardManager* KitGetKeyboardManager() { return g_pManager; }

BOOL CKitKeyboardManager::InstallTable(CMultiDocTemplate* pTemplate, CFrameWnd* pFrame, HACCEL hNew)
{
    if (!hNew)
        return FALSE;
    if (pTemplate) {
        const HACCEL hOld = pTemplate->m_hAccelTable;
        pTemplate->m_hAccelTable = hNew;
        // Frames showing the template's documents that still use the old table.
        for (POSITION posDoc = pTemplate->GetFirstDocPosition(); posDoc;) {
            CDocument* pDoc = pTemplate->GetNextDoc(posDoc);
            for (POSITION posView = pDoc->GetFirstViewPosition(); posView;) {
                CView* pView = pDoc->GetNextView(posView);
                CFrameWnd* pViewFrame = pView ? pView->GetParentFrame() : nullptr;
                if (pViewFrame && pViewFrame->m_hAccelTable == hOld)
                    pViewFrame->m_hAccelTable = hNew;
            }
        }
        if (hOld && hOld != hNew)
            DestroyAcceleratorTable(hOld);
        return TRUE;
    }
    if (!pFrame)
        return FALSE;
    const HACCEL hOld = pFrame->m_hAccelTable;
    pFrame->m_hAccelTable = hNew;
    if (hOld && hOld != hNew)
        DestroyAcceleratorTable(hOld);
    return TRUE;
}

BOOL CKitKeyboardManager::SaveAcceleratorTable(LPCTSTR pszPath, UINT nId, HACCEL hTable)
{
    CKitRegistryHolder holder;
    CKitRegistry& reg = holder.Create(FALSE, FALSE);
    if (!reg.CreateKey(TableKey(pszPath, nId)))
        return FALSE;
    const int nCount = CopyAcceleratorTable(hTable, nullptr, 0);
    std::vector<ACCEL> entries(size_t(nCount > 0 ? nCount : 0));
    if (nCount > 0)
        CopyAcceleratorTable(hTable, entries.data(), nCount);
    static_assert(sizeof(ACCEL) == 6, "an accelerator entry is stored as 6 bytes");
    return reg.Write(kValueName, reinterpret_cast<LPBYTE>(entries.data()), UINT(entries.size() * sizeof(ACCEL)));
}

BOOL CKitKeyboardManager::LoadAcceleratorTable(LPCTSTR pszPath, UINT nId, HACCEL& hTable)
{
    CKitRegistryHolder holder;
    CKitRegistry& reg = holder.Create(FALSE, TRUE);
    if (!reg.Open(TableKey(pszPath, nId)))
        return FALSE;
    BYTE* pData = nullptr;
    UINT nSize = 0;
    if (!reg.Read(kValueName, &pData, &nSize))
        return FALSE;
    // A value that is not a whole number of entries is damaged.
    if (nSize % sizeof(ACCEL) != 0 || nSize == 0) {
        delete[] pData;
        return FALSE;
    }
    std::vector<ACCEL> entries(nSize / sizeof(ACCEL));
    std::memcpy(entries.data(), pData, nSize);
    delete[] pData;
    for (ACCEL& entry : entries)
        if (KitListHasCommand(KitNonAssignableCommands(), entry.cmd))
            entry.cmd = 0;
    hTable = CreateAcceleratorTable(entries.data(), int(entries.size()));
    return hTable != nullptr;
}

BOOL CKitKeyboardManager::LoadState(LPCTSTR pszProfile, CFrameWnd* pFrame)
{
    const CString path = KitBuildRegPath(kComponent, pszProfile);
    ForEachTemplateWithTable([&](CMultiDocTemplate* pTemplate) {
        HACCEL hTable = nullptr;
        if (LoadAcceleratorTable(path, pTemplate->m_nIDResource, hTable))
            InstallTable(pTemplate, nullptr, hTable);
    });
    pFrame = FrameOrMain(pFrame);
    if (pFrame && pFrame->m_hAccelTable) {
        HACCEL hTable = nullptr;
        if (LoadAcceleratorTable(path, kFrameTableId, hTable))
            InstallTable(nullptr, pFrame, hTable);
    }
    return TRUE;
}

BOOL CKitKeyboardManager::SaveState(LPCTSTR pszProfile, CFrameWnd* pFrame)
{
    const CString path = KitBuildRegPath(kComponent, pszProfile);
    RegistrySaveBatch batch;
    ForEachTemplateWithTable([&](CMultiDocTemplate* pTemplate) {
        SaveAcceleratorTable(path, pTemplate->m_nIDResource, pTemplate->m_hAccelTable);
    });
    pFrame = FrameOrMain(pFrame);
    if (pFrame && pFrame->m_hAccelTable)
        SaveAcceleratorTable(path, kFrameTableId, pFrame->m_hAccelTable);
    return TRUE;
}

BOOL CKitKeyboardManager::UpdateAccelTable(CMultiDocTemplate* pTemplate, LPACCEL pEntries, int nCount,
                                           CFrameWnd* pFrame)
{
    HACCEL hNew = CreateAcceleratorTable(pEntries, nCount);
    if (!hNew)
        return FALSE;
    if (!InstallTable(pTemplate, pTemplate ? nullptr : FrameOrMain(pFrame), hNew)) {
        DestroyAcceleratorTable(hNew);
        return FALSE;
    }
    return TRUE;
}

void CKitKeyboardManager::ResetAll()
{
    ForEachTemplateWithTable([](CMultiDocTemplate* pTemplate) {
        HACCEL hTable = LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(pTemplate->m_nIDResource));
        InstallTable(pTemplate, nullptr, hTable);
    });
    CFrameWnd* pFrame = FrameOrMain(nullptr);
    // A frame keeps the id of the resources it was loaded from as its help id.
    if (pFrame && pFrame->m_hAccelTable && pFrame->m_nIDHelp) {
        HACCEL hTable = LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(pFrame->m_nIDHelp));
        InstallTable(nullptr, pFrame, hTable);
    }
}

BOOL CKitKeyboardManager::FindDefaultAccelerator(UINT nCmd, CString& strText, CFrameWnd* pFrame, BOOL bIsDefault)
{
    strText.Empty();
    pFrame = FrameOrMain(pFrame);
    const HACCEL hTable = pFrame ? pFrame->GetDefaultAccelerator() : nullptr;
    if (!hTable)
        return FALSE;
    const std::vector<ACCEL>& entries = (bIsDefault ? g_defaultTable : g_currentTable).From(hTable);
    for (const ACCEL& entry : entries) {
        if (entry.cmd == nCmd) {
            ACCEL copy = entry;
            CAccelKeyText(&copy).Format(strText);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CKitKeyboardManager::IsKeyAssigned(WORD wKey, BYTE fVirt, CFrameWnd* pFrame, BOOL bIsDefault)
{
    pFrame = FrameOrMain(pFrame);
    const HACCEL hTable = pFrame ? pFrame->GetDefaultAccelerator() : nullptr;
    if (!hTable)
        return FALSE;
    for (const ACCEL& entry : (bIsDefault ? g_defaultTable : g_currentTable).From(hTable))
        if (entry.key == wKey && entry.fVirt == fVirt)
            return TRUE;
    return FALSE;
}

UINT CKitKeyboardManager::TranslateCharToUpper(UINT nChar)
{
    const bool bAlt = GetKeyState(VK_MENU) < 0;
    const bool bNumpad = nChar >= VK_NUMPAD0 && nChar <= VK_NUMPAD9;
    const bool bLetter = nChar >= 'A' && nChar <= 'Z';
    if ((bNumpad && !bAlt) || (bLetter && s_bTranslateLetters)) {
        BYTE keys[256];
        GetKeyboardState(keys);
        WORD chars[2] = {0, 0};
        const UINT nScan = MapVirtualKeyEx(nChar, 0, GetKeyboardLayout(0));
        if (ToAscii(nChar, nScan, keys, chars, 0) == 1)
            return UINT(std::toupper(chars[0] & 0xFF));
    }
    return bAlt ? nChar : UINT(std::toupper(int(nChar)));
}

void CKitKeyboardManager::FreeCachedTables()
{
    g_defaultTable.Free();
    g_currentTable.Free();
}
