// The band order of the frame's rebars, kept with the workspace: under
// "<section>KitRebar-<control id>", "RBI" holds one 80-byte record per band
// (the band's style, sizes, id, ideal size, lParam and header size in the
// 32-bit band-record layout, with no child handle) and "IDs" the control
// ids of the bands' child windows, 4 bytes each, in band order.
#include "RebarState.h"

#include "kit/Registry.h"

#include <cstring>
#include <vector>

namespace {

constexpr UINT kRecordSize = 80;
constexpr UINT kFieldsMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_ID | RBBIM_IDEALSIZE |
                             RBBIM_LPARAM | RBBIM_HEADERSIZE;

// The stored record's fields, in order; the pointer fields are stored as 0.
void PutRecord(const REBARBANDINFO& info, BYTE* out)
{
    const UINT fields[20] = {kRecordSize,     info.fMask,      info.fStyle,     info.clrFore,    info.clrBack,
                             0,               info.cch,        UINT(info.iImage), 0,             info.cxMinChild,
                             info.cyMinChild, info.cx,         0,               info.wID,        info.cyChild,
                             info.cyMaxChild, info.cyIntegral, info.cxIdeal,    UINT(info.lParam), info.cxHeader};
    std::memcpy(out, fields, kRecordSize);
}

REBARBANDINFO GetRecord(const BYTE* in)
{
    UINT fields[20];
    std::memcpy(fields, in, kRecordSize);
    REBARBANDINFO info{};
    info.cbSize = sizeof info;
    info.fMask = fields[1] & ~RBBIM_CHILD;
    info.fStyle = fields[2];
    info.clrFore = fields[3];
    info.clrBack = fields[4];
    info.cxMinChild = fields[9];
    info.cyMinChild = fields[10];
    info.cx = fields[11];
    info.wID = fields[13];
    info.cyChild = fields[14];
    info.cyMaxChild = fields[15];
    info.cyIntegral = fields[16];
    info.cxIdeal = fields[17];
    info.lParam = LPARAM(fields[18]);
    info.cxHeader = fields[19];
    return info;
}

CString KeyOf(const CString& section, CWnd* pRebar)
{
    CString key;
    key.Format("%sKitRebar-%ld", LPCTSTR(section), long(pRebar->GetDlgCtrlID()));
    return key;
}

// The frame's rebars (the desktop's top-level ones without a frame).
std::vector<CReBar*> RebarsOf(CWnd* pFrame)
{
    std::vector<CReBar*> rebars;
    HWND hParent = pFrame ? pFrame->GetSafeHwnd() : ::GetDesktopWindow();
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        if (auto* pRebar = DYNAMIC_DOWNCAST(CReBar, CWnd::FromHandlePermanent(h)))
            rebars.push_back(pRebar);
    return rebars;
}

int ChildIdOf(const REBARBANDINFO& info)
{
    return info.hwndChild ? int(::GetWindowLongPtr(info.hwndChild, GWL_ID)) : 0;
}

} // namespace

int KitSaveRebarState(CWnd* pFrame, const CString& section)
{
    int nSaved = 0;
    for (CReBar* pRebar : RebarsOf(pFrame)) {
        CKitRegistry reg(FALSE, FALSE);
        if (!reg.CreateKey(KeyOf(section, pRebar)))
            break;
        CReBarCtrl& ctrl = pRebar->GetReBarCtrl();
        const UINT nBands = UINT(ctrl.SendMessage(RB_GETBANDCOUNT));
        std::vector<BYTE> records(size_t(nBands) * kRecordSize);
        std::vector<BYTE> ids(size_t(nBands) * 4);
        for (UINT i = 0; i < nBands; ++i) {
            REBARBANDINFO info{};
            info.cbSize = sizeof info;
            info.fMask = kFieldsMask;
            ctrl.SendMessage(RB_GETBANDINFO, i, reinterpret_cast<LPARAM>(&info));
            if (info.fStyle & RBBS_FIXEDSIZE)
                info.cxMinChild += 4;
            const int nId = ChildIdOf(info);
            std::memcpy(&ids[size_t(i) * 4], &nId, 4);
            info.fMask &= ~RBBIM_CHILD;
            info.hwndChild = nullptr;
            PutRecord(info, &records[size_t(i) * kRecordSize]);
        }
        reg.Write("RBI", records.data(), UINT(records.size()));
        reg.Write("IDs", ids.data(), UINT(ids.size()));
        ++nSaved;
    }
    return nSaved;
}

int KitLoadRebarState(CWnd* pFrame, const CString& section)
{
    int nLoaded = 0;
    for (CReBar* pRebar : RebarsOf(pFrame)) {
        CKitRegistry reg(FALSE, TRUE);
        if (!reg.Open(KeyOf(section, pRebar)))
            break;
        BYTE* pRecords = nullptr;
        BYTE* pIds = nullptr;
        UINT nRecords = 0, nIds = 0;
        const BOOL bRead = reg.Read("RBI", &pRecords, &nRecords) && reg.Read("IDs", &pIds, &nIds);
        std::vector<BYTE> records(pRecords, pRecords + (pRecords ? nRecords : 0));
        std::vector<BYTE> ids(pIds, pIds + (pIds ? nIds : 0));
        delete[] pRecords;
        delete[] pIds;
        CReBarCtrl& ctrl = pRebar->GetReBarCtrl();
        const UINT nBands = UINT(ctrl.SendMessage(RB_GETBANDCOUNT));
        // A store that does not match the bands as they are changes nothing.
        if (!bRead || ids.size() % 4 != 0 || ids.size() / 4 != nBands || records.size() != size_t(nBands) * kRecordSize)
            continue;
        for (UINT i = 0; i < nBands; ++i) {
            int nId = 0;
            std::memcpy(&nId, &ids[size_t(i) * 4], 4);
            for (UINT j = i; j < nBands; ++j) {
                REBARBANDINFO info{};
                info.cbSize = sizeof info;
                info.fMask = RBBIM_CHILD;
                ctrl.SendMessage(RB_GETBANDINFO, j, reinterpret_cast<LPARAM>(&info));
                if (ChildIdOf(info) != nId)
                    continue;
                if (j != i)
                    ctrl.SendMessage(RB_MOVEBAND, j, i);
                REBARBANDINFO stored = GetRecord(&records[size_t(i) * kRecordSize]);
                ctrl.SendMessage(RB_SETBANDINFO, i, reinterpret_cast<LPARAM>(&stored));
                break;
            }
        }
        ++nLoaded;
    }
    return nLoaded;
}
