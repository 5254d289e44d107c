// The HTML view: a view that shows an HTML page and lets the user follow
// its links, over the window system's renderer (win/HtmlRender.h).
//
// Addresses: a file path (or file:// address), "res://MODULE/NAME" for the
// HTML resources (type RT_HTML, images too) of a module of the program
// (the program itself by its file name, any case, ".EXE" or not; names
// matched without case, "%20" and the like decoded), and "about:blank".
// Nothing is fetched from a network: http and https addresses show an
// empty page and fire the events as any other.
//
// Events, as a browser fires them:
// - OnBeforeNavigate2 before every navigation (Navigate2, a link clicked
//   or activated with Enter, back and forward): setting *pbCancel stops it
//   and the current page stays.
// - OnNavigateComplete2 and then OnDocumentComplete once the new page is
//   in place, delivered through the view's message queue after Navigate2
//   has returned (so that a caller may still prepare what the completion
//   handler needs).
// LoadHtmlFromMemory replaces the current document's content with markup
// the caller built (the stream path of a page that cannot be written to a
// file): the address stays, no navigation events fire.
//
// Keys: Tab and Shift+Tab move the focus between links, Enter follows the
// focused link, the arrows, PgUp, PgDn, Home and End scroll, Ctrl+A selects
// everything and Ctrl+C copies the selection. Dragging selects text.
#pragma once

#include "mfc/Gdi.h"
#include "mfc/View.h"

#include <memory>
#include <vector>

namespace win::html {
class Document;
}

class CHtmlView : public CView {
    DECLARE_DYNCREATE(CHtmlView)
public:
    CHtmlView();
    ~CHtmlView() override;

    // -- navigation -----------------------------------------------------------------
    void Navigate2(LPCTSTR lpszURL, DWORD dwFlags = 0, LPCTSTR lpszTargetFrameName = nullptr,
                   LPCTSTR lpszHeaders = nullptr, LPVOID lpvPostData = nullptr, DWORD dwPostDataLen = 0);
    void Navigate(LPCTSTR lpszURL, DWORD dwFlags = 0) { Navigate2(lpszURL, dwFlags); }
    void GoBack();
    void GoForward();
    void Refresh();
    void Stop() {}
    BOOL GetBusy() const { return m_completePending; }
    CString GetLocationURL() const { return m_strURL; }
    CString GetLocationName() const;
    BOOL LoadHtmlFromMemory(LPCSTR lpszHtml);
    // The markup of the page shown, and its text.
    CString GetHtmlText() const;
    CString GetPlainText() const;

    // -- the events ------------------------------------------------------------------
    virtual void OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName,
                                   CByteArray& baPostedData, LPCTSTR lpszHeaders, BOOL* pbCancel);
    virtual void OnNavigateComplete2(LPCTSTR strURL) {}
    virtual void OnDocumentComplete(LPCTSTR lpszURL) {}
    virtual void OnTitleChange(LPCTSTR lpszText) {}
    // A navigation that found nothing (a missing file or resource): by
    // default the page becomes empty.
    virtual void OnNavigateError(LPCTSTR lpszURL, BOOL* pbCancel) {}

    // -- what the view does with the page -------------------------------------------
    void OnDraw(CDC* pDC) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    // The renderer (for tests and for views that look into the page).
    win::html::Document& Renderer() { return *m_doc; }
    CPoint GetScrollPos() const { return m_scroll; }
    void ScrollTo(int y);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct History {
        std::vector<CString> urls;
        int current = -1;
    };
    bool Load(const CString& url, bool keepHistory, int historyMove);
    bool ReadAddress(const std::string& url, std::string& data) const;
    void DeliverCompletion();
    void Layout();
    void UpdateBars();
    void FollowLink(const std::string& href);
    void FocusLink(int step);
    POINT DocPoint(POINT client) const;

    std::unique_ptr<win::html::Document> m_doc;
    CString m_strURL;
    History m_history;
    CPoint m_scroll{0, 0};
    bool m_completePending = false;
    CString m_completeURL;
    bool m_selecting = false;
    bool m_dragged = false;
    int m_selAnchor = 0;
    POINT m_pressAt{};
    int m_pageHeight = 0;
    int m_printScale = 1;
};
