// Runs a test in Central European time (UTC+1, daylight saving time UTC+2
// from the last Sunday of March to the last Sunday of October), whatever zone
// the machine is in, and puts the machine's zone back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

class CentralEuropeanTime : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* old = getenv("TZ");
        m_hadZone = old != nullptr;
        if (old)
            m_oldZone = old;
        // A POSIX rule needs no zone database on the machine.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }
    void TearDown() override
    {
        if (m_hadZone)
            setenv("TZ", m_oldZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_hadZone = false;
    std::string m_oldZone;
};
