// Helpers of the database-access tests: expecting a CDaoException of a
// given code, running Python's file libraries to make or check fixtures,
// and reading a whole recordset as text.
#pragma once

#include "dao/Dao.h"

#include <testsupport/TestSupport.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace daotest {

// Runs f; succeeds when it throws a CDaoException with that code whose
// description holds every one of the parts.
template <class F>
::testing::AssertionResult ThrowsDao(F&& f, long code, std::initializer_list<std::string> parts = {})
{
    try {
        f();
    } catch (CDaoException* e) {
        const long got = e->m_pErrorInfo ? e->m_pErrorInfo->m_lErrorCode : 0;
        const std::string text = e->m_pErrorInfo ? e->m_pErrorInfo->m_strDescription.GetString() : "";
        e->Delete();
        if (got != code)
            return ::testing::AssertionFailure() << "error " << got << " instead of " << code << ": " << text;
        for (const std::string& part : parts)
            if (text.find(part) == std::string::npos)
                return ::testing::AssertionFailure() << "the message \"" << text << "\" lacks \"" << part << "\"";
        return ::testing::AssertionSuccess() << text;
    }
    return ::testing::AssertionFailure() << "no exception";
}

// Runs f, failing the test with the description of any CDaoException.
template <class F> void NoDaoError(F&& f)
{
    try {
        f();
    } catch (CDaoException* e) {
        ADD_FAILURE() << "CDaoException " << e->m_pErrorInfo->m_lErrorCode << ": "
                      << e->m_pErrorInfo->m_strDescription.GetString();
        e->Delete();
    }
}

// Runs a Python 3 script (the system's, with Debian's python3-dbf,
// python3-dbfread and python3-xlwt) with the arguments; answers its
// standard output, and fails the test when it does not exit with 0.
std::string Python(const std::string& script, const std::vector<std::string>& args = {});

// Every row of the table as tab-separated value texts, NULL as "NULL".
std::vector<std::string> Rows(CDaoDatabase& db, const char* table);
// The field names and type names of a table: "NAME:Text(30)".
std::vector<std::string> Fields(CDaoDatabase& db, const char* table);

}  // namespace daotest
