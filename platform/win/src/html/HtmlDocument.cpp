// The HTML renderer over QTextDocument: resources through the owner's
// loader, links and selection by the document's own cursor, and painting
// into the pixels or the page of a DC.
#include "win/HtmlRender.h"

#include "gdi/DeviceContext.h"
#include "gdi/VectorPaint.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

namespace win::html {

std::string HtmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

namespace {

bool HasScheme(const std::string& s)
{
    const size_t colon = s.find(':');
    if (colon == std::string::npos || colon < 2)  // "C:" is not a scheme
        return false;
    for (size_t i = 0; i < colon; ++i)
        if (!std::isalpha(static_cast<unsigned char>(s[i])))
            return false;
    return true;
}

} // namespace

std::string ResolveUrl(const std::string& base, const std::string& href)
{
    if (href.empty() || HasScheme(href) || base.empty())
        return href;
    if (href[0] == '/' && base.rfind("res://", 0) != 0)
        return href;
    if (href[0] == '#')
        return base + href;
    std::string folder = base;
    // A file path may use either separator.
    const size_t cut = folder.find_last_of(base.rfind("res://", 0) == 0 ? "/" : "/\\");
    folder = cut == std::string::npos ? std::string() : folder.substr(0, cut + 1);
    if (base.rfind("res://", 0) == 0 && href[0] == '/') {
        const size_t moduleEnd = base.find('/', 6);
        return base.substr(0, moduleEnd) + href;
    }
    std::string out = folder + href;
    // "a/./b" and "a/x/../b".
    for (size_t p; (p = out.find("/./")) != std::string::npos;)
        out.erase(p, 2);
    for (size_t p; (p = out.find("/../")) != std::string::npos && p > 0;) {
        const size_t prev = out.rfind('/', p - 1);
        if (prev == std::string::npos)
            break;
        out.erase(prev, p + 3 - prev);
    }
    return out;
}

namespace {

class TextDocument : public QTextDocument {
public:
    Document::Loader loader;
    std::string base;

protected:
    QVariant loadResource(int type, const QUrl& name) override
    {
        if (!loader)
            return {};
        const std::string url = ResolveUrl(base, name.toString(QUrl::None).toStdString());
        std::string data;
        if (!loader(url, data))
            return {};
        const QByteArray bytes(data.data(), qsizetype(data.size()));
        if (type == QTextDocument::ImageResource) {
            QImage img;
            if (!img.loadFromData(bytes))
                return {};
            return img;
        }
        if (type == QTextDocument::StyleSheetResource)
            return QString::fromUtf8(bytes);
        return bytes;
    }
};

// Drops what would run: script blocks and on... attributes.
QString WithoutScript(const QString& html)
{
    static const QRegularExpression script(QStringLiteral("<script\\b[^>]*>.*?</script\\s*>"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression handlers(QStringLiteral("\\s+on[a-z]+\\s*=\\s*(\"[^\"]*\"|'[^']*'|[^\\s>]+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString out = html;
    out.remove(script);
    out.remove(handlers);
    return out;
}

struct LinkRange {
    int start;
    int end;
    std::string href;
};

} // namespace

struct Document::Impl {
    TextDocument doc;
    std::string html;
    int width = 640;
    std::vector<LinkRange> links;
    int focused = -1;
    int selAnchor = 0;
    int selPos = 0;

    void collectLinks()
    {
        links.clear();
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (!f.isValid() || !f.charFormat().isAnchor())
                    continue;
                const std::string href = f.charFormat().anchorHref().toStdString();
                if (href.empty())
                    continue;
                if (!links.empty() && links.back().end == f.position() && links.back().href == href)
                    links.back().end = f.position() + f.length();
                else
                    links.push_back({f.position(), f.position() + f.length(), href});
            }
        }
    }

    QAbstractTextDocumentLayout::PaintContext context(const QRectF& clip) const
    {
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = clip;
        ctx.palette.setColor(QPalette::Text, Qt::black);
        if (selAnchor != selPos) {
            QAbstractTextDocumentLayout::Selection s;
            s.cursor = QTextCursor(const_cast<TextDocument*>(&doc));
            s.cursor.setPosition(selAnchor);
            s.cursor.setPosition(selPos, QTextCursor::KeepAnchor);
            s.format.setBackground(QColor(51, 102, 204));
            s.format.setForeground(Qt::white);
            ctx.selections.append(s);
        }
        if (focused >= 0 && focused < int(links.size())) {
            QAbstractTextDocumentLayout::Selection s;
            s.cursor = QTextCursor(const_cast<TextDocument*>(&doc));
            s.cursor.setPosition(links[size_t(focused)].start);
            s.cursor.setPosition(links[size_t(focused)].end, QTextCursor::KeepAnchor);
            s.format.setBackground(QColor(220, 220, 220));
            s.format.setFontUnderline(true);
            ctx.selections.append(s);
        }
        return ctx;
    }

    void draw(QPainter& p, const QRectF& docClip) const
    {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        doc.documentLayout()->draw(&p, context(docClip));
    }
};

Document::Document() : d(std::make_unique<Impl>())
{
    gdi::EnsureGuiApplication();
    d->doc.setDocumentMargin(8);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(13);
    d->doc.setDefaultFont(f);
    d->doc.setTextWidth(d->width);
}

Document::~Document() = default;

void Document::setLoader(Loader loader) { d->doc.loader = std::move(loader); }

void Document::setHtml(const std::string& html, const std::string& baseUrl)
{
    d->html = html;
    d->doc.base = baseUrl;
    d->doc.clear();
    // Resources are cached per document: a new page loads its own.
    d->doc.setMetaInformation(QTextDocument::DocumentUrl, QString::fromStdString(baseUrl));
    d->doc.setHtml(WithoutScript(QString::fromUtf8(html.data(), qsizetype(html.size()))));
    d->doc.setTextWidth(d->width);
    d->focused = -1;
    d->selAnchor = d->selPos = 0;
    d->collectLinks();
}

const std::string& Document::html() const { return d->html; }
std::string Document::title() const { return d->doc.metaInformation(QTextDocument::DocumentTitle).toStdString(); }
std::string Document::plainText() const { return d->doc.toPlainText().toStdString(); }

void Document::setWidth(int width)
{
    d->width = std::max(1, width);
    d->doc.setTextWidth(d->width);
}

int Document::width() const { return int(std::ceil(d->doc.size().width())); }
int Document::height() const { return int(std::ceil(d->doc.size().height())); }

void Document::paint(HDC hdc, const RECT& dest, POINT scroll) const
{
    const RECT source{scroll.x, scroll.y, scroll.x + (dest.right - dest.left), scroll.y + (dest.bottom - dest.top)};
    paintScaled(hdc, dest, source, 1.0);
}

void Document::paintScaled(HDC hdc, const RECT& dest, const RECT& source, double scale) const
{
    auto dc = gdi::LookupDC(hdc);
    if (!dc || !dc->canDraw())
        return;
    const QRect devDest = dc->toDeviceRect(dest.left, dest.top, dest.right, dest.bottom);
    const QRectF docClip(source.left, source.top, source.right - source.left, source.bottom - source.top);
    auto paintWith = [&](QPainter& p) {
        p.translate(devDest.topLeft());
        p.scale(scale, scale);
        p.translate(-source.left, -source.top);
        p.setClipRect(docClip, Qt::IntersectClip);
        d->draw(p, docClip);
    };
    if (dc->isVector()) {
        QPainter* p = gdi::BeginVector(*dc);
        if (!p)
            return;
        p->setClipRect(devDest, Qt::IntersectClip);
        paintWith(*p);
        gdi::EndVector(p);
        return;
    }
    QImage* image = dc->beginRaster();
    if (!image)
        return;
    const QRegion clip = dc->effectiveClip().intersected(devDest);
    if (clip.isEmpty())
        return;
    {
        QPainter p(image);
        p.translate(dc->imageOffset());
        p.setClipRegion(clip);
        paintWith(p);
    }
    dc->commit(clip.boundingRect());
}

std::string Document::linkAt(POINT pt) const
{
    return d->doc.documentLayout()->anchorAt(QPointF(pt.x, pt.y)).toStdString();
}

int Document::linkCount() const { return int(d->links.size()); }
std::string Document::link(int index) const
{
    return index >= 0 && index < linkCount() ? d->links[size_t(index)].href : std::string();
}
int Document::focusedLink() const { return d->focused; }
void Document::setFocusedLink(int index) { d->focused = index >= 0 && index < linkCount() ? index : -1; }

RECT Document::linkRect(int index) const
{
    if (index < 0 || index >= linkCount())
        return {};
    QTextCursor c(&d->doc);
    c.setPosition(d->links[size_t(index)].start);
    const QTextBlock block = c.block();
    const QRectF br = d->doc.documentLayout()->blockBoundingRect(block);
    const QTextLayout* layout = block.layout();
    const int inBlock = c.position() - block.position();
    const QTextLine line = layout ? layout->lineForTextPosition(inBlock) : QTextLine();
    if (!line.isValid())
        return {LONG(br.left()), LONG(br.top()), LONG(br.right()), LONG(br.bottom())};
    const double x = line.cursorToX(inBlock);
    return {LONG(br.left() + x), LONG(br.top() + line.y()), LONG(br.left() + x + 40), LONG(br.top() + line.y() + line.height())};
}

int Document::positionAt(POINT pt) const
{
    const int p = d->doc.documentLayout()->hitTest(QPointF(pt.x, pt.y), Qt::FuzzyHit);
    return std::max(0, p);
}

void Document::setSelection(int anchor, int position)
{
    const int max = std::max(0, d->doc.characterCount() - 1);
    d->selAnchor = std::clamp(anchor, 0, max);
    d->selPos = std::clamp(position, 0, max);
}

void Document::selectAll() { setSelection(0, d->doc.characterCount() - 1); }
bool Document::hasSelection() const { return d->selAnchor != d->selPos; }

std::string Document::selectedText() const
{
    QTextCursor c(&d->doc);
    c.setPosition(d->selAnchor);
    c.setPosition(d->selPos, QTextCursor::KeepAnchor);
    QString t = c.selection().toPlainText();
    t.remove(QChar::ObjectReplacementCharacter);
    t.replace(QChar::Nbsp, QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t.toStdString();
}

} // namespace win::html
