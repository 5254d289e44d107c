// Document templates and the document manager: making documents, frames
// and views, File New and File Open, the file dialogs' filters, the file
// types in the registry.
#include "SafeHandles.h"
#include "ThreadState.h"

#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)
IMPLEMENT_DYNAMIC(CDocManager, CObject)

// -- CDocTemplate ------------------------------------------------------------------------------
CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate()
{
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings = afx::LoadText(m_nIDResource);
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    return AfxExtractSubString(rString, m_strDocStrings, int(index));
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (!m_pDocClass)
        return nullptr;
    CObject* object = m_pDocClass->CreateObject();
    CDocument* pDocument = DYNAMIC_DOWNCAST(CDocument, object);
    if (!pDocument) {
        delete object;
        return nullptr;
    }
    AddDocument(pDocument);
    return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    if (!m_pFrameClass)
        return nullptr;
    CObject* object = m_pFrameClass->CreateObject();
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, object);
    if (!pFrame) {
        delete object;
        return nullptr;
    }
    // A frame that fails deletes itself (PostNcDestroy).
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

BOOL CDocTemplate::SaveAllModified()
{
    POSITION pos = GetFirstDocPosition();
    while (pos)
        if (!GetNextDoc(pos)->SaveModified())
            return FALSE;
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    POSITION pos = GetFirstDocPosition();
    while (pos) {
        // The next one first: closing removes the document from the list.
        CDocument* pDoc = GetNextDoc(pos);
        pDoc->OnCloseDocument();
    }
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch)
{
    rpDocMatch = nullptr;
    POSITION pos = GetFirstDocPosition();
    while (pos) {
        CDocument* pDoc = GetNextDoc(pos);
        if (AfxComparePath(pDoc->GetPathName(), lpszPathName)) {
            rpDocMatch = pDoc;
            return yesAlreadyOpen;
        }
    }
    CString ext;
    if (GetDocString(ext, filterExt) && !ext.IsEmpty()) {
        const char* dot = std::strrchr(lpszPathName, '.');
        if (dot && ext.CompareNoCase(dot) == 0)
            return yesAttemptNative;
    }
    return yesAttemptForeign;
}

void CDocTemplate::OnIdle()
{
    POSITION pos = GetFirstDocPosition();
    while (pos)
        GetNextDoc(pos)->OnIdle();
}

BOOL CDocTemplate::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// -- CSingleDocTemplate ------------------------------------------------------------------------------
CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                       const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
    // Its strings (and menu) from the start, whether or not the application lists it.
    LoadTemplate();
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    if (m_pOnlyDoc)
        m_pOnlyDoc->m_pDocTemplate = nullptr;
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = nullptr;
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const
{
    return m_pOnlyDoc ? BEFORE_START_POSITION : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const
{
    CDocument* pDoc = rPos == BEFORE_START_POSITION ? m_pOnlyDoc : nullptr;
    rPos = nullptr;
    return pDoc;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString name;
    if (!GetDocString(name, docName) || name.IsEmpty())
        name = afx::LoadText(AFX_IDS_UNTITLED);
    pDocument->SetTitle(name);
}

namespace {

// A frame for a document the template is opening. The document must
// outlive a frame that fails half made (its views go, and with the last of
// them an auto-deleting document would go too); the user is told.
CFrameWnd* NewFrameFor(CDocTemplate* pTemplate, CDocument* pDocument)
{
    BOOL bAutoDelete = pDocument->m_bAutoDelete;
    pDocument->m_bAutoDelete = FALSE;
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDocument, nullptr);
    pDocument->m_bAutoDelete = bAutoDelete;
    if (!pFrame)
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
    return pFrame;
}

// Makes the document a new, untitled one.
BOOL StartUntitled(CDocTemplate* pTemplate, CDocument* pDocument, BOOL bMakeVisible)
{
    pTemplate->SetDefaultTitle(pDocument);
    if (!bMakeVisible)
        pDocument->m_bEmbedded = TRUE;
    return pDocument->OnNewDocument();
}

} // namespace

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = nullptr;
    CFrameWnd* pFrame = nullptr;
    BOOL bCreated = FALSE;
    if (m_pOnlyDoc) {
        // The one document is reused, once the user agrees to leave it.
        pDocument = m_pOnlyDoc;
        if (!pDocument->SaveModified())
            return nullptr;
        CWnd* main = AfxGetMainWnd();
        pFrame = main && main->IsFrameWnd() ? static_cast<CFrameWnd*>(main) : nullptr;
    } else {
        pDocument = CreateNewDocument();
        bCreated = TRUE;
    }
    if (!pDocument) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return nullptr;
    }
    if (!pFrame && !(pFrame = NewFrameFor(this, pDocument))) {
        if (bCreated)
            delete pDocument;
        return nullptr;
    }
    if (!lpszPathName) {
        if (!StartUntitled(this, pDocument, bMakeVisible)) {
            if (bCreated)
                pFrame->DestroyWindow();  // destroys the document too
            return nullptr;
        }
    } else {
        CWaitCursor wait;
        BOOL bWasModified = pDocument->IsModified();
        pDocument->SetModifiedFlag(FALSE);
        if (!pDocument->OnOpenDocument(lpszPathName)) {
            if (bCreated) {
                pFrame->DestroyWindow();
            } else if (!pDocument->IsModified()) {
                // The old contents are still there.
                pDocument->SetModifiedFlag(bWasModified);
            } else {
                // The old contents are gone: a new, empty document then.
                SetDefaultTitle(pDocument);
                pDocument->OnNewDocument();
            }
            return nullptr;
        }
        pDocument->SetPathName(lpszPathName);
    }
    CWinThread* pThread = AfxGetThread();
    if (bCreated && pThread && !pThread->m_pMainWnd)
        pThread->m_pMainWnd = pFrame;
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

// -- CMultiDocTemplate --------------------------------------------------------------------------------
CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                     const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
    // Its strings (and menu) from the start, whether or not the application lists it.
    LoadTemplate();
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    POSITION pos = m_docList.GetHeadPosition();
    while (pos)
        static_cast<CDocument*>(m_docList.GetNext(pos))->m_pDocTemplate = nullptr;
    if (m_hMenuShared && ::IsMenu(m_hMenuShared))
        ::DestroyMenu(m_hMenuShared);
}

void CMultiDocTemplate::LoadTemplate()
{
    CDocTemplate::LoadTemplate();
    LPCTSTR name = MAKEINTRESOURCE(m_nIDResource);
    if (!m_hMenuShared)
        if (HINSTANCE module = AfxFindResourceHandle(name, RT_MENU))
            m_hMenuShared = ::LoadMenu(module, name);
    if (!m_hAccelTable)
        if (HINSTANCE module = AfxFindResourceHandle(name, RT_ACCELERATOR))
            m_hAccelTable = ::LoadAccelerators(module, name);
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    if (POSITION pos = m_docList.Find(pDoc))
        m_docList.RemoveAt(pos);
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const
{
    return m_docList.GetHeadPosition();
}

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const
{
    return static_cast<CDocument*>(m_docList.GetNext(rPos));
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString name;
    if (GetDocString(name, docName) && !name.IsEmpty())
        name.AppendFormat("%u", m_nUntitledCount + 1);
    else
        name = afx::LoadText(AFX_IDS_UNTITLED);
    pDocument->SetTitle(name);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = CreateNewDocument();
    if (!pDocument) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return nullptr;
    }
    CFrameWnd* pFrame = NewFrameFor(this, pDocument);
    if (!pFrame) {
        delete pDocument;
        return nullptr;
    }
    if (!lpszPathName) {
        if (!StartUntitled(this, pDocument, bMakeVisible)) {
            pFrame->DestroyWindow();
            return nullptr;
        }
        m_nUntitledCount++;
    } else {
        CWaitCursor wait;
        if (!pDocument->OnOpenDocument(lpszPathName)) {
            pFrame->DestroyWindow();
            return nullptr;
        }
        pDocument->SetPathName(lpszPathName);
    }
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

// -- CDocManager ----------------------------------------------------------------------------------------
CDocManager::~CDocManager()
{
    POSITION pos = m_templateList.GetHeadPosition();
    while (pos) {
        auto* pTemplate = static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
        if (pTemplate->m_bAutoDelete)
            delete pTemplate;
    }
    m_templateList.RemoveAll();
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (!pTemplate || m_templateList.Find(pTemplate))
        return;
    pTemplate->LoadTemplate();
    m_templateList.AddTail(pTemplate);
}

POSITION CDocManager::GetFirstDocTemplatePosition() const
{
    return m_templateList.GetHeadPosition();
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const
{
    return static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
}

namespace {

void SetDefaultValue(HKEY root, const CString& subKey, const CString& value)
{
    HKEY key = nullptr;
    if (::RegCreateKeyEx(root, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr) ==
        ERROR_SUCCESS) {
        ::RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.GetString()),
                        DWORD(value.GetLength() + 1));
        ::RegCloseKey(key);
    }
}

CString ProgramPath()
{
    char path[MAX_PATH * 4] = {};
    ::GetModuleFileName(nullptr, path, sizeof path);
    return path;
}

} // namespace

void CDocManager::RegisterShellFileTypes(BOOL bCompat)
{
    CString program = ProgramPath();
    RegistrySaveBatch batch;
    POSITION pos = GetFirstDocTemplatePosition();
    for (int index = 0; pos; ++index) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CString id, name, ext;
        if (!pTemplate->GetDocString(id, CDocTemplate::regFileTypeId) || id.IsEmpty())
            continue;
        pTemplate->GetDocString(name, CDocTemplate::regFileTypeName);
        pTemplate->GetDocString(ext, CDocTemplate::filterExt);
        SetDefaultValue(HKEY_CLASSES_ROOT, id, name);
        SetDefaultValue(HKEY_CLASSES_ROOT, id + "\\shell\\open\\command", "\"" + program + "\" \"%1\"");
        if (bCompat) {
            SetDefaultValue(HKEY_CLASSES_ROOT, id + "\\shell\\print\\command", "\"" + program + "\" /p \"%1\"");
            SetDefaultValue(HKEY_CLASSES_ROOT, id + "\\shell\\printto\\command",
                            "\"" + program + "\" /pt \"%1\" \"%2\" \"%3\" \"%4\"");
            CString icon;
            icon.Format("%s,%d", program.GetString(), index);
            SetDefaultValue(HKEY_CLASSES_ROOT, id + "\\DefaultIcon", icon);
        }
        if (!ext.IsEmpty())
            SetDefaultValue(HKEY_CLASSES_ROOT, ext, id);
    }
}

void CDocManager::UnregisterShellFileTypes()
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CString id, ext;
        if (!pTemplate->GetDocString(id, CDocTemplate::regFileTypeId) || id.IsEmpty())
            continue;
        ::RegDeleteTree(HKEY_CLASSES_ROOT, id);
        if (pTemplate->GetDocString(ext, CDocTemplate::filterExt) && !ext.IsEmpty())
            ::RegDeleteTree(HKEY_CLASSES_ROOT, ext);
    }
}

CDocument* CDocManager::OpenDocumentFile(LPCTSTR lpszFileName)
{
    if (!lpszFileName || !*lpszFileName)
        return nullptr;
    // A name the shell quoted.
    CString name = lpszFileName;
    name.Trim('"');
    char path[MAX_PATH];
    AfxFullPath(path, name);

    CDocTemplate::Confidence best = CDocTemplate::noAttempt;
    CDocTemplate* pBestTemplate = nullptr;
    CDocument* pOpenDocument = nullptr;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CDocument* pMatch = nullptr;
        CDocTemplate::Confidence match = pTemplate->MatchDocType(path, pMatch);
        if (match > best) {
            best = match;
            pBestTemplate = pTemplate;
        }
        if (match == CDocTemplate::yesAlreadyOpen) {
            pOpenDocument = pMatch;
            break;
        }
    }
    if (pOpenDocument) {
        // Already open: its frame comes to the front.
        POSITION vpos = pOpenDocument->GetFirstViewPosition();
        if (vpos) {
            CView* pView = pOpenDocument->GetNextView(vpos);
            CFrameWnd* pFrame = pView->GetParentFrame();
            if (pFrame)
                pFrame->ActivateFrame();
            CWnd* main = AfxGetMainWnd();
            if (main && main != pFrame && main->IsFrameWnd())
                static_cast<CFrameWnd*>(main)->ActivateFrame();
        }
        return pOpenDocument;
    }
    if (!pBestTemplate) {
        AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
        return nullptr;
    }
    return pBestTemplate->OpenDocumentFile(path);
}

BOOL CDocManager::SaveAllModified()
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos)
        if (!GetNextDocTemplate(pos)->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession)
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos)
        GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

int CDocManager::GetOpenDocumentCount()
{
    int n = 0;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        POSITION dpos = pTemplate->GetFirstDocPosition();
        while (dpos) {
            pTemplate->GetNextDoc(dpos);
            ++n;
        }
    }
    return n;
}

namespace {

// "Name (*.ext)\0*.ext\0" of a template that has a file type.
bool AppendFilter(std::string& filter, CDocTemplate* pTemplate, CString* pDefaultExt)
{
    CString ext, name;
    if (!pTemplate->GetDocString(ext, CDocTemplate::filterExt) || ext.IsEmpty() ||
        !pTemplate->GetDocString(name, CDocTemplate::filterName) || name.IsEmpty())
        return false;
    if (pDefaultExt)
        *pDefaultExt = ext[0] == '.' ? ext.Mid(1) : ext;
    filter += name.str();
    filter += '\0';
    filter += '*';
    filter += ext.str();
    filter += '\0';
    return true;
}

} // namespace

BOOL CDocManager::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                   CDocTemplate* pTemplate)
{
    CString title = afx::LoadText(nIDSTitle);
    std::string filter;
    CString defaultExt;
    DWORD filterIndex = 0;
    DWORD filters = 0;
    if (pTemplate) {
        if (AppendFilter(filter, pTemplate, &defaultExt))
            filterIndex = ++filters;
    } else {
        POSITION pos = GetFirstDocTemplatePosition();
        bool first = true;
        while (pos) {
            CDocTemplate* t = GetNextDocTemplate(pos);
            if (AppendFilter(filter, t, first ? &defaultExt : nullptr)) {
                ++filters;
                if (first)
                    filterIndex = filters;
                first = false;
            }
        }
    }
    filter += afx::LoadText(AFX_IDS_ALLFILTER).str();
    filter += '\0';
    filter += "*.*";
    filter += '\0';
    filter += '\0';

    char file[MAX_PATH * 4] = {};
    std::strncpy(file, fileName, sizeof file - 1);
    HWND hWndTop = nullptr;
    CWnd* owner = CWnd::GetSafeOwner(nullptr, &hWndTop);
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = afx::Hwnd(owner);
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = filterIndex ? filterIndex : 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrTitle = title.IsEmpty() ? nullptr : title.GetString();
    ofn.lpstrDefExt = defaultExt.IsEmpty() ? nullptr : defaultExt.GetString();
    ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | lFlags;
    BOOL ok = bOpenFileDialog ? ::GetOpenFileName(&ofn) : ::GetSaveFileName(&ofn);
    if (hWndTop)
        ::EnableWindow(hWndTop, TRUE);
    if (ok)
        fileName = file;
    return ok;
}

void CDocManager::OnFileNew()
{
    if (m_templateList.IsEmpty()) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return;
    }
    // With several templates the first one makes the new document: the
    // dialog that lets the user choose belongs to the dialog classes.
    static_cast<CDocTemplate*>(m_templateList.GetHead())->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen()
{
    CString newName;
    if (!DoPromptFileName(newName, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        return;
    if (CWinApp* app = AfxGetApp())
        app->OpenDocumentFile(newName);
}
