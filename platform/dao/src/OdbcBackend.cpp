#include "Backend.h"
namespace dao {
std::unique_ptr<Backend> OpenOdbcSource(const CString& strConnect, bool bReadOnly)
{
    Fail(DAO_ERR_UNKNOWN_CONNECT, "ODBC is not read yet: %s.", strConnect);
}
}  // namespace dao
std::vector<CDaoDataSource> AfxDaoListDataSources()
{
    return {};
}
