// Desktop drags for headless tests, through the entry the screen display uses.
#include "win/DragDropTesting.h"

#include "dragdrop/DragDrop.h"
#include "win/Testing.h"

namespace win::testing {

DWORD desktop_drag(UINT phase, POINT screen, const DesktopDragData& data, DWORD allowedEffects, DWORD keyState)
{
    dragdrop::DesktopData d;
    d.hasText = data.hasText;
    d.text = data.text;
    d.files = data.files;
    dragdrop::FromDesktop(phase, screen, keyState, allowedEffects, std::move(d));
    pump_until_idle();
    return dragdrop::LastDelivered();
}

} // namespace win::testing
