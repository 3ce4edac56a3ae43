/*
 * Checks the session filter's wire form and its enumerations. toJson must write one object with
 * nine keys in a fixed order, and fromJson must read that back to an equal filter. The enumeration
 * tests pin the strings sent to the back-end and the labels shown on screens, which differ in
 * accents, spaces and case.
 */
#include "core/utils/json.h"
#include "features/new_session/enums/additional_filter_values.h"
#include "features/new_session/enums/order_of_appearance_values.h"
#include "features/new_session/enums/session_mode_values.h"
#include "features/new_session/engine/models/session_filter.h"

#include <gtest/gtest.h>

TEST(SessionFilter, IsOneObjectWithTheNineKeysInWireOrder)
{
    SessionFilter filter;
    filter.courses = {31, 32};
    filter.years = {2023};
    filter.sources = {};
    filter.yearExam = true;
    filter.catchingUp = false;
    filter.addCasCliniques = true;
    filter.additionalFilter = wireString(AdditionalFilterValues::visited, VisitedAdditionalFilterValues::wrong);
    filter.mode = wireString(SessionModeValues::revision);
    filter.displayOrder = wireString(OrderOfAppearanceValues::random);

    // The comparison is byte for byte, so both key order and spacing count.
    const QByteArray expected =
        R"({"courses":[31,32],"years":[2023],"sources":[],"yearExam":true,"catchingUp":false,)"
        R"("addCasCliniques":true,"additionalFilter":"Deja_Consultees_Fausses","mode":"Revision",)"
        R"("displayOrder":"Aleatoire"})";
    EXPECT_EQ(filter.toJson(), expected);
    // Reading the same bytes back must give the filter that was written.
    EXPECT_EQ(SessionFilter::fromJson(json::parseObject(expected)), filter);
}

TEST(SessionFilterEnums, ConsultationFilterMapsToOneWireString)
{
    // The sub-filter changes the wire string only under visited. all with wrong still gives
    // "Toutes", and notVisited with correct gives "Non_Consultees".
    const struct
    {
        AdditionalFilterValues filter;
        VisitedAdditionalFilterValues visited;
        const char *wire;
    } cases[] = {
        {AdditionalFilterValues::all, VisitedAdditionalFilterValues::wrong, "Toutes"},
        {AdditionalFilterValues::visited, VisitedAdditionalFilterValues::all, "Deja_Consultees"},
        {AdditionalFilterValues::visited, VisitedAdditionalFilterValues::wrong, "Deja_Consultees_Fausses"},
        {AdditionalFilterValues::visited, VisitedAdditionalFilterValues::correct, "Deja_Consultees_Justes"},
        {AdditionalFilterValues::notVisited, VisitedAdditionalFilterValues::correct, "Non_Consultees"},
        {AdditionalFilterValues::withNotes, VisitedAdditionalFilterValues::all, "Avec_Notes"},
    };
    for (const auto &c : cases) {
        // Names the wire string of a failing row in the test output.
        SCOPED_TRACE(c.wire);
        EXPECT_EQ(wireString(c.filter, c.visited), QString::fromUtf8(c.wire));
    }
}

TEST(SessionFilterEnums, LabelsAreTheScreenTextsAndDifferFromWireStringsWhereTheyShould)
{
    // Labels carry accents and spaces, and wire strings carry neither. For example, recent is
    // shown as "Plus récent" but sent as "PlusRecent".
    EXPECT_EQ(label(AdditionalFilterValues::visited), QStringLiteral("Déja consultées"));
    EXPECT_EQ(label(AdditionalFilterValues::notVisited), QStringLiteral("Non consultées"));
    EXPECT_EQ(label(AdditionalFilterValues::withNotes), QStringLiteral("Avec notes"));
    EXPECT_EQ(label(VisitedAdditionalFilterValues::wrong), QStringLiteral("Fausses"));
    EXPECT_EQ(label(VisitedAdditionalFilterValues::correct), QStringLiteral("Justes"));
    EXPECT_EQ(label(OrderOfAppearanceValues::recent), QStringLiteral("Plus récent"));
    EXPECT_EQ(wireString(OrderOfAppearanceValues::recent), QStringLiteral("PlusRecent"));
    EXPECT_EQ(label(OrderOfAppearanceValues::random), QStringLiteral("Aléatoire"));
    EXPECT_EQ(label(SessionModeValues::revision), QStringLiteral("Révision"));
    EXPECT_EQ(wireString(SessionModeValues::revision), QStringLiteral("Revision"));
    EXPECT_EQ(wireString(SessionModeValues::classic), QStringLiteral("Classique"));
}
