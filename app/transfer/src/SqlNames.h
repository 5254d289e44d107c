// Names and literals in the statements the jobs write themselves, quoted as
// the target engine reads them.
#pragma once

#include "base/String.h"

class CSQLDB;

namespace transfer_detail {

CString QuoteName(int nEngine, const CString& strName);
// schema.table, or the table alone without a schema.
CString QualifiedName(int nEngine, const CString& strSchema, const CString& strTable);
// Splits "schema.table" at its first ".".
void SplitTableName(const CString& strName, CString& strSchema, CString& strTable);

} // namespace transfer_detail
