#include "controls/Registration.h"

#include "core/WindowClass.h"
#include "win/Controls.h"
#include "win/Input.h"
#include "win/Animate.h"
#include "win/DateTimePick.h"
#include "win/MonthCal.h"
#include "win/Progress.h"
#include "win/ReBar.h"
#include "win/UpDown.h"

namespace controls {

namespace {

void Register(const char* name, WNDPROC proc, UINT style, LPCSTR cursor)
{
    WNDCLASSEX wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = proc;
    // Room for the control object (ControlWindow.h).
    wc.cbWndExtra = sizeof(void*);
    wc.hCursor = LoadCursor(nullptr, cursor);
    wc.lpszClassName = name;
    core::RegisterSystemClass(wc);
}

} // namespace

void RegisterCommonControlClasses2()
{
    Register(PROGRESS_CLASS, ProgressProc(), CS_HREDRAW | CS_VREDRAW, IDC_ARROW);
    Register(UPDOWN_CLASS, UpDownProc(), CS_HREDRAW | CS_VREDRAW, IDC_ARROW);
    Register(MONTHCAL_CLASS, MonthCalProc(), CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW);
    Register(DATETIMEPICK_CLASS, DateTimePickProc(), CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW);
    Register(ANIMATE_CLASS, AnimateProc(), CS_HREDRAW | CS_VREDRAW, IDC_ARROW);
    Register(REBARCLASSNAME, ReBarProc(), CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW);
}

void RegisterControlClasses()
{
    Register(WC_BUTTON, ButtonProc(), CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW);
    Register(WC_STATIC, StaticProc(), CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW);
    Register(WC_EDIT, EditProc(), CS_DBLCLKS, IDC_IBEAM);
    Register(WC_LISTBOX, ListBoxProc(), CS_DBLCLKS, IDC_ARROW);
    Register(WC_COMBOBOX, ComboBoxProc(), CS_DBLCLKS, IDC_ARROW);
    // The dropped list of a combo box keeps the pixels it covers.
    Register(WC_COMBOLBOX, ComboListProc(), CS_DBLCLKS | CS_SAVEBITS, IDC_ARROW);
    Register(WC_SCROLLBAR, ScrollBarProc(), CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW);
    RegisterCommonControlClasses2();
}

} // namespace controls
