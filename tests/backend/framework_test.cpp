/*
 * Checks that a call to a path with no route answers 404 with errorKey not_found and is still
 * logged once, its target kept raw, with the /v1 prefix and the encoded slash.
 */
#include "backend/raw_client.h"
#include "support/backend_fixture.h"

#include <gtest/gtest.h>

using backendtest::RawClient;

class FrameworkTest : public BackendTest
{
};

TEST_F(FrameworkTest, UnknownPathIsLoggedAndNotFound)
{
    RawClient client(backend().port());
    const auto answer = client.signInCall("/nowhere/a%2Fb");
    EXPECT_EQ(answer.status, 404);
    EXPECT_EQ(answer.errorKey(), "not_found");
    const auto requests = backend().requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/v1/nowhere/a%2Fb");
}
