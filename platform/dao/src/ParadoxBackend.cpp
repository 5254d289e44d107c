#include "Backend.h"
namespace dao {
std::unique_ptr<Backend> OpenParadoxFolder(const CString& strFolder, bool bReadOnly)
{
    Fail(DAO_ERR_UNKNOWN_CONNECT, "Paradox folders are not read yet: %s.", strFolder);
}
}  // namespace dao
