#include "transfer/DataDefinition.h"

CDataDefinition::~CDataDefinition() = default;

void CDataDefinition::SetTableCount(int nCount)
{
    // SetSize would keep the old entries; the list is meant to start afresh.
    Tables.RemoveAll();
    Tables.SetSize(nCount);
}
