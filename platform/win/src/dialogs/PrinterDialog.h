// What the print dialogs share: the printer list with its three lines of
// facts, and the paper and orientation choices.
#pragma once

#include "dialogs/CommonDialog.h"
#include "dialogs/Printers.h"

namespace dialogs {

class PrinterDialog : public CommonDialog {
protected:
    // The printers into cmb4, the one of m_choice (else the default) chosen.
    void fillPrinters();
    bool isPdf() const { return m_choice.printer == kPdfPrinter; }
    // The status, type and place of the printer chosen.
    virtual void showPrinter();
    // Handles the printer list's notifications; false for other commands.
    bool printerCommand(int id, int code);

    // The papers into cmb2, the sources into cmb3, the orientation radios.
    void fillPapers();
    void readPapers();

    void problem(const std::string& text) const;

    PrinterList m_printers;
    PrintChoice m_choice;
};

} // namespace dialogs
