#include "editors/EditorServices.h"

#include "browser/ObjectDialogs.h"
#include "browser/ObjectOperations.h"
#include "mfc/HtmlHelp.h"
#include "shell/OstrelApp.h"

#include <cctype>
#include <cstdlib>

namespace editors {
namespace {

// The program's application object; null where the program around the
// editors is another one (a test's), which then sets what it needs here.
COstrelApp* Application() { return dynamic_cast<COstrelApp*>(AfxGetApp()); }

SQLSink& Sink()
{
    static SQLSink sink;
    return sink;
}

CSystemCatalog*& CatalogSlot()
{
    static CSystemCatalog* catalog = nullptr;
    return catalog;
}

CString& FolderSlot()
{
    static CString folder;
    return folder;
}

// Case-insensitive match of `word` at `at`, on word boundaries.
bool WordAt(const std::string& s, size_t at, const char* word)
{
    const size_t n = strlen(word);
    if (at + n > s.size())
        return false;
    if (at > 0 && (isalnum(static_cast<unsigned char>(s[at - 1])) || s[at - 1] == '_'))
        return false;
    for (size_t i = 0; i < n; ++i)
        if (toupper(static_cast<unsigned char>(s[at + i])) != word[i])
            return false;
    return at + n == s.size() || !(isalnum(static_cast<unsigned char>(s[at + n])) || s[at + n] == '_');
}

} // namespace

CString MaskPasswordLiterals(const CString& statement)
{
    const std::string s(static_cast<LPCTSTR>(statement));
    std::string out;
    size_t i = 0;
    bool armed = false;  // PASSWORD or IDENTIFIED BY seen: the next literal is a secret
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\'' || c == '"') {
            // A literal, with doubled quotes and backslash escapes inside.
            size_t j = i + 1;
            while (j < s.size()) {
                if (s[j] == '\\' && j + 1 < s.size()) {
                    j += 2;
                    continue;
                }
                if (s[j] == c) {
                    if (j + 1 < s.size() && s[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const size_t end = j < s.size() ? j + 1 : j;
            if (armed && c == '\'')
                out += "'********'";
            else
                out.append(s, i, end - i);
            armed = false;
            i = end;
            continue;
        }
        if (WordAt(s, i, "PASSWORD")) {
            out.append(s, i, 8);
            i += 8;
            armed = true;
            continue;
        }
        if (WordAt(s, i, "BY")) {
            // IDENTIFIED BY [PASSWORD] '...'
            size_t k = out.size();
            while (k > 0 && isspace(static_cast<unsigned char>(out[k - 1])))
                --k;
            if (k >= 10 && WordAt(out.substr(0, k), k - 10, "IDENTIFIED"))
                armed = true;
            out.append(s, i, 2);
            i += 2;
            continue;
        }
        // Only the literal right after the keyword is the secret.
        if (armed && !isspace(static_cast<unsigned char>(c)) && c != '=' && c != '(')
            armed = false;
        out += c;
        ++i;
    }
    return CString(out.c_str());
}

void SetServerSQLSink(SQLSink sink) { Sink() = std::move(sink); }

void WriteServerSQL(const CString& statement)
{
    if (statement.IsEmpty())
        return;
    const CString masked = MaskPasswordLiterals(statement);
    if (Sink())
        Sink()(masked);
    else if (COstrelApp* app = Application())
        app->WriteServerSQL(masked);
}

CSystemCatalog* Catalog()
{
    if (CatalogSlot())
        return CatalogSlot();
    COstrelApp* app = Application();
    return app ? &app->GetCatalog() : nullptr;
}
void SetCatalog(CSystemCatalog* pCatalog) { CatalogSlot() = pCatalog; }
void SetInstallFolder(const CString& folder) { FolderSlot() = folder; }
CString InstallFolder()
{
    if (!FolderSlot().IsEmpty())
        return FolderSlot();
    COstrelApp* app = Application();
    return app ? app->GetInstallFolder() : CString();
}

void ShowHelp(CWnd* pWnd, const char* pszTopic)
{
    CString path = InstallFolder() + "\\ostrel.chm::/" + pszTopic;
    HtmlHelp(pWnd ? pWnd->GetSafeHwnd() : nullptr, path, HH_DISPLAY_TOPIC, 0);
}

} // namespace editors

namespace editors {
namespace {

StructurePrinter& PrinterSlot()
{
    static StructurePrinter printer;
    return printer;
}

} // namespace

void SetStructurePrinter(StructurePrinter printer) { PrinterSlot() = std::move(printer); }

void PrintTableStructure(CWnd* pParent, CSQLDB* pConnection, const CString& database, const CString& table)
{
    CPrintDialog dialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                        pParent);
    if (dialog.DoModal() != IDOK)
        return;
    HDC hdc = dialog.GetPrinterDC() ? dialog.GetPrinterDC() : dialog.CreatePrinterDC();
    if (!hdc)
        return;
    CDC dc;
    dc.Attach(hdc);
    DOCINFO doc {};
    doc.cbSize = sizeof(doc);
    doc.lpszDocName = table;
    if (dc.StartDoc(&doc) > 0) {
        CPrintInfo info;
        info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        if (PrinterSlot()) {
            PrinterSlot()(&dc, &info, pConnection, database, table);
        } else {
            CObjectOperations operations;
            operations.PrintTableStructure(&dc, &info, pConnection, database, table);
        }
        dc.EndDoc();
    }
    dc.Detach();
    ::DeleteDC(hdc);
}

} // namespace editors

namespace editors {
namespace {

DomainPrompt& DomainSlot()
{
    static DomainPrompt prompt;
    return prompt;
}

} // namespace

void SetDomainPrompt(DomainPrompt prompt) { DomainSlot() = std::move(prompt); }

BOOL AskNewDomain(CWnd* pParent, CSQLDB* pConnection, DBDomainInfo& domain)
{
    if (DomainSlot())
        return DomainSlot()(pParent, pConnection, domain);
    CNewDomainDlg dialog(pConnection, pParent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    domain.Schema = dialog.m_strSchema;
    domain.Name = dialog.m_strName;
    domain.BaseType = dialog.m_strType;
    domain.TypeCode = dialog.m_nType;
    domain.Length = atoi(dialog.m_strLength);
    domain.Decimals = atoi(dialog.m_strDecimals);
    domain.Flags = dialog.m_bNotNull ? DBDOMAIN_NOT_NULL : 0;
    domain.Default = dialog.m_strDefault;
    return TRUE;
}

} // namespace editors
