/*
 * Checks that json::readBareInteger accepts one JSON integer, including surrounding whitespace and
 * values beyond 32 bits. It must throw JsonFormatError for empty input, fractions, strings,
 * containers, several values, literals and trailing junk.
 */
#include "core/utils/json.h"

#include <gtest/gtest.h>

TEST(JsonBareInteger, ReadsOneIntegerAndNothingElse)
{
    const struct
    {
        const char *body;
        qint64 value;
    } read[] = {
        {"0", 0}, {"12", 12}, {" 12\n", 12}, {"-3", -3}, {"3000000005", 3000000005LL},
    };
    for (const auto &c : read) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(json::readBareInteger(QString::fromLatin1(c.body)), c.value);
    }

    const char *refused[] = {"", "12.5", "\"12\"", "[12]", "{}", "12 13", "12,13", "null", "true", "1e3x"};
    for (const char *body : refused) {
        SCOPED_TRACE(body);
        EXPECT_THROW(json::readBareInteger(QString::fromLatin1(body)), JsonFormatError);
    }
}
