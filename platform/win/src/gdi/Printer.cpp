#include "gdi/Printer.h"

#include "gdi/DeviceContext.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <atomic>

namespace gdi {

namespace {

std::function<void(const PrintedDocument&)>& Spooler()
{
    static std::function<void(const PrintedDocument&)> spooler;
    return spooler;
}

QPageSize PaperSize(short paper)
{
    switch (paper) {
    case DMPAPER_LETTER: return QPageSize(QPageSize::Letter);
    case DMPAPER_LEGAL: return QPageSize(QPageSize::Legal);
    case DMPAPER_TABLOID: return QPageSize(QPageSize::Tabloid);
    case DMPAPER_LEDGER: return QPageSize(QPageSize::Ledger);
    case DMPAPER_EXECUTIVE: return QPageSize(QPageSize::Executive);
    case DMPAPER_A3: return QPageSize(QPageSize::A3);
    case DMPAPER_A5: return QPageSize(QPageSize::A5);
    case DMPAPER_B4: return QPageSize(QPageSize::B4);
    case DMPAPER_B5: return QPageSize(QPageSize::B5);
    default: return QPageSize(QPageSize::A4);
    }
}

} // namespace

PrintJob::PrintJob(PrintSettings settings) : m_settings(std::move(settings)), m_path(m_settings.outputPath) {}

PrintJob::~PrintJob()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

void PrintJob::applyDevMode(const DEVMODEA& dm)
{
    if (dm.dmFields & DM_ORIENTATION)
        m_settings.landscape = dm.dmOrientation == DMORIENT_LANDSCAPE;
    if (dm.dmFields & DM_PAPERSIZE)
        m_settings.pageSize = PaperSize(dm.dmPaperSize);
    if ((dm.dmFields & DM_PAPERLENGTH) && (dm.dmFields & DM_PAPERWIDTH) && dm.dmPaperLength > 0 && dm.dmPaperWidth > 0)
        m_settings.pageSize = QPageSize(QSizeF(dm.dmPaperWidth / 10.0, dm.dmPaperLength / 10.0), QPageSize::Millimeter);
    if ((dm.dmFields & DM_COPIES) && dm.dmCopies > 0)
        m_settings.copies = dm.dmCopies;
    if ((dm.dmFields & DM_PRINTQUALITY) && dm.dmPrintQuality > 0)
        m_settings.dpi = std::min<int>(dm.dmPrintQuality, 2400);
    if (dm.dmFields & DM_COLOR)
        m_settings.color = dm.dmColor != DMCOLOR_MONOCHROME;
}

QSize PrintJob::pagePixels() const
{
    const QSize portrait = m_settings.pageSize.sizePixels(m_settings.dpi);
    return m_settings.landscape ? portrait.transposed() : portrait;
}

int PrintJob::startDoc(const DOCINFOA* info)
{
    if (m_writer)
        return SP_ERROR;
    EnsureGuiApplication();
    if (info && info->lpszOutput && *info->lpszOutput) {
        m_path = QString::fromUtf8(info->lpszOutput);
        m_settings.toFile = true;
    }
    m_docName = info && info->lpszDocName ? QString::fromUtf8(info->lpszDocName) : QString();
    m_writer = std::make_unique<QPdfWriter>(m_path);
    m_writer->setResolution(m_settings.dpi);
    m_writer->setPageLayout(QPageLayout(m_settings.pageSize,
                                        m_settings.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                        QMarginsF(0, 0, 0, 0)));
    m_writer->setTitle(m_docName);
    m_writer->setCreator(QStringLiteral("Ostrel"));
    m_painter = std::make_unique<QPainter>();
    m_pages = 0;
    static std::atomic<int> jobs{0};
    m_jobId = ++jobs;
    return m_jobId;
}

int PrintJob::startPage()
{
    if (!m_writer || m_inPage)
        return SP_ERROR;
    if (m_pages == 0) {
        if (!m_painter->begin(m_writer.get()))
            return SP_ERROR; // the file cannot be written
    } else if (!m_writer->newPage()) {
        return SP_ERROR;
    }
    m_inPage = true;
    return 1;
}

int PrintJob::endPage(HDC hdc)
{
    if (!m_inPage)
        return SP_ERROR;
    m_inPage = false;
    ++m_pages;
    if (abortProc && !abortProc(hdc, 0)) {
        abortDoc();
        return SP_APPABORT;
    }
    return 1;
}

int PrintJob::endDoc()
{
    if (!m_writer)
        return SP_ERROR;
    if (m_inPage)
        endPage(nullptr);
    const bool written = m_painter->isActive();
    if (written)
        m_painter->end();
    m_painter.reset();
    m_writer.reset();
    if (written && !m_settings.toFile && Spooler())
        Spooler()({m_settings.printerName, m_path, m_docName, m_settings.copies, m_pages});
    return 1;
}

int PrintJob::abortDoc()
{
    if (!m_writer)
        return SP_ERROR;
    if (m_painter->isActive())
        m_painter->end();
    m_painter.reset();
    m_writer.reset();
    m_inPage = false;
    QFile::remove(m_path);
    return 1;
}

void SetPrintSpooler(std::function<void(const PrintedDocument&)> spooler) { Spooler() = std::move(spooler); }

QString PrinterDocumentPath(HDC hdc)
{
    auto dc = LookupDC(hdc);
    return dc && dc->printJob ? dc->printJob->documentPath() : QString();
}

} // namespace gdi

using namespace gdi;

namespace {

PrintJob* Job(HDC hdc)
{
    auto dc = LookupDC(hdc);
    return dc && dc->kind() == DcKind::Printer ? dc->printJob.get() : nullptr;
}

} // namespace

int StartDoc(HDC hdc, const DOCINFOA* lpdi)
{
    PrintJob* job = Job(hdc);
    return job ? job->startDoc(lpdi) : SP_ERROR;
}

int EndDoc(HDC hdc)
{
    PrintJob* job = Job(hdc);
    return job ? job->endDoc() : SP_ERROR;
}

int AbortDoc(HDC hdc)
{
    PrintJob* job = Job(hdc);
    return job ? job->abortDoc() : SP_ERROR;
}

int StartPage(HDC hdc)
{
    auto dc = LookupDC(hdc);
    PrintJob* job = Job(hdc);
    if (!job)
        return SP_ERROR;
    const int result = job->startPage();
    if (result > 0)
        dc->clipChanged();
    return result;
}

int EndPage(HDC hdc)
{
    PrintJob* job = Job(hdc);
    return job ? job->endPage(hdc) : SP_ERROR;
}

int SetAbortProc(HDC hdc, ABORTPROC proc)
{
    PrintJob* job = Job(hdc);
    if (!job)
        return SP_ERROR;
    job->abortProc = proc;
    return 1;
}
