// The font-name and font-size combo box buttons.
#include "kit/ToolbarFontCombo.h"

#include "kit/FontComboBox.h"
#include "kit/ToolBar.h"

#include <cstdlib>
#include <cstring>

IMPLEMENT_SERIAL(CKitToolbarFontCombo, CKitToolbarComboBoxButton, 1)
IMPLEMENT_SERIAL(CKitToolbarFontSizeCombo, CKitToolbarComboBoxButton, 1)

CObList CKitToolbarFontCombo::s_lstFonts;
int CKitToolbarFontCombo::s_nCount = 0;

namespace {

constexpr DWORD kOwnerDrawnList = CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS;

int CALLBACK EnumFamily(const LOGFONTA* plf, const TEXTMETRICA*, DWORD dwType, LPARAM lParam)
{
    const auto* pelf = reinterpret_cast<const ENUMLOGFONTEXA*>(plf);
    auto* pCombo = reinterpret_cast<CKitToolbarFontCombo*>(lParam);
    pCombo->AddFont(reinterpret_cast<const ENUMLOGFONTA*>(pelf), int(dwType),
                    reinterpret_cast<const char*>(pelf->elfScript));
    return 1;
}

} // namespace

CString CKitFontDesc::GetFullName() const
{
    if (m_strScript.IsEmpty())
        return m_strName;
    return m_strName + " (" + m_strScript + ")";
}

CKitToolbarFontCombo::CKitToolbarFontCombo()
{
    ++s_nCount;
}

CKitToolbarFontCombo::CKitToolbarFontCombo(UINT uiID, int iImage, int nFontType, BYTE nCharSet, DWORD dwStyle,
                                           int iWidth, BYTE nPitchAndFamily)
    : CKitToolbarComboBoxButton(uiID, iImage, dwStyle, iWidth),
      m_nFontType(nFontType),
      m_nCharSet(nCharSet),
      m_nPitchAndFamily(nPitchAndFamily)
{
    ++s_nCount;
    RebuildFonts();
    SetFontItems();
}

CKitToolbarFontCombo::~CKitToolbarFontCombo()
{
    if (--s_nCount == 0)
        ClearFonts();
}

void CKitToolbarFontCombo::ClearFonts()
{
    while (!s_lstFonts.IsEmpty())
        delete s_lstFonts.RemoveHead();
}

void CKitToolbarFontCombo::RebuildFonts()
{
    if (!s_lstFonts.IsEmpty())
        return;
    LOGFONTA lf;
    std::memset(&lf, 0, sizeof(lf));
    lf.lfCharSet = m_nCharSet;
    HDC hdc = ::GetDC(nullptr);
    ::EnumFontFamiliesEx(hdc, &lf, EnumFamily, LPARAM(this), 0);
    ::ReleaseDC(nullptr, hdc);
    // The default printer's faces follow (screen faces of the same name
    // win), when the program has printer settings.
    if (CWinApp* pApp = AfxGetApp()) {
        CDC dcPrinter;
        if (pApp->CreatePrinterDC(dcPrinter) && dcPrinter.GetSafeHdc()) {
            ::EnumFontFamiliesEx(dcPrinter.GetSafeHdc(), &lf, EnumFamily, LPARAM(this), 0);
            dcPrinter.DeleteDC();
        }
    }
}

BOOL CKitToolbarFontCombo::AddFont(const ENUMLOGFONTA* pelf, int nType, LPCTSTR lpszScript)
{
    const LOGFONTA& lf = pelf->elfLogFont;
    if (lf.lfCharSet == MAC_CHARSET)
        return FALSE;
    if (m_nPitchAndFamily != 0 && (lf.lfPitchAndFamily & m_nPitchAndFamily) == 0)
        return FALSE;
    const CString name = lf.lfFaceName;
    if (::GetSystemMetrics(SM_DBCSENABLED) && !name.IsEmpty() && name[0] == '@')
        return FALSE;
    for (POSITION pos = s_lstFonts.GetHeadPosition(); pos;)
        if (static_cast<CKitFontDesc*>(s_lstFonts.GetNext(pos))->m_strName == name)
            return FALSE;
    auto* pDesc = new CKitFontDesc(name, lpszScript ? lpszScript : "", lf.lfCharSet, lf.lfPitchAndFamily, nType);
    const CString key = pDesc->GetFullName();
    for (POSITION pos = s_lstFonts.GetHeadPosition(); pos; s_lstFonts.GetNext(pos)) {
        const auto* pOther = static_cast<CKitFontDesc*>(s_lstFonts.GetAt(pos));
        if (std::strcmp(pOther->GetFullName(), key) >= 0) {
            s_lstFonts.InsertBefore(pos, pDesc);
            return TRUE;
        }
    }
    s_lstFonts.AddTail(pDesc);
    return TRUE;
}

void CKitToolbarFontCombo::SetFontItems()
{
    RemoveAllItems();
    for (POSITION pos = s_lstFonts.GetHeadPosition(); pos;) {
        auto* pDesc = static_cast<CKitFontDesc*>(s_lstFonts.GetNext(pos));
        if ((pDesc->m_nType & m_nFontType) == 0)
            continue;
        int nSameName = 0;
        for (POSITION p = s_lstFonts.GetHeadPosition(); p;)
            if (static_cast<CKitFontDesc*>(s_lstFonts.GetNext(p))->m_strName == pDesc->m_strName)
                ++nSameName;
        AddItem(nSameName > 1 ? pDesc->GetFullName() : pDesc->m_strName, DWORD_PTR(pDesc));
    }
}

const CKitFontDesc* CKitToolbarFontCombo::GetFontDesc(int iIndex) const
{
    return reinterpret_cast<const CKitFontDesc*>(GetItemData(iIndex));
}

BOOL CKitToolbarFontCombo::SelectFont(LPCTSTR lpszName)
{
    for (int i = 0; i < GetCount(); ++i) {
        const CKitFontDesc* pDesc = GetFontDesc(i);
        if (pDesc && pDesc->m_strName == lpszName)
            return SelectItem(i, FALSE);
    }
    return FALSE;
}

CComboBox* CKitToolbarFontCombo::CreateCombo(CWnd* pWndParent, const CRect& rect)
{
    auto* pCombo = new CFontComboBox;
    if (!pCombo->Create(m_dwStyle | kOwnerDrawnList, rect, pWndParent, m_nID)) {
        delete pCombo;
        return nullptr;
    }
    return pCombo;
}

void CKitToolbarFontCombo::CopyFrom(const CKitToolbarButton& s)
{
    CKitToolbarComboBoxButton::CopyFrom(s);
    if (const auto* pSrc = DYNAMIC_DOWNCAST(CKitToolbarFontCombo, const_cast<CKitToolbarButton*>(&s))) {
        m_nCharSet = pSrc->m_nCharSet;
        m_nFontType = pSrc->m_nFontType;
        m_nPitchAndFamily = pSrc->m_nPitchAndFamily;
    }
}

void CKitToolbarFontCombo::Serialize(CArchive& ar)
{
    CKitToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        if (GetComboBox() && GetComboBox()->GetSafeHwnd())
            m_iSelIndex = GetComboBox()->GetCurSel();
        // The face is found again by its name.
        if (const CKitFontDesc* pDesc = GetFontDesc(m_iSelIndex))
            m_strEdit = pDesc->m_strName;
        ar << m_iWidth << unsigned(m_dwStyle) << m_iSelIndex << m_strEdit << m_nDropDownHeight << m_nFontType
           << m_nCharSet;
        return;
    }
    unsigned style = 0;
    int iSel = -1;
    ar >> m_iWidth >> style >> iSel >> m_strEdit >> m_nDropDownHeight >> m_nFontType >> m_nCharSet;
    m_dwStyle = style;
    m_rect.right = m_rect.left + m_iWidth;
    const CString face = m_strEdit;
    RebuildFonts();
    SetFontItems();
    // The stored face by its name (the installed fonts may have changed
    // since), else the stored position.
    if (face.IsEmpty() || !SelectItem(LPCTSTR(face)))
        SelectItem(iSel, TRUE);
    if (!face.IsEmpty())
        m_strEdit = face;
}

// -- the size combo ----------------------------------------------------------------------------

CKitToolbarFontSizeCombo::CKitToolbarFontSizeCombo(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CKitToolbarComboBoxButton(uiID, iImage, dwStyle, iWidth)
{
}

CComboBox* CKitToolbarFontSizeCombo::CreateCombo(CWnd* pWndParent, const CRect& rect)
{
    auto* pCombo = new CComboBox;
    if (!pCombo->Create(m_dwStyle, rect, pWndParent, m_nID)) {
        delete pCombo;
        return nullptr;
    }
    return pCombo;
}

void CKitToolbarFontSizeCombo::RebuildFontSizes(LPCTSTR)
{
    const CString current = m_strEdit;
    RemoveAllItems();
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}) {
        CString text;
        text.Format("%d", size);
        AddItem(text, DWORD_PTR(size));
    }
    if (!current.IsEmpty() && !SelectItem(LPCTSTR(current)))
        m_strEdit = current;
}

int CKitToolbarFontSizeCombo::GetTwipSize() const
{
    const CString text = m_strEdit;
    if (text.IsEmpty())
        return -1;
    char* end = nullptr;
    const double points = std::strtod(text, &end);
    if (!end || *end != '\0' || points <= 0 || points > 1638)
        return -1;
    return int(points * 20 + 0.5);
}
