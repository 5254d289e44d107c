#include "drivers/QueryClauses.h"

CString FilterAndOrderClauses(const CDBQuery& query, const std::function<CString(const CString&)>& quoteName)
{
    CString strWhere;
    for (int i = 0; query.m_pWhere && i < query.GetWhereColumnCount(); ++i) {
        strWhere += i ? " AND \n\t" : "\n\t";
        strWhere += quoteName(query.m_pWhere[i].Column) + query.m_pWhere[i].Condition;
    }
    CString strOrder;
    for (int i = 0; query.m_pOrderBy && i < query.GetOrderColumnCount(); ++i) {
        strOrder += i ? ",\n\t" : "\n\t";
        strOrder += quoteName(query.m_pOrderBy[i].Column);
        if (!query.m_pOrderBy[i].Ascending)
            strOrder += " DESC";
    }
    CString strClauses;
    if (!strWhere.IsEmpty())
        strClauses += "\nWHERE" + strWhere;
    if (!strOrder.IsEmpty())
        strClauses += "\nORDER BY" + strOrder;
    return strClauses;
}

CString LimitClause(const CDBQuery& query, LimitSyntax syntax)
{
    CString strLimit;
    if (query.m_nLimit == 0)
        return strLimit;
    if (query.m_nOffset == 0)
        strLimit.Format("\nLIMIT %d", query.m_nLimit);
    else if (syntax == LimitSyntax::OffsetComma)
        strLimit.Format("\nLIMIT %d, %d", query.m_nOffset, query.m_nLimit);
    else
        strLimit.Format("\nLIMIT %d OFFSET %d", query.m_nLimit, query.m_nOffset);
    return strLimit;
}
