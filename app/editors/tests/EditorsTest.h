// The object editors' tests: a headless desktop and an application object,
// connections to the servers of scripts/test, the statements the editors
// logged, and the servers' own clients for checking what reached them.
#pragma once

#include "corvale/Corvale.h"
#include "editors/EditorServices.h"
#include "mfc/Mfc.h"
#include "testsupport/TestSupport.h"
#include "win/Responder.h"
#include "win/Testing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace edtest {

SERVERID PgLogin(const std::string& database = "postgres");
SERVERID MyLogin(const std::string& database = "");

// A name no other test program running beside this one uses.
std::string Unique(const std::string& stem);

class EditorsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A connected CSQLDB that the fixture closes and deletes at the end
    // (expects inside; null on failure).
    CSQLDB* Connect(const SERVERID& login);

    // Runs SQL through the server's own client; its output, rows one a
    // line, fields split by "|".
    std::string Psql(const std::string& sql, const std::string& database = "postgres");
    std::string Maria(const std::string& sql, const std::string& database = "");

    // Everything the editors wrote to the server-SQL log.
    std::vector<std::string> logged;
    win::testing::HeadlessDesktop* desk = nullptr;
    CFrameWnd* frame = nullptr;

private:
    std::vector<std::unique_ptr<CSQLDB>> m_connections;
};

// Pumps the application's loop until nothing is left.
void Pump();

} // namespace edtest
