// CDockState and CControlBarInfo: where a frame's bars are, in the
// application's profile or in an archive.
//
// Profile layout, under the name given (a section prefix):
//   "<name>-Summary": "Bars" (the number of records), "ScreenCX", "ScreenCY"
//   "<name>-Bar<n>":  "BarID", "Visible", "Horz", "Floating", "XPos", "YPos",
//                     "MRUWidth", "Docking", "MRUDockID", "MRUDockLeftPos",
//                     "MRUDockTopPos", "MRUDockRightPos", "MRUDockBottomPos",
//                     "MRUFloatStyle", "MRUFloatXPos", "MRUFloatYPos", and for
//                     a dock bar "Bars" and "Bar#<i>" (its slots).
// A value equal to its default is not written. Archive layout: the version
// (DWORD 2), the screen's width and height (int), the number of records
// (WORD), then per record the same values in that order (DWORDs and ints,
// the dock bar's slots as a WORD count and DWORDs).
#include "ThreadState.h"

#include "mfc/Docking.h"

#include <algorithm>

IMPLEMENT_SERIAL(CDockState, CObject, 1)

namespace {

const char kSummarySection[] = "%s-Summary";
const char kBarSection[] = "%s-Bar%d";
const char kBars[] = "Bars";
const char kScreenCX[] = "ScreenCX";
const char kScreenCY[] = "ScreenCY";
const char kBarID[] = "BarID";
const char kVisible[] = "Visible";
const char kHorz[] = "Horz";
const char kFloating[] = "Floating";
const char kXPos[] = "XPos";
const char kYPos[] = "YPos";
const char kMRUWidth[] = "MRUWidth";
const char kDocking[] = "Docking";
const char kMRUDockID[] = "MRUDockID";
const char kMRUDockLeftPos[] = "MRUDockLeftPos";
const char kMRUDockTopPos[] = "MRUDockTopPos";
const char kMRUDockRightPos[] = "MRUDockRightPos";
const char kMRUDockBottomPos[] = "MRUDockBottomPos";
const char kMRUFloatStyle[] = "MRUFloatStyle";
const char kMRUFloatXPos[] = "MRUFloatXPos";
const char kMRUFloatYPos[] = "MRUFloatYPos";
const char kBarSlot[] = "Bar#%d";

// More slots or records than any frame has are a damaged record.
constexpr int kMaxCount = 4096;

CWinApp* App()
{
    return AfxGetApp();
}

int ReadInt(LPCTSTR section, LPCTSTR entry, int nDefault)
{
    return int(App()->GetProfileInt(section, entry, nDefault));
}

// Writes the value, or removes it when it is the default.
void WriteInt(LPCTSTR section, LPCTSTR entry, int value, int nDefault)
{
    if (value == nDefault)
        App()->WriteProfileString(section, entry, nullptr);
    else
        App()->WriteProfileInt(section, entry, value);
}

CSize ScreenSize()
{
    return CSize(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
}

bool IsDockBarID(UINT nID)
{
    return nID >= AFX_IDW_DOCKBAR_TOP && nID <= AFX_IDW_DOCKBAR_FLOAT;
}

} // namespace

// -- one bar's record --------------------------------------------------------------------------
CControlBarInfo::CControlBarInfo() : m_pointPos(-1, -1), m_ptMRUFloatPos(0, 0) {}

BOOL CControlBarInfo::SaveState(LPCTSTR lpszProfileName, int nIndex)
{
    if (!App())
        return FALSE;
    CString section;
    section.Format(kBarSection, lpszProfileName, nIndex);
    // A clean section: nothing of an earlier record stays behind.
    App()->WriteProfileString(section, nullptr, nullptr);
    App()->WriteProfileInt(section, kBarID, int(m_nBarID));
    WriteInt(section, kVisible, m_bVisible ? 1 : 0, 1);
    WriteInt(section, kHorz, m_bHorz ? 1 : 0, 1);
    WriteInt(section, kFloating, m_bFloating ? 1 : 0, 0);
    WriteInt(section, kXPos, m_pointPos.x, -1);
    WriteInt(section, kYPos, m_pointPos.y, -1);
    WriteInt(section, kMRUWidth, int(m_nMRUWidth), 32767);
    if (m_bDocking) {
        App()->WriteProfileInt(section, kDocking, 1);
        App()->WriteProfileInt(section, kMRUDockID, int(m_uMRUDockID));
        App()->WriteProfileInt(section, kMRUDockLeftPos, m_rectMRUDockPos.left);
        App()->WriteProfileInt(section, kMRUDockTopPos, m_rectMRUDockPos.top);
        App()->WriteProfileInt(section, kMRUDockRightPos, m_rectMRUDockPos.right);
        App()->WriteProfileInt(section, kMRUDockBottomPos, m_rectMRUDockPos.bottom);
        App()->WriteProfileInt(section, kMRUFloatStyle, int(m_dwMRUFloatStyle));
        App()->WriteProfileInt(section, kMRUFloatXPos, m_ptMRUFloatPos.x);
        App()->WriteProfileInt(section, kMRUFloatYPos, m_ptMRUFloatPos.y);
    }
    if (m_bDockBar) {
        const int n = int(m_arrBarID.GetSize());
        App()->WriteProfileInt(section, kBars, n);
        for (int i = 0; i < n; ++i) {
            CString entry;
            entry.Format(kBarSlot, i);
            App()->WriteProfileInt(section, entry, int(reinterpret_cast<UINT_PTR>(m_arrBarID[i])));
        }
    }
    return TRUE;
}

BOOL CControlBarInfo::LoadState(LPCTSTR lpszProfileName, int nIndex, CDockState* pDockState)
{
    if (!App())
        return FALSE;
    CString section;
    section.Format(kBarSection, lpszProfileName, nIndex);
    m_nBarID = UINT(ReadInt(section, kBarID, 0));
    if (m_nBarID == 0 || m_nBarID > 0xFFFF)
        return FALSE;
    m_bVisible = ReadInt(section, kVisible, 1) != 0;
    m_bHorz = ReadInt(section, kHorz, 1) != 0;
    m_bFloating = ReadInt(section, kFloating, 0) != 0;
    m_pointPos = CPoint(ReadInt(section, kXPos, -1), ReadInt(section, kYPos, -1));
    m_nMRUWidth = UINT(ReadInt(section, kMRUWidth, 32767));
    m_bDocking = ReadInt(section, kDocking, 0) != 0;
    if (m_bDocking) {
        m_uMRUDockID = UINT(ReadInt(section, kMRUDockID, 0));
        m_rectMRUDockPos = CRect(ReadInt(section, kMRUDockLeftPos, 0), ReadInt(section, kMRUDockTopPos, 0),
                                 ReadInt(section, kMRUDockRightPos, 0), ReadInt(section, kMRUDockBottomPos, 0));
        m_dwMRUFloatStyle = DWORD(ReadInt(section, kMRUFloatStyle, 0));
        m_ptMRUFloatPos = CPoint(ReadInt(section, kMRUFloatXPos, 0), ReadInt(section, kMRUFloatYPos, 0));
    }
    const int n = std::clamp(ReadInt(section, kBars, 0), 0, kMaxCount);
    m_bDockBar = n > 0 || IsDockBarID(m_nBarID);
    m_arrBarID.RemoveAll();
    for (int i = 0; i < n; ++i) {
        CString entry;
        entry.Format(kBarSlot, i);
        m_arrBarID.Add(reinterpret_cast<void*>(static_cast<UINT_PTR>(UINT(ReadInt(section, entry, 0)) & 0x1FFFF)));
    }
    if (pDockState) {
        if (m_bFloating)
            pDockState->ScalePoint(m_pointPos);
        if (m_bDocking)
            pDockState->ScalePoint(m_ptMRUFloatPos);
    }
    return TRUE;
}

void CControlBarInfo::Serialize(CArchive& ar, CDockState* pDockState)
{
    if (ar.IsStoring()) {
        ar << DWORD(m_nBarID) << DWORD(m_bVisible ? 1 : 0) << DWORD(m_bFloating ? 1 : 0) << DWORD(m_bHorz ? 1 : 0);
        ar << int(m_pointPos.x) << int(m_pointPos.y) << DWORD(m_nMRUWidth) << DWORD(m_bDocking ? 1 : 0);
        if (m_bDocking) {
            ar << DWORD(m_uMRUDockID) << int(m_rectMRUDockPos.left) << int(m_rectMRUDockPos.top)
               << int(m_rectMRUDockPos.right) << int(m_rectMRUDockPos.bottom);
            ar << DWORD(m_dwMRUFloatStyle) << int(m_ptMRUFloatPos.x) << int(m_ptMRUFloatPos.y);
        }
        ar << WORD(m_bDockBar ? m_arrBarID.GetSize() : 0);
        if (m_bDockBar)
            for (int i = 0; i < m_arrBarID.GetSize(); ++i)
                ar << DWORD(reinterpret_cast<UINT_PTR>(m_arrBarID[i]));
        return;
    }
    DWORD id, visible, floating, horz, mruWidth, docking;
    int x, y;
    ar >> id >> visible >> floating >> horz >> x >> y >> mruWidth >> docking;
    m_nBarID = UINT(id) & 0xFFFF;
    m_bVisible = visible != 0;
    m_bFloating = floating != 0;
    m_bHorz = horz != 0;
    m_pointPos = CPoint(x, y);
    m_nMRUWidth = UINT(mruWidth);
    m_bDocking = docking != 0;
    if (m_bDocking) {
        DWORD dockID, floatStyle;
        int l, t, r, b, fx, fy;
        ar >> dockID >> l >> t >> r >> b >> floatStyle >> fx >> fy;
        m_uMRUDockID = UINT(dockID);
        m_rectMRUDockPos = CRect(l, t, r, b);
        m_dwMRUFloatStyle = floatStyle;
        m_ptMRUFloatPos = CPoint(fx, fy);
    }
    WORD n = 0;
    ar >> n;
    m_bDockBar = n > 0 || IsDockBarID(m_nBarID);
    m_arrBarID.RemoveAll();
    for (WORD i = 0; i < n; ++i) {
        DWORD slot;
        ar >> slot;
        m_arrBarID.Add(reinterpret_cast<void*>(static_cast<UINT_PTR>(slot & 0x1FFFF)));
    }
    if (pDockState) {
        if (m_bFloating)
            pDockState->ScalePoint(m_pointPos);
        if (m_bDocking)
            pDockState->ScalePoint(m_ptMRUFloatPos);
    }
}

// -- the state -----------------------------------------------------------------------------------
CDockState::CDockState()
{
    ResetToScreen();
}

CDockState::~CDockState()
{
    Clear();
}

void CDockState::ResetToScreen()
{
    CSize screen = ScreenSize();
    m_rectDevice.SetRect(0, 0, screen.cx, screen.cy);
    m_rectClip.SetRect(0, 0, screen.cx - ::GetSystemMetrics(SM_CXICON), screen.cy - ::GetSystemMetrics(SM_CYICON));
    m_sizeSaved = screen;
    m_bScaling = FALSE;
}

void CDockState::Clear()
{
    for (int i = 0; i < m_arrBarInfo.GetSize(); ++i)
        delete static_cast<CControlBarInfo*>(m_arrBarInfo[i]);
    m_arrBarInfo.RemoveAll();
}

void CDockState::SetScreenSize(const CSize& size)
{
    m_sizeSaved = size;
    CSize screen = ScreenSize();
    m_bScaling = size.cx > 0 && size.cy > 0 && size != screen;
}

void CDockState::ScalePoint(CPoint& pt)
{
    if (m_bScaling) {
        CSize screen = ScreenSize();
        pt.x = ::MulDiv(pt.x, screen.cx, m_sizeSaved.cx);
        pt.y = ::MulDiv(pt.y, screen.cy, m_sizeSaved.cy);
    }
    // A floating frame keeps at least an icon's worth of itself on the screen.
    if (!m_rectClip.IsRectEmpty()) {
        pt.x = std::clamp(int(pt.x), int(m_rectClip.left), int(m_rectClip.right));
        pt.y = std::clamp(int(pt.y), int(m_rectClip.top), int(m_rectClip.bottom));
    }
}

void CDockState::ScaleRectPos(CRect& rect)
{
    CPoint pt = rect.TopLeft();
    ScalePoint(pt);
    rect.OffsetRect(pt - rect.TopLeft());
}

void CDockState::SaveState(LPCTSTR lpszProfileName)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    CString summary;
    summary.Format(kSummarySection, lpszProfileName);
    const int n = int(m_arrBarInfo.GetSize());
    // Records of a longer earlier state go.
    const int before = std::clamp(int(app->GetProfileInt(summary, kBars, 0)), 0, kMaxCount);
    for (int i = n; i < before; ++i) {
        CString section;
        section.Format(kBarSection, lpszProfileName, i);
        app->WriteProfileString(section, nullptr, nullptr);
    }
    app->WriteProfileInt(summary, kBars, n);
    app->WriteProfileInt(summary, kScreenCX, m_rectDevice.Width());
    app->WriteProfileInt(summary, kScreenCY, m_rectDevice.Height());
    for (int i = 0; i < n; ++i)
        static_cast<CControlBarInfo*>(m_arrBarInfo[i])->SaveState(lpszProfileName, i);
}

void CDockState::LoadState(LPCTSTR lpszProfileName)
{
    Clear();
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    CString summary;
    summary.Format(kSummarySection, lpszProfileName);
    CSize screen = ScreenSize();
    const int n = std::clamp(int(app->GetProfileInt(summary, kBars, 0)), 0, kMaxCount);
    SetScreenSize(CSize(int(app->GetProfileInt(summary, kScreenCX, screen.cx)),
                        int(app->GetProfileInt(summary, kScreenCY, screen.cy))));
    for (int i = 0; i < n; ++i) {
        auto* info = new CControlBarInfo;
        if (info->LoadState(lpszProfileName, i, this))
            m_arrBarInfo.Add(info);
        else
            delete info;
    }
    // The positions are the present screen's now.
    m_rectDevice.SetRect(0, 0, screen.cx, screen.cy);
    m_bScaling = FALSE;
}

void CDockState::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << DWORD(m_dwVersion) << int(m_rectDevice.Width()) << int(m_rectDevice.Height());
        ar << WORD(m_arrBarInfo.GetSize());
        for (int i = 0; i < m_arrBarInfo.GetSize(); ++i)
            static_cast<CControlBarInfo*>(m_arrBarInfo[i])->Serialize(ar, this);
        return;
    }
    Clear();
    DWORD version = 0;
    int cx = 0, cy = 0;
    ar >> version;
    if (version >= 2) {
        ar >> cx >> cy;
        SetScreenSize(CSize(cx, cy));
    }
    WORD n = 0;
    ar >> n;
    for (WORD i = 0; i < n; ++i) {
        auto* info = new CControlBarInfo;
        try {
            info->Serialize(ar, this);
        } catch (...) {
            delete info;
            throw;
        }
        if (info->m_nBarID != 0)
            m_arrBarInfo.Add(info);
        else
            delete info;
    }
    CSize screen = ScreenSize();
    m_rectDevice.SetRect(0, 0, screen.cx, screen.cy);
    m_bScaling = FALSE;
}
