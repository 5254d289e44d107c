// PrintDlg: the Print dialog (printer, range, copies) and, with
// PD_PRINTSETUP, the Print Setup dialog (printer, paper, orientation).
#include "dialogs/CommonDialogResources.h"
#include "dialogs/Folders.h"
#include "dialogs/PrinterDialog.h"
#include "win/Controls.h"
#include "win/MessageBox.h"

#include <cstring>

namespace dialogs {

namespace {

class PrintDialog : public PrinterDialog {
public:
    explicit PrintDialog(PRINTDLGA& pd) : m_pd(pd) {}

    BOOL run()
    {
        if (m_pd.lStructSize != sizeof(PRINTDLGA)) {
            SetCommonDialogError(CDERR_STRUCTSIZE);
            return FALSE;
        }
        const bool setup = (m_pd.Flags & PD_PRINTSETUP) != 0;
        LPCCHOOKPROC hook = setup ? m_pd.lpfnSetupHook : m_pd.lpfnPrintHook;
        if ((m_pd.Flags & (setup ? PD_ENABLESETUPHOOK : PD_ENABLEPRINTHOOK))) {
            if (!hook) {
                SetCommonDialogError(CDERR_NOHOOK);
                return FALSE;
            }
            setHook(hook, reinterpret_cast<LPARAM>(&m_pd));
        }
        ReadHandles(m_pd.hDevMode, m_pd.hDevNames, m_choice);
        if (m_pd.nCopies > 0 && !(m_pd.Flags & PD_USEDEVMODECOPIES))
            m_choice.copies = static_cast<short>(m_pd.nCopies);
        if (m_pd.Flags & PD_COLLATE)
            m_choice.collate = true;

        if (m_pd.Flags & PD_RETURNDEFAULT) {
            if (m_pd.hDevMode || m_pd.hDevNames) {
                SetCommonDialogError(PDERR_RETDEFFAILURE);
                return FALSE;
            }
            PrinterList printers = ListPrinters();
            m_choice.printer = printers.names[printers.defaultIndex];
            m_choice.isDefault = true;
            if (m_choice.printer == kPdfPrinter && m_choice.output.empty())
                m_choice.output = HomeFolder() + "/output.pdf";
            return finish();
        }
        if (runModal(setup ? "OSTREL_PRINTSETUP" : "OSTREL_PRINT", m_pd.hwndOwner, "PrintDlg") != IDOK)
            return FALSE;
        return finish();
    }

private:
    bool setup() const { return (m_pd.Flags & PD_PRINTSETUP) != 0; }

    BOOL init() override
    {
        if (!(m_pd.Flags & PD_SHOWHELP))
            hideItem(pshHelp);
        if (m_choice.output.empty())
            m_choice.output = HomeFolder() + "/output.pdf";
        fillPrinters();
        if (setup()) {
            fillPapers();
            return TRUE;
        }
        SetDlgItemText(m_hwnd, IDC_PRINT_OUTPUT, m_choice.output.c_str());
        m_printToFile = (m_pd.Flags & PD_PRINTTOFILE) != 0;
        if (m_pd.Flags & PD_HIDEPRINTTOFILE)
            hideItem(chx1);
        else if (m_pd.Flags & PD_DISABLEPRINTTOFILE)
            EnableWindow(GetDlgItem(m_hwnd, chx1), FALSE);

        int range = rad1;
        if (m_pd.Flags & PD_PAGENUMS)
            range = rad3;
        else if (m_pd.Flags & PD_SELECTION)
            range = rad2;
        else if (m_pd.Flags & PD_CURRENTPAGE)
            range = rad4;
        CheckRadioButton(m_hwnd, rad1, rad4, range);
        if (m_pd.Flags & PD_NOSELECTION)
            EnableWindow(GetDlgItem(m_hwnd, rad2), FALSE);
        if (m_pd.Flags & PD_NOCURRENTPAGE)
            EnableWindow(GetDlgItem(m_hwnd, rad4), FALSE);
        if (m_pd.Flags & PD_NOPAGENUMS)
            for (int id : {rad3, edt1, edt2, stc2, stc3})
                EnableWindow(GetDlgItem(m_hwnd, id), FALSE);
        if (m_pd.Flags & PD_PAGENUMS) {
            SetDlgItemInt(m_hwnd, edt1, m_pd.nFromPage, FALSE);
            SetDlgItemInt(m_hwnd, edt2, m_pd.nToPage, FALSE);
        }
        SetDlgItemInt(m_hwnd, edt3, static_cast<UINT>(m_choice.copies), FALSE);
        CheckDlgButton(m_hwnd, chx2, m_choice.collate ? BST_CHECKED : BST_UNCHECKED);
        showPrinter();
        return TRUE;
    }

    void showPrinter() override
    {
        PrinterDialog::showPrinter();
        if (setup())
            return;
        // The PDF printer always prints to its file; a queue as the user
        // (or the caller) chose.
        CheckDlgButton(m_hwnd, chx1, isPdf() || m_printToFile ? BST_CHECKED : BST_UNCHECKED);
        EnableWindow(GetDlgItem(m_hwnd, chx1), !isPdf() && !(m_pd.Flags & PD_DISABLEPRINTTOFILE));
        updateOutput();
    }

    bool toFile() const { return IsDlgButtonChecked(m_hwnd, chx1) == BST_CHECKED; }

    void updateOutput()
    {
        bool on = toFile();
        EnableWindow(GetDlgItem(m_hwnd, IDC_PRINT_OUTPUT), on);
        EnableWindow(GetDlgItem(m_hwnd, IDC_PRINT_BROWSE), on);
    }

    void browse()
    {
        char file[MAX_PATH] = {};
        std::string current = itemText(IDC_PRINT_OUTPUT);
        std::strncpy(file, current.c_str(), sizeof file - 1);
        OPENFILENAMEA ofn{};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = m_hwnd;
        ofn.lpstrFilter = "PDF Files (*.pdf)|*.pdf|";
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrDefExt = "pdf";
        ofn.lpstrTitle = "Print to File";
        ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
        if (GetSaveFileName(&ofn))
            SetDlgItemText(m_hwnd, IDC_PRINT_OUTPUT, file);
    }

    // The range and copies as typed; false (with the user told) when they
    // cannot be printed.
    bool readForm()
    {
        BOOL ok = FALSE;
        UINT copies = GetDlgItemInt(m_hwnd, edt3, &ok, FALSE);
        if (!ok || copies < 1 || copies > 9999) {
            problem("The number of copies must be between 1 and 9999.");
            return false;
        }
        m_choice.copies = static_cast<short>(copies);
        m_choice.collate = IsDlgButtonChecked(m_hwnd, chx2) == BST_CHECKED;
        m_range = rad1;
        for (int id : {rad2, rad3, rad4})
            if (IsDlgButtonChecked(m_hwnd, id) == BST_CHECKED)
                m_range = id;
        if (m_range == rad3) {
            BOOL okFrom = FALSE, okTo = FALSE;
            m_from = GetDlgItemInt(m_hwnd, edt1, &okFrom, FALSE);
            m_to = GetDlgItemInt(m_hwnd, edt2, &okTo, FALSE);
            if (!okTo)
                m_to = m_from;
            UINT min = m_pd.nMinPage, max = m_pd.nMaxPage ? m_pd.nMaxPage : 0xFFFF;
            if (!okFrom || m_from < min || m_to > max || m_from > m_to) {
                problem("This value is not within the page range.\nEnter a number between " + std::to_string(min) +
                        " and " + std::to_string(max) + ".");
                return false;
            }
        }
        if (toFile()) {
            std::string path = itemText(IDC_PRINT_OUTPUT);
            if (path.empty() || !IsFolder(ParentOf(ResolvePath(CurrentFolder(), path)))) {
                problem("The file name for printing to a file is not valid.");
                return false;
            }
            path = ResolvePath(CurrentFolder(), path);
            // A printer DC writes to a file only when it is named as a PDF.
            if (path.size() < 4 || path.compare(path.size() - 4, 4, ".pdf") != 0)
                path += ".pdf";
            m_choice.output = path;
        } else {
            m_choice.output.clear();
        }
        return true;
    }

    INT_PTR message(UINT msg, WPARAM wParam, LPARAM) override
    {
        if (msg != WM_COMMAND)
            return FALSE;
        int id = LOWORD(wParam), code = HIWORD(wParam);
        if (printerCommand(id, code))
            return TRUE;
        switch (id) {
        case chx1:
            m_printToFile = toFile();
            updateOutput();
            return TRUE;
        case IDC_PRINT_BROWSE:
            browse();
            return TRUE;
        case edt1:
        case edt2:
            // Typing a page number chooses "Pages".
            if (code == EN_CHANGE && GetFocus() == GetDlgItem(m_hwnd, id))
                CheckRadioButton(m_hwnd, rad1, rad4, rad3);
            return TRUE;
        case IDOK:
            if (setup()) {
                readPapers();
                EndDialog(m_hwnd, IDOK);
            } else if (readForm()) {
                EndDialog(m_hwnd, IDOK);
            }
            return TRUE;
        default:
            return FALSE;
        }
    }

    BOOL finish()
    {
        if (!setup() && !(m_pd.Flags & PD_RETURNDEFAULT)) {
            m_pd.Flags &= ~(PD_PAGENUMS | PD_SELECTION | PD_CURRENTPAGE | PD_COLLATE | PD_PRINTTOFILE);
            if (m_range == rad3) {
                m_pd.Flags |= PD_PAGENUMS;
                m_pd.nFromPage = static_cast<WORD>(m_from);
                m_pd.nToPage = static_cast<WORD>(m_to);
            } else if (m_range == rad2) {
                m_pd.Flags |= PD_SELECTION;
            } else if (m_range == rad4) {
                m_pd.Flags |= PD_CURRENTPAGE;
            }
            if (m_choice.collate)
                m_pd.Flags |= PD_COLLATE;
            if (!m_choice.output.empty() && !isPdf())
                m_pd.Flags |= PD_PRINTTOFILE;
            m_pd.nCopies = (m_pd.Flags & PD_USEDEVMODECOPIES) ? 1 : static_cast<WORD>(m_choice.copies);
        }
        ReplaceHandles(m_pd.hDevMode, m_pd.hDevNames, m_choice);
        m_pd.hDC = nullptr;
        if (m_pd.Flags & (PD_RETURNDC | PD_RETURNIC)) {
            m_pd.hDC = CreatePrinterDC(m_choice, !(m_pd.Flags & PD_RETURNDC));
            if (!m_pd.hDC) {
                SetCommonDialogError(PDERR_CREATEICFAILURE);
                return FALSE;
            }
        }
        return TRUE;
    }

    PRINTDLGA& m_pd;
    bool m_printToFile = false;  // the choice for queues, kept while the PDF printer is chosen
    int m_range = rad1;  // the range chosen: rad1 all, rad2 selection, rad3 pages, rad4 current page
    UINT m_from = 0, m_to = 0;
};

} // namespace

} // namespace dialogs

BOOL PrintDlg(LPPRINTDLGA lppd)
{
    return dialogs::RunCommonDialog<dialogs::PrintDialog>(lppd);
}
