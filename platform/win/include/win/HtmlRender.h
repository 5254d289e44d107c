// The HTML renderer behind the framework's HTML view: a laid-out document
// of HTML 4 (tables, the CSS of the page's style sheets and <style> blocks,
// images, links) painted through a DC, with hit-testing for links and the
// text, a selection, and keyboard focus on links.
//
// Rules:
// - A page never runs script: <script> blocks and event attributes are
//   dropped before layout, and what the renderer cannot show (:hover and
//   the like) is left out without an error.
// - Style sheets and images come through the resource loader the owner
//   sets, with the address as the page wrote it resolved against the
//   page's base address; a resource that does not load is left out.
// - The renderer shows what it is given as markup. Text from a server or a
//   file goes into a page through HtmlEscape first.
// Coordinates are document pixels: (0,0) is the page's top-left corner.
#pragma once

#include "base/Types.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace win::html {

// Text made safe to place inside markup or an attribute value.
std::string HtmlEscape(std::string_view text);

// An address resolved against a base address ("res://Ostrel.EXE/a/b.htm",
// "/path/page.html", "file:///..."): absolute ones stay as they are.
std::string ResolveUrl(const std::string& base, const std::string& href);

class Document {
public:
    // Answers the bytes of `url` (an absolute address) into `data`; false
    // when there is no such resource.
    using Loader = std::function<bool(const std::string& url, std::string& data)>;

    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    void setLoader(Loader loader);
    // Replaces the page; `baseUrl` resolves its relative addresses.
    void setHtml(const std::string& html, const std::string& baseUrl);
    void clear() { setHtml("", ""); }
    const std::string& html() const;
    std::string title() const;
    std::string plainText() const;

    // Layout: the width the page is laid out to, and its resulting size.
    void setWidth(int width);
    int width() const;
    int height() const;

    // Paints the part of the page at `scroll` into `dest` of the DC
    // (logical units of an MM_TEXT DC; printer DCs too).
    void paint(HDC hdc, const RECT& dest, POINT scroll) const;
    // Paints with the page scaled (printing): `scale` device pixels per
    // document pixel, the document rectangle `source` into `dest`.
    void paintScaled(HDC hdc, const RECT& dest, const RECT& source, double scale) const;

    // -- links --------------------------------------------------------------------
    // The link address (as written in the page) at a point, "" when none.
    std::string linkAt(POINT pt) const;
    int linkCount() const;
    std::string link(int index) const;
    // The link that has the keyboard focus (-1: none); moving wraps to none.
    int focusedLink() const;
    void setFocusedLink(int index);
    // The rectangle of a link's first line, for scrolling it into view.
    RECT linkRect(int index) const;

    // -- text selection ---------------------------------------------------------------
    // The character position nearest to a point.
    int positionAt(POINT pt) const;
    void setSelection(int anchor, int position);
    void selectAll();
    bool hasSelection() const;
    std::string selectedText() const;  // lines end with "\r\n"

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace win::html
