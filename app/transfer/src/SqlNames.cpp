#include "SqlNames.h"

#include "corvale/Records.h"

namespace transfer_detail {

CString QuoteName(int nEngine, const CString& strName)
{
    const char q = nEngine == DBENGINE_MYSQL ? '`' : '"';
    CString strBody = strName;
    strBody.Replace(CString(q, 1), CString(q, 2));
    return CString(q, 1) + strBody + CString(q, 1);
}

CString QualifiedName(int nEngine, const CString& strSchema, const CString& strTable)
{
    if (strSchema.IsEmpty())
        return QuoteName(nEngine, strTable);
    return QuoteName(nEngine, strSchema) + "." + QuoteName(nEngine, strTable);
}

void SplitTableName(const CString& strName, CString& strSchema, CString& strTable)
{
    const int nDot = strName.Find('.');
    if (nDot < 0) {
        strSchema.Empty();
        strTable = strName;
    } else {
        strSchema = strName.Left(nDot);
        strTable = strName.Mid(nDot + 1);
    }
}

} // namespace transfer_detail
