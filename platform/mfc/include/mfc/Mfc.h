// Everything of the platform in one include: the base, the window system
// and the application framework. The program's sources include this.
#pragma once

#include "base/Base.h"
#include "win/Win.h"
#include "win/Controls.h"
#include "win/CommonDialogs.h"

#include "mfc/ResourceIds.h"
#include "mfc/FrameworkMessages.h"
#include "mfc/CmdTarget.h"
#include "mfc/Wnd.h"
#include "mfc/Gdi.h"
#include "mfc/Menu.h"
#include "mfc/ImageList.h"
#include "mfc/MessageMap.h"
#include "mfc/WinApp.h"
#include "mfc/AfxStrings.h"
#include "mfc/ControlBar.h"
#include "mfc/Frame.h"
#include "mfc/Document.h"
#include "mfc/DocTemplate.h"
#include "mfc/View.h"
#include "mfc/Print.h"
#include "mfc/Ole.h"
