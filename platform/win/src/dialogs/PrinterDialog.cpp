#include "dialogs/PrinterDialog.h"

#include "win/Controls.h"
#include "win/MessageBox.h"

namespace dialogs {

void PrinterDialog::fillPrinters()
{
    m_printers = ListPrinters();
    HWND combo = GetDlgItem(m_hwnd, cmb4);
    size_t selected = m_printers.defaultIndex;
    for (size_t i = 0; i < m_printers.names.size(); ++i) {
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_printers.names[i].c_str()));
        if (m_printers.names[i] == m_choice.printer)
            selected = i;
    }
    SendMessage(combo, CB_SETCURSEL, selected, 0);
    m_choice.printer = m_printers.names[selected];
    showPrinter();
}

void PrinterDialog::showPrinter()
{
    m_choice.isDefault = m_choice.printer == m_printers.names[m_printers.defaultIndex];
    SetDlgItemText(m_hwnd, stc12, m_choice.isDefault ? "Default printer; Ready" : "Ready");
    SetDlgItemText(m_hwnd, stc11, isPdf() ? "Portable Document Format" : "Print queue");
    SetDlgItemText(m_hwnd, stc14, isPdf() ? "The file named below" : m_choice.printer.c_str());
}

bool PrinterDialog::printerCommand(int id, int code)
{
    if (id != cmb4 || code != CBN_SELCHANGE)
        return false;
    LRESULT i = SendDlgItemMessage(m_hwnd, cmb4, CB_GETCURSEL, 0, 0);
    if (i >= 0 && size_t(i) < m_printers.names.size()) {
        m_choice.printer = m_printers.names[size_t(i)];
        showPrinter();
    }
    return true;
}

void PrinterDialog::fillPapers()
{
    HWND combo = GetDlgItem(m_hwnd, cmb2);
    for (size_t i = 0; i < Papers().size(); ++i) {
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Papers()[i].name));
        if (Papers()[i].id == m_choice.paper)
            SendMessage(combo, CB_SETCURSEL, i, 0);
    }
    SendDlgItemMessage(m_hwnd, cmb3, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Automatically Select"));
    SendDlgItemMessage(m_hwnd, cmb3, CB_SETCURSEL, 0, 0);
    CheckRadioButton(m_hwnd, rad1, rad2, m_choice.landscape ? rad2 : rad1);
}

void PrinterDialog::readPapers()
{
    LRESULT i = SendDlgItemMessage(m_hwnd, cmb2, CB_GETCURSEL, 0, 0);
    if (i >= 0 && size_t(i) < Papers().size())
        m_choice.paper = Papers()[size_t(i)].id;
    m_choice.landscape = IsDlgButtonChecked(m_hwnd, rad2) == BST_CHECKED;
}

void PrinterDialog::problem(const std::string& text) const
{
    char caption[64] = {};
    GetWindowText(m_hwnd, caption, sizeof caption);
    MessageBox(m_hwnd, text.c_str(), caption, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace dialogs
