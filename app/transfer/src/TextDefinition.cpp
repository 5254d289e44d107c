#include "transfer/TextDefinition.h"

CTextDefinition::CTextDefinition()
{
    static const char* const kTypeNames[TEXTTYPE_COUNT] = {
        "Datetime", "Date", "Decimal", "Integer", "Time", "Varchar", "Memo",
    };
    for (int i = 0; i < TEXTTYPE_COUNT; ++i) {
        Types[i].Name = kTypeNames[i];
        Types[i].Id = i;
    }
}

CTextDefinition::~CTextDefinition() = default;

void CTextDefinition::SetFieldCount(int nCount)
{
    // SetSize would keep the old fields; the count is meant to start afresh.
    Fields.RemoveAll();
    Fields.SetSize(nCount);
}

void CTextDefinition::SetRestrictionCount(int nCount)
{
    Restrictions.RemoveAll();
    Restrictions.SetSize(nCount);
}
