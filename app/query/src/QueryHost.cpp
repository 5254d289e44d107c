#include "query/QueryHost.h"

namespace {
CQueryHost g_DefaultHost;
CQueryHost* g_pHost = nullptr;
} // namespace

CQueryHost::~CQueryHost() = default;

const AppSettings& CQueryHost::Settings()
{
    static const AppSettings defaults;
    return defaults;
}

CQueryHost& QueryHost()
{
    return g_pHost ? *g_pHost : g_DefaultHost;
}

void SetQueryHost(CQueryHost* pHost)
{
    g_pHost = pHost;
}
