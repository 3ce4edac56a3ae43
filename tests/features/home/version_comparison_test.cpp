/*
 * Tests HomeController::isUpdateNeeded(installed, minimum). The parameterised cases show that it
 * compares major, then minor, then patch as numbers. The result is false whenever either string
 * lacks exactly three dot-separated parts, and also when the installed string is empty. Three
 * parts that are not whole numbers throw Failure::unreadableAnswer(true) instead of returning.
 */
#include "features/home/controllers/home_controller.h"

#include "core/models/failure.h"

#include <gtest/gtest.h>

namespace {

// name becomes the gtest parameter name, so it may hold only letters, digits and underscores.
struct VersionCase
{
    const char *name;
    const char *installed;
    const char *minimum;
    bool updateNeeded;
};

class VersionComparisonTest : public ::testing::TestWithParam<VersionCase>
{};

TEST_P(VersionComparisonTest, ComparesMajorThenMinorThenPatch)
{
    const VersionCase &c = GetParam();
    EXPECT_EQ(HomeController::isUpdateNeeded(QString::fromLatin1(c.installed), QString::fromLatin1(c.minimum)),
              c.updateNeeded);
}

// Numeric parts matter here: 1.9.0 against 1.10.0 needs an update because 9 < 10, although "1.9"
// sorts after "1.10" as text. With weights of 100 per level, 1.100.0 and 2.0.0 would both score
// 200.
INSTANTIATE_TEST_SUITE_P(Versions, VersionComparisonTest,
                         ::testing::Values(VersionCase{"MinorTenAboveNine", "1.9.0", "1.10.0", true},
                                           VersionCase{"NewerMajorOverLargeMinor", "2.0.0", "1.99.999", false},
                                           VersionCase{"Equal", "1.2.3", "1.2.3", false},
                                           VersionCase{"OlderPatch", "1.2.2", "1.2.3", true},
                                           VersionCase{"NewerPatch", "1.2.4", "1.2.3", false},
                                           // A weighted sum ranks these pairs equal; the parts do not.
                                           VersionCase{"LargeMinorBelowNextMajor", "1.100.0", "2.0.0", true},
                                           VersionCase{"NextMajorAboveLargeMinor", "2.0.0", "1.100.0", false},
                                           VersionCase{"LargePatchBelowNextMinor", "1.0.1000", "1.1.0", true},
                                           VersionCase{"ZeroMajor", "0.9.9", "1.0.0", true},
                                           VersionCase{"TwoDigitMajor", "10.0.0", "9.99.99", false},
                                           VersionCase{"InstalledTwoParts", "1.2", "9.0.0", false},
                                           VersionCase{"InstalledFourParts", "1.2.3.4", "9.0.0", false},
                                           VersionCase{"MinimumTwoParts", "1.0.0", "1.2", false},
                                           VersionCase{"MinimumFourParts", "1.0.0", "1.0.0.1", false},
                                           VersionCase{"InstalledEmpty", "", "1.0.0", false}),
                         [](const ::testing::TestParamInfo<VersionCase> &info) { return std::string(info.param.name); });

TEST(VersionComparison, ThreePartsThatAreNotWholeNumbersAreAnUnexpectedFailure)
{
    // These cases cover a suffix, a letter, an empty part, a leading minus sign, and a part too
    // large to convert.
    const std::pair<const char *, const char *> unreadable[] = {
        {"1.0.0-beta", "1.0.0"},
        {"1.0.0", "1.x.0"},
        {"1..0", "1.0.0"},
        {"1.0.0", "-1.0.0"},
        {"1.0.0", "1.0.99999999999999999999999"},
    };
    for (const auto &[installed, minimum] : unreadable) {
        SCOPED_TRACE(std::string(installed) + " / " + minimum);
        // A try/catch is used instead of EXPECT_THROW so that the caught Failure can be compared.
        // ADD_FAILURE flags any case that returned normally.
        try {
            HomeController::isUpdateNeeded(QString::fromLatin1(installed), QString::fromLatin1(minimum));
            ADD_FAILURE() << "no failure";
        } catch (const Failure &failure) {
            EXPECT_EQ(failure, Failure::unreadableAnswer(true));
        }
    }
}

}  // namespace
