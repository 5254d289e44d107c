// What the catalog tests share: a private copy of the shipped catalog, a key
// folder of the test's own, texts that try every quoting rule, and raw access
// to the file beside the catalog class.
#pragma once

#include "catalog/SystemCatalog.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace catalogtest {

// A text with a single quote, double quotes, a percent conversion, a
// backslash and non-ASCII letters; tagged so that every field gets its own.
CString Tricky(const char* tag);

// The bytes of a file, for looking for what must not be in it.
std::string FileBytes(const std::string& path);
bool Contains(const std::string& haystack, const CString& needle);

// Runs statements on the file through a connection of its own; fails the
// test when they fail.
void RawExec(const std::string& file, const std::string& sql);
// The first column of every row the query returns (NULL as "<null>").
std::vector<std::string> RawColumn(const std::string& file, const std::string& sql);
int RawCount(const std::string& file, const std::string& sql);

// Runs the function in a child process as the unprivileged user "nobody"
// and returns its exit status; -1 when this process cannot do that. Root
// writes to any file whatever its mode, so a read-only file is only
// read-only to someone else.
int RunAsNobody(const std::function<int()>& body);

class CatalogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Another copy of the shipped catalog in the test's folder.
    std::string CopyShipped(const std::string& name);
    // Points the per-user files at another folder (another user's, as far
    // as the password key is concerned).
    void UseConfigFolder(const std::string& folder);

    testsupport::TempDir m_dir;
    std::string m_file;          // the catalog the test works on
    std::string m_config;        // the test's own configuration folder
    CSystemCatalog m_catalog;    // open on m_file
};

} // namespace catalogtest
