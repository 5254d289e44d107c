// The printers the print dialogs offer, what they hand back (DEVMODE and
// DEVNAMES in global memory), and the hand-off of a printed document to
// the system's print queue.
#pragma once

#include "win/CommonDialogs.h"
#include "win/Gdi.h"

#include <string>
#include <vector>

namespace dialogs {

// The printer that writes a PDF file the user names.
extern const char kPdfPrinter[];

struct PrinterList {
    std::vector<std::string> names;  // kPdfPrinter first, then the queues lpstat knows
    size_t defaultIndex = 0;         // lpstat's default destination, else the PDF file
};
PrinterList ListPrinters();

// Makes printer DCs of system queues hand their finished PDF to lp
// (lp -d queue -n copies -t title -- file) and remove it afterwards.
void InstallPrintSpooler();

struct Paper {
    short id;          // DMPAPER_*
    const char* name;
    int widthMm10;     // tenths of a millimetre, portrait
    int heightMm10;
};
const std::vector<Paper>& Papers();
const Paper& PaperById(short id);

// What the dialogs choose, and its global-memory forms.
struct PrintChoice {
    std::string printer;
    std::string output;  // the PDF file (PDF printer, or printing to a file)
    bool isDefault = false;
    short paper = DMPAPER_A4;
    bool landscape = false;
    short copies = 1;
    bool collate = false;
};
// Reads what the caller's handles hold into `choice` (missing parts stay).
void ReadHandles(HGLOBAL devMode, HGLOBAL devNames, PrintChoice& choice);
HGLOBAL MakeDevMode(const PrintChoice& choice);
HGLOBAL MakeDevNames(const PrintChoice& choice);
// Frees the caller's handles and sets new ones.
void ReplaceHandles(HGLOBAL& devMode, HGLOBAL& devNames, const PrintChoice& choice);
// A DC (or information context) for the choice.
HDC CreatePrinterDC(const PrintChoice& choice, bool informationOnly);

} // namespace dialogs
