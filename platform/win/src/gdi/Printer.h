// Printer DCs write their pages to a PDF document through QPdfWriter. A DC for
// a named printer writes a temporary file that a spooler hook (installed by
// the print dialog) hands to the system's print queue at EndDoc; a DC for a
// ".pdf" name writes that file.
#pragma once

#include "win/Gdi.h"

#include <QPageSize>
#include <QString>

#include <functional>
#include <memory>

class QPainter;
class QPdfWriter;

namespace gdi {

struct PrintSettings {
    QString printerName;  // the device name given to CreateDC
    QString outputPath;   // the PDF file
    bool toFile = false;  // the caller named the file: nothing is spooled
    int dpi = 600;
    bool landscape = false;
    QPageSize pageSize{QPageSize::A4};
    int copies = 1;
    bool color = true;
};

class PrintJob {
public:
    explicit PrintJob(PrintSettings settings);
    ~PrintJob();

    const PrintSettings& settings() const { return m_settings; }
    void applyDevMode(const DEVMODEA& dm);

    // Page size in device pixels (the whole sheet: PDF has no unprintable margin).
    QSize pagePixels() const;
    int startDoc(const DOCINFOA* info);
    int startPage();
    int endPage(HDC hdc);
    int endDoc();
    int abortDoc();
    bool inDocument() const { return m_painter != nullptr; }
    bool inPage() const { return m_inPage; }
    QPainter* painter() const { return m_inPage ? m_painter.get() : nullptr; }
    QString documentPath() const { return m_path; }
    ABORTPROC abortProc = nullptr;

private:
    PrintSettings m_settings;
    QString m_path;
    QString m_docName;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    bool m_inPage = false;
    int m_pages = 0;
    int m_jobId = 0;
};

// The finished document of a printer DC: what the spooler gets.
struct PrintedDocument {
    QString printerName;
    QString path;
    QString documentName;
    int copies = 1;
    int pages = 0;
};
// Installed by the print dialog: called at EndDoc for printer (not file) DCs.
// Without a spooler the PDF file stays where it was written.
void SetPrintSpooler(std::function<void(const PrintedDocument&)> spooler);
// The PDF file a printer DC writes (or wrote); empty for other DCs.
QString PrinterDocumentPath(HDC hdc);

} // namespace gdi
