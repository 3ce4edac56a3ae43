/*
 * Tests the encryption service's time text and its encrypted value. timeText writes a UTC time to
 * the millisecond and adds three more digits only when the microseconds are not a whole
 * millisecond. encryptedTime is decrypted with xkey::decrypt to check that it yields that text,
 * and getEncryptedTime is checked to carry the current UTC time, bracketed by two clock readings.
 */
#include "core/services/encryption_service.h"

#include "core/services/x_key_decryption.h"

#include <QDateTime>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace std::chrono;

namespace {

EncryptionService::TimePoint at(sys_days day, hours h, minutes m, seconds s, microseconds us)
{
    // Adds the time of day to the day, then converts the sum to the service's TimePoint.
    return EncryptionService::TimePoint(day + h + m + s + us);
}

struct TimeTextCase
{
    const char *name;
    EncryptionService::TimePoint time;
    const char *text;
};

// For example, 532118 µs gives .532118, 532000 µs gives .532, zero gives .000, and 4020 µs gives
// .004020, padded to six digits.
const TimeTextCase timeTextCases[] = {
    {"Microseconds", at(2026y / 3 / 5, 14h, 7min, 9s, 532118us), "2026-03-05 14:07:09.532118Z"},
    {"WholeMilliseconds", at(2026y / 3 / 5, 14h, 7min, 9s, 532000us), "2026-03-05 14:07:09.532Z"},
    {"WholeSecond", at(2026y / 12 / 31, 23h, 59min, 59s, 0us), "2026-12-31 23:59:59.000Z"},
    {"OneMicrosecond", at(2000y / 1 / 1, 0h, 0min, 0s, 1us), "2000-01-01 00:00:00.000001Z"},
    {"SmallMicroseconds", at(2031y / 7 / 9, 8h, 5min, 3s, 4020us), "2031-07-09 08:05:03.004020Z"},
};

// Prints a case as its expected text in gtest messages.
void PrintTo(const TimeTextCase &c, std::ostream *out)
{
    *out << c.text;
}

class TimeText : public testing::TestWithParam<TimeTextCase>
{};

TEST_P(TimeText, IsWrittenWithMillisecondsAndNonZeroMicroseconds)
{
    EXPECT_EQ(EncryptionService::timeText(GetParam().time).toStdString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(EncryptionService, TimeText, testing::ValuesIn(timeTextCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(EncryptionService, EncryptsBothTextLengthsIntoTwoBlocksWithTheDeploymentKey)
{
    const EncryptionService service;
    for (const TimeTextCase &c : timeTextCases) {
        SCOPED_TRACE(c.name);
        const QString value = service.encryptedTime(c.time);
        // Both the 24-character and the 27-character texts encrypt to 32 bytes, two 16-byte
        // blocks, which Base64 writes as 44 characters.
        EXPECT_EQ(value.size(), 44);
        EXPECT_EQ(QByteArray::fromBase64(value.toLatin1()).size(), 32);
        EXPECT_EQ(xkey::decrypt(value).toStdString(), c.text);
    }
}

TEST(EncryptionService, GivesTheCurrentUtcTimeAndAFreshValueEachTime)
{
    const EncryptionService service;
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const QString first = service.getEncryptedTime();
    const QDateTime after = QDateTime::currentDateTimeUtc();
    const QString second = service.getEncryptedTime();
    // Two calls in a row must give different values.
    EXPECT_NE(first, second);

    const QString text = xkey::decrypt(first);
    static const QRegularExpression format(QStringLiteral(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}(\d{3})?Z$)"));
    EXPECT_TRUE(format.match(text).hasMatch()) << text.toStdString();
    // The first 23 characters hold the time to the millisecond; fromString reads them as local
    // time, so they are rebuilt as UTC before the comparison.
    const QDateTime sent = QDateTime::fromString(text.left(23), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    const QDateTime sentUtc(sent.date(), sent.time(), Qt::UTC);
    // Cutting the time down to milliseconds keeps it between the two clock readings.
    EXPECT_GE(sentUtc, before) << text.toStdString();
    EXPECT_LE(sentUtc, after) << text.toStdString();
}

}  // namespace
