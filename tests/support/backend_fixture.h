#pragma once

#include "backend/local_backend.h"

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

// Options of an in-process back-end: the deployment's certificate, key and X-Key secrets, a
// free port, the sample accounts and cheap password hashes.
LocalBackend::Options backendOptions();

}  // namespace testsupport

// Base of the tests that talk to the local back-end. One back-end runs per test suite; before
// each test it is reset (sample data, no faults, empty request log) and AppConstants are reset
// with baseURL pointing at it. A test that overrides SetUp/TearDown calls these first.
class BackendTest : public ::testing::Test
{
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    void SetUp() override;
    void TearDown() override;

    static LocalBackend &backend() { return *backend_; }

private:
    inline static std::unique_ptr<LocalBackend> backend_;
};
