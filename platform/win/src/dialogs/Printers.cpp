#include "dialogs/Printers.h"

#include "base/GlobalMemory.h"
#include "gdi/Printer.h"
#include "shell/Programs.h"

#include <QFile>

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace dialogs {

const char kPdfPrinter[] = "PDF file";

namespace {

constexpr char kDriver[] = "ostrel";
constexpr short kCollateTrue = 1;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (!line.empty())
            out.push_back(line);
    }
    return out;
}

// The PDF printer writes a file in any case: without a name, a default one.
std::string OutputOf(const PrintChoice& choice)
{
    if (choice.printer == kPdfPrinter && choice.output.empty()) {
        const char* home = std::getenv("HOME");
        return std::string(home && *home ? home : "/tmp") + "/output.pdf";
    }
    return choice.output;
}

} // namespace

PrinterList ListPrinters()
{
    PrinterList list;
    list.names.push_back(kPdfPrinter);
    shell::ProgramResult queues = shell::RunProgram({"lpstat", "-e"}, false, 3000);
    if (!queues.started || queues.exitCode != 0)
        return list;
    for (const std::string& name : Lines(queues.output))
        if (name.find_first_of(" \t") == std::string::npos)
            list.names.push_back(name);
    // "system default destination: office"
    shell::ProgramResult def = shell::RunProgram({"lpstat", "-d"}, false, 3000);
    for (const std::string& line : Lines(def.output)) {
        size_t colon = line.rfind(": ");
        if (colon == std::string::npos)
            continue;
        std::string name = line.substr(colon + 2);
        for (size_t i = 1; i < list.names.size(); ++i)
            if (list.names[i] == name)
                list.defaultIndex = i;
    }
    return list;
}

void InstallPrintSpooler()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    gdi::SetPrintSpooler([](const gdi::PrintedDocument& doc) {
        std::string path = doc.path.toStdString();
        std::vector<std::string> argv = {"lp", "-d", doc.printerName.toStdString(), "-n",
                                         std::to_string(doc.copies > 0 ? doc.copies : 1)};
        if (!doc.documentName.isEmpty()) {
            argv.push_back("-t");
            argv.push_back(doc.documentName.toStdString());
        }
        argv.push_back("--");
        argv.push_back(path);
        shell::RunProgram(argv, false, 30000);
        // lp has copied the document into its queue (or failed): either way
        // the temporary file has served.
        QFile::remove(doc.path);
    });
}

const std::vector<Paper>& Papers()
{
    static const std::vector<Paper> papers = {
        {DMPAPER_A4, "A4", 2100, 2970},          {DMPAPER_LETTER, "Letter", 2159, 2794},
        {DMPAPER_LEGAL, "Legal", 2159, 3556},     {DMPAPER_A3, "A3", 2970, 4200},
        {DMPAPER_A5, "A5", 1480, 2100},          {DMPAPER_B5, "B5 (JIS)", 1820, 2570},
        {DMPAPER_EXECUTIVE, "Executive", 1842, 2667}, {DMPAPER_TABLOID, "Tabloid", 2794, 4318},
    };
    return papers;
}

const Paper& PaperById(short id)
{
    for (const Paper& p : Papers())
        if (p.id == id)
            return p;
    return Papers().front();
}

void ReadHandles(HGLOBAL devMode, HGLOBAL devNames, PrintChoice& choice)
{
    if (devMode && GlobalSize(devMode) >= sizeof(DEVMODEA)) {
        if (auto* dm = static_cast<const DEVMODEA*>(GlobalLock(devMode))) {
            choice.printer.assign(reinterpret_cast<const char*>(dm->dmDeviceName),
                                  strnlen(reinterpret_cast<const char*>(dm->dmDeviceName), CCHDEVICENAME));
            if (dm->dmFields & DM_PAPERSIZE)
                choice.paper = PaperById(dm->dmPaperSize).id;
            if (dm->dmFields & DM_ORIENTATION)
                choice.landscape = dm->dmOrientation == DMORIENT_LANDSCAPE;
            if ((dm->dmFields & DM_COPIES) && dm->dmCopies > 0)
                choice.copies = dm->dmCopies;
            if (dm->dmFields & DM_COLLATE)
                choice.collate = dm->dmCollate == kCollateTrue;
            GlobalUnlock(devMode);
        }
    }
    if (devNames && GlobalSize(devNames) > sizeof(DEVNAMES)) {
        SIZE_T size = GlobalSize(devNames);
        if (auto* dn = static_cast<const DEVNAMES*>(GlobalLock(devNames))) {
            const char* base = reinterpret_cast<const char*>(dn);
            auto text = [&](WORD offset) {
                return offset < size ? std::string(base + offset, strnlen(base + offset, size - offset)) : std::string();
            };
            std::string device = text(dn->wDeviceOffset);
            if (!device.empty())
                choice.printer = device;
            choice.output = text(dn->wOutputOffset);
            GlobalUnlock(devNames);
        }
    }
}

HGLOBAL MakeDevMode(const PrintChoice& choice)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEA));
    auto* dm = h ? static_cast<DEVMODEA*>(GlobalLock(h)) : nullptr;
    if (!dm)
        return h;
    std::strncpy(reinterpret_cast<char*>(dm->dmDeviceName), choice.printer.c_str(), CCHDEVICENAME - 1);
    dm->dmSpecVersion = 0x0401;
    dm->dmSize = sizeof(DEVMODEA);
    dm->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_COLLATE | DM_COLOR | DM_PRINTQUALITY;
    dm->dmOrientation = choice.landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    dm->dmPaperSize = choice.paper;
    dm->dmCopies = choice.copies;
    dm->dmCollate = choice.collate ? kCollateTrue : 0;
    dm->dmColor = DMCOLOR_COLOR;
    dm->dmPrintQuality = 600;
    GlobalUnlock(h);
    return h;
}

HGLOBAL MakeDevNames(const PrintChoice& choice)
{
    std::string strings;
    WORD driver = sizeof(DEVNAMES);
    strings += kDriver;
    strings.push_back('\0');
    WORD device = static_cast<WORD>(sizeof(DEVNAMES) + strings.size());
    strings += choice.printer;
    strings.push_back('\0');
    WORD output = static_cast<WORD>(sizeof(DEVNAMES) + strings.size());
    strings += OutputOf(choice);
    strings.push_back('\0');
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES) + strings.size());
    auto* dn = h ? static_cast<DEVNAMES*>(GlobalLock(h)) : nullptr;
    if (!dn)
        return h;
    dn->wDriverOffset = driver;
    dn->wDeviceOffset = device;
    dn->wOutputOffset = output;
    dn->wDefault = choice.isDefault ? DN_DEFAULTPRN : 0;
    std::memcpy(reinterpret_cast<char*>(dn) + sizeof(DEVNAMES), strings.data(), strings.size());
    GlobalUnlock(h);
    return h;
}

void ReplaceHandles(HGLOBAL& devMode, HGLOBAL& devNames, const PrintChoice& choice)
{
    if (devMode)
        GlobalFree(devMode);
    if (devNames)
        GlobalFree(devNames);
    devMode = MakeDevMode(choice);
    devNames = MakeDevNames(choice);
}

HDC CreatePrinterDC(const PrintChoice& choice, bool informationOnly)
{
    InstallPrintSpooler();
    HGLOBAL mode = MakeDevMode(choice);
    auto* dm = static_cast<const DEVMODEA*>(GlobalLock(mode));
    std::string path = OutputOf(choice);
    const char* output = path.empty() ? nullptr : path.c_str();
    HDC dc = informationOnly ? CreateIC(kDriver, choice.printer.c_str(), output, dm)
                             : CreateDC(kDriver, choice.printer.c_str(), output, dm);
    GlobalUnlock(mode);
    GlobalFree(mode);
    return dc;
}

} // namespace dialogs
