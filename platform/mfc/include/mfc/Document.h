// CDocument: the data of one open file (or of a new, unnamed one) and the
// views that show it.
//
// A document is made by its template (mfc/DocTemplate.h) and lives as long
// as one of its views does. It reads and writes its file through CArchive
// (Serialize), keeps the modified flag that the frame asks about before
// closing, and tells its views when it changed (UpdateAllViews). Commands
// reach it after the active view; File Save, Save As and Close are its own.
//
// Saving never harms the file on disk when it fails: the document is
// written to a new file beside it, which replaces the old one only once it
// is complete.
#pragma once

#include "mfc/CmdTarget.h"

class CView;
class CDocTemplate;
class CFrameWnd;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    // Also retitles the frames of the views.
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // The full path; the title becomes the file's name.
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    // -- views ---------------------------------------------------------------------------
    virtual POSITION GetFirstViewPosition() const;
    virtual CView* GetNextView(POSITION& rPosition) const;
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    // OnUpdate of every view but pSender.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0L, CObject* pHint = nullptr);
    virtual void OnChangedViewList();
    // Numbers the frames (":1", ":2") when more than one shows the document.
    virtual void UpdateFrameCounts();

    // -- what derived classes override ---------------------------------------------------
    // Empties the document (new, open, close).
    virtual void DeleteContents() {}
    virtual BOOL OnNewDocument();
    // Reads the file through Serialize; failures are reported to the user
    // and answer FALSE, with the document emptied.
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    // Destroys the frames of the views, empties the document and deletes it
    // (m_bAutoDelete).
    virtual void OnCloseDocument();
    virtual void ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);
    virtual CFile* GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError);
    virtual void ReleaseFile(CFile* pFile, BOOL bAbort);
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    // Asks whether to save a modified document (Yes saves, No discards,
    // Cancel answers FALSE).
    virtual BOOL SaveModified();
    virtual void PreCloseFrame(CFrameWnd* pFrame) {}
    // Saves to lpszPathName, or (null) to a name the user chooses; bReplace
    // makes that the document's name.
    virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
    // Saves under the document's name (asking for one when it has none or
    // the file is read-only).
    virtual BOOL DoFileSave();
    virtual void OnIdle() {}

    // The view, the document, then its template.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    BOOL m_bAutoDelete = TRUE;
    BOOL m_bEmbedded = FALSE;

    afx_msg void OnFileClose();
    afx_msg void OnFileSave();
    afx_msg void OnFileSaveAs();

protected:
    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    CPtrList m_viewList;
    BOOL m_bModified = FALSE;

    DECLARE_MESSAGE_MAP()

    friend class CDocTemplate;
    friend class CSingleDocTemplate;
    friend class CMultiDocTemplate;
};
