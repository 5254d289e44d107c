#include "query/QueryHost.h"

#include "mfc/Mfc.h"

namespace {
CQueryHost g_DefaultHost;
CQueryHost* g_pHost = nullptr;
} // namespace

CQueryHost::~CQueryHost() = default;

UINT CQueryHost::StringListFormat()
{
    // The application registers the same name at start-up.
    return ::RegisterClipboardFormat("String List");
}

const AppSettings& CQueryHost::Settings()
{
    static const AppSettings defaults;
    return defaults;
}

#ifdef OSTREL_QUERY_APP_HOST
// The program's own host (shell/AppQueryHost.cpp): null outside the program.
CQueryHost* ApplicationQueryHost();
#endif

CQueryHost& QueryHost()
{
    if (g_pHost)
        return *g_pHost;
#ifdef OSTREL_QUERY_APP_HOST
    if (CQueryHost* pApp = ApplicationQueryHost())
        return *pApp;
#endif
    return g_DefaultHost;
}

void SetQueryHost(CQueryHost* pHost)
{
    g_pHost = pHost;
}
