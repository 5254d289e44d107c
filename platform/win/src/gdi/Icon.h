// Icon and cursor objects behind HICON/HCURSOR, and what the window system
// needs of them: a cursor as an ARGB image with its hot spot.
#pragma once

#include "gdi/ImageCodec.h"
#include "gdi/ObjectTable.h"
#include "win/Gdi.h"

#include <QImage>
#include <QPoint>

#include <memory>

namespace gdi {

class Icon : public GdiObject {
public:
    using Handle = HICON;
    static bool matches(DWORD type) { return type == OBJ_ICON_INTERNAL; }
    explicit Icon(IconImage img) : GdiObject(OBJ_ICON_INTERNAL), image(std::move(img)) {}

    IconImage image;
};

HICON MakeIcon(IconImage image);
std::shared_ptr<Icon> LookupIcon(HICON icon);

// A cursor (or icon) as the window system shows it; false for a bad handle.
bool CursorImage(HCURSOR cursor, QImage* argb, QPoint* hotspot);
// A cursor made from an ARGB image (for the standard cursors).
HCURSOR MakeCursor(const QImage& argb, QPoint hotspot);

// Resources come with the resource loader, which installs itself here:
// LoadImage without LR_LOADFROMFILE asks it.
using ResourceImageLoader = HANDLE (*)(HINSTANCE, LPCSTR name, UINT type, int cx, int cy, UINT flags);
void SetResourceImageLoader(ResourceImageLoader loader);

} // namespace gdi
