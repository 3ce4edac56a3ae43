// The profile form's rules, in their order, and when the form counts as modified or saved.
#include "profile_test_doubles.h"

#include "core/constants/app_constants.h"
#include "core/models/record_list_model.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/snackbar_service.h"
#include "core/network/network_image_cache.h"
#include "core/service_locator/locator.h"
#include "core/ui/widgets/form_fields/form_field.h"
#include "features/my_profile/controllers/my_profile_controller.h"
#include "features/my_profile/views/my_profile_modify_info_view_state.h"
#include "features/my_profile/views/profile_choice_sheet.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Tests the profile-editing form's state object on a fake profile service. The fixture registers
// the services, builds a fresh form, fills the two name fields as the screen's opening would, then
// hands a sample profile in through applyProfile. Each test drives fields and choice sheets, saves
// and waits for the controller to go idle, then reads per-field errors, the modified and saved
// flags, or what reached the service. The table tests call SetUp again for every case, so each
// case starts from the same freshly loaded form.
const QString required = u"* Champ obligatoire"_s;
// Passed as the form's image cache, so every form in these tests is built without one.
NetworkImageCache *const noImages = nullptr;

// Each id matches an entry in its own list: country 1, wilaya 16 and faculty 1 exist, and the
// level is listed. The phone number has blanks around it, the third country has a one-letter code,
// and "ND" is among the levels; the load test relies on all three.
ProfileInfoModel sampleProfile()
{
    ProfileInfoModel profile;
    profile.phoneNumber = u" 0555123456 "_s;
    profile.countryId = 1;
    profile.wilayaId = 16;
    profile.facultyId = 1;
    profile.level = u"Cinquieme"_s;
    profile.countries = {{1, u"DZ"_s, u"Algérie"_s}, {2, u"TN"_s, u"Tunisie"_s}, {3, u"X"_s, u"Pays court"_s}};
    profile.wilayas = {{16, u"Alger"_s}, {31, u"Oran"_s}};
    profile.faculties = {{1, u"Faculté d'Alger"_s}};
    // After "ND" is dropped from the sheet, these codes become rows 0 to 2; the load test expects
    // the last one to show an empty label.
    profile.levels = {u"ND"_s, u"Premiere"_s, u"Cinquieme"_s, u"Septieme"_s};
    return profile;
}

// Owns the service and the form; the locator's controller factory captures this fixture, so the
// controller works against this fixture's service.
class ModifyInfoTest : public testing::Test
{
public:
    void SetUp() override
    {
        // SetUp also runs once per case inside the table tests, so the locator and constants are
        // cleared here before everything is registered again.
        locator().reset();
        appConstants().resetToDefaults();
        appConstants().setFirstName(u"Amina"_s);
        appConstants().setLastName(u"Benali"_s);
        locator().registerLazySingleton<NavigationService>([] { return new NavigationService; });
        locator().registerLazySingleton<SnackbarService>([] { return new SnackbarService(nullptr); });
        // Created on first use and bound to this fixture's service, whose call count and failure
        // the tests read and set.
        locator().registerLazySingleton<MyProfileController>([this] { return new MyProfileController(&service); });
        // Assigning a new form destroys the one left by a previous case.
        screen = std::make_unique<MyProfileModifyInfoViewState>(noImages);
        // What the opening shows, without its load (the profile is handed in below).
        screen->lastName()->setText(appConstants().lastName());
        screen->firstName()->setText(appConstants().firstName());
        // The load test expects this to fill every field without marking the form modified.
        screen->applyProfile(sampleProfile());
    }

    void TearDown() override
    {
        // The form goes first, the reverse of SetUp, where the services are registered before the
        // form is built.
        screen.reset();
        locator().reset();
        appConstants().resetToDefaults();
    }

    // A save finishes asynchronously through the controller, so this polls until the controller is
    // idle before anything is read. ASSERT inside a void helper only returns from the helper, not
    // from the calling test.
    void save()
    {
        screen->save();
        ASSERT_TRUE(testsupport::waitFor([] { return !locator().get<MyProfileController>()->isBusy(); }));
    }

    // One text per field in a fixed order: last name, first name, phone, country, wilaya, faculty,
    // level. A field without an error gives an empty text, so each case's expectation is a single
    // list compare.
    QList<QString> errors() const
    {
        QList<QString> texts;
        for (FormField *f : {screen->lastName(), screen->firstName(), screen->phoneNumber(), screen->country(),
                             screen->wilaya(), screen->faculty(), screen->level()})
            texts.append(f->hasError() ? f->errorText() : QString());
        return texts;
    }

    FakeMyProfileService service;
    std::unique_ptr<MyProfileModifyInfoViewState> screen;
};

}  // namespace

TEST_F(ModifyInfoTest, LoadFillsTheFormWithoutMarkingItModified)
{
    EXPECT_EQ(screen->lastName()->text(), u"Benali"_s);
    // The sample's number had blanks around it; the field shows it trimmed.
    EXPECT_EQ(screen->phoneNumber()->text(), u"0555123456"_s);
    EXPECT_EQ(screen->country()->text(), u"Algérie"_s);
    EXPECT_EQ(screen->wilaya()->text(), u"Alger"_s);
    EXPECT_EQ(screen->faculty()->text(), u"Faculté d'Alger"_s);
    // The field shows the level's label with its accent, not the stored code.
    EXPECT_EQ(screen->level()->text(), u"Cinquième"_s);
    EXPECT_FALSE(screen->isModified());
    // "ND" is never offered; a code without a label is an empty row.
    const ListModelBase *levels = screen->levelSheet()->rowsModel();
    ASSERT_EQ(levels->count(), 3);
    const QModelIndex lastLevel = levels->index(2);
    // The role is found by its name in the model's role table. The last row yields an empty
    // QString, not an invalid QVariant.
    EXPECT_EQ(levels->data(lastLevel, levels->roleNames().key("rowName")), QVariant(QString()));
    // Flags from the codes; a one-letter code has none.
    EXPECT_EQ(screen->countrySheet()->rows().records().first().flag, u"🇩🇿"_s);
    EXPECT_EQ(screen->countrySheet()->rows().records().last().flag, QString());
}

// An id that matches no entry in its list leaves its field empty and its selected id unset.
TEST_F(ModifyInfoTest, IdsMissingFromTheirListsLeaveTheFieldsEmpty)
{
    ProfileInfoModel profile = sampleProfile();
    // 99 is not among the countries, and "ND" is the code that gets no row.
    profile.countryId = 99;
    profile.level = u"ND"_s;
    screen = std::make_unique<MyProfileModifyInfoViewState>(noImages);
    screen->applyProfile(profile);
    EXPECT_EQ(screen->country()->text(), QString());
    EXPECT_EQ(screen->selectedCountryId(), std::nullopt);
    // With no country resolved, the wilaya and faculty fields are not shown.
    EXPECT_FALSE(screen->showsAlgeriaFields());
    EXPECT_EQ(screen->level()->text(), QString());

    profile = sampleProfile();
    // 48 is missing from the wilaya list; the faculty still resolves from its own id, so only the
    // wilaya is emptied.
    profile.wilayaId = 48;
    screen = std::make_unique<MyProfileModifyInfoViewState>(noImages);
    screen->applyProfile(profile);
    EXPECT_EQ(screen->wilaya()->text(), QString());
    EXPECT_EQ(screen->selectedWilayaId(), std::nullopt);
    EXPECT_EQ(screen->faculty()->text(), u"Faculté d'Alger"_s);
}

TEST_F(ModifyInfoTest, RulesInTheirOrder)
{
    // One scenario: a change made to the freshly loaded form, and the seven field errors expected
    // after saving, in errors() order.
    struct Case
    {
        const char *label;
        std::function<void(MyProfileModifyInfoViewState &)> arrange;
        QList<QString> errors;
    };
    const QString numeric = u"* Valeur numérique seulement"_s;
    // A null QString, the same value errors() records for a field without an error.
    const QString none;
    // Row indexes follow the sample's order: row 0 is the first country and row 1 the second,
    // whose id is 2.
    const auto chooseCountry = [](int row) {
        return [row](MyProfileModifyInfoViewState &s) { s.countrySheet()->choose(row); };
    };
    // Cases run in this order. A blank inside the phone number makes it non-numeric, but a leading
    // plus sign passes. Choosing the level row without a label counts as an empty level.
    const Case cases[] = {
        {"valid", [](auto &) {}, {none, none, none, none, none, none, none}},
        {"emptyNames",
         [](auto &s) {
             // Blanks alone count as empty, so both names get the required message.
             s.lastName()->setText(u"  "_s);
             s.firstName()->setText(QString());
         },
         {required, required, none, none, none, none, none}},
        {"emptyPhone",
         [](auto &s) { s.phoneNumber()->setText(QString()); },
         {none, none, required, none, none, none, none}},
        {"phoneWithBlank",
         [](auto &s) { s.phoneNumber()->setText(u"0555 123"_s); },
         {none, none, numeric, none, none, none, none}},
        // An international number passes.
        {"phoneWithSign",
         [](auto &s) { s.phoneNumber()->setText(u"+213555"_s); },
         {none, none, none, none, none, none, none}},
        {"otherCountrySkipsWilayaAndFaculty", chooseCountry(1), {none, none, none, none, none, none, none}},
        {"algeriaWithoutWilaya",
         [](auto &s) {
             // Leaving for another country clears the wilaya and faculty. Coming back to the first
             // country shows them again with nothing chosen, so both fail as required.
             s.countrySheet()->choose(1);
             s.countrySheet()->choose(0);
         },
         {none, none, none, none, required, required, none}},
        {"levelWithoutLabel",
         [](auto &s) { s.levelSheet()->choose(2); },
         {none, none, none, none, none, none, required}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // The fixture's SetUp already ran before the body; calling it again gives each case a
        // fresh form. TearDown still runs only once, after the whole test.
        SetUp();
        c.arrange(*screen);
        // Read before saving: a valid form must add exactly one service call, an invalid one none.
        const int before = service.calls;
        save();
        EXPECT_EQ(errors(), c.errors);
        // QList<QString>(7) is seven null strings, the all-clear result, so a case counts as valid
        // only when it expects no error at all.
        const bool valid = c.errors == QList<QString>(7);
        EXPECT_EQ(service.calls, before + (valid ? 1 : 0));
    }
}

TEST_F(ModifyInfoTest, OutsideAlgeriaNoWilayaNorFacultyIsSent)
{
    // Row 1 is the country with id 2. Choosing it clears the wilaya, and the change sent carries
    // no wilaya or faculty id.
    screen->countrySheet()->choose(1);
    EXPECT_EQ(screen->wilaya()->text(), QString());
    save();
    ASSERT_TRUE(service.lastChange);
    EXPECT_EQ(service.lastChange->countryId, 2);
    EXPECT_EQ(service.lastChange->wilayaId, std::nullopt);
    EXPECT_EQ(service.lastChange->facultyId, std::nullopt);
    // The stored code is sent, not the accented label the field shows.
    EXPECT_EQ(service.lastChange->level, u"Cinquieme"_s);
}

TEST_F(ModifyInfoTest, ModifiedAndSavedAsTheUserGoes)
{
    // One user action and the modified and saved flags expected after it. All steps run in
    // sequence on one form, so each sees what earlier steps left.
    struct Step
    {
        const char *label;
        std::function<void(ModifyInfoTest &)> act;
        bool modified;
        bool saved;
    };
    // Typing the loaded name again is no change, but once a different name was typed the form
    // stays modified after the name is put back. A refused save leaves it modified and unsaved. A
    // successful save clears modified and sets saved, and saved then stays set through a later
    // edit, a refused save and a save stopped by a rule.
    const Step steps[] = {
        {"opened", [](auto &) {}, false, false},
        {"sameName", [](auto &t) { t.screen->lastName()->setText(u"Benali"_s); }, false, false},
        {"newName", [](auto &t) { t.screen->lastName()->setText(u"Benali-Saïd"_s); }, true, false},
        {"nameBack", [](auto &t) { t.screen->lastName()->setText(u"Benali"_s); }, true, false},
        {"refusedSave",
         [](auto &t) {
             // With a failure set, the service's next call fails with it.
             t.service.failure = Failure::generic();
             t.save();
         },
         true, false},
        {"savedSave",
         [](auto &t) {
             // Clearing the failure lets the next save succeed.
             t.service.failure.reset();
             t.save();
         },
         false, true},
        {"levelChosen", [](auto &t) { t.screen->levelSheet()->choose(0); }, true, true},
        {"refusedAfterSaved",
         [](auto &t) {
             t.service.failure = Failure::generic();
             t.save();
         },
         true, true},
        {"ruleStopped",
         [](auto &t) {
             // An empty phone stops this save at the rules, so the service is not called.
             t.screen->phoneNumber()->setText(QString());
             t.save();
         },
         true, true},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.label);
        step.act(*this);
        EXPECT_EQ(screen->isModified(), step.modified);
        EXPECT_EQ(screen->isSaved(), step.saved);
    }
    // The final save was stopped by a rule right after a refused save, yet no save-error text is
    // left showing.
    EXPECT_EQ(screen->saveError()->errorText(), QString());
}

TEST_F(ModifyInfoTest, EachSheetOpensOnTheRowOfItsFieldsValue)
{
    // The sheet to open after an arrange step and the row it must mark current; -1 means no row is
    // current.
    struct Case
    {
        const char *label;
        std::function<void(MyProfileModifyInfoViewState &)> arrange;
        MyProfileModifyInfoViewState::Sheet sheet;
        int currentRow;
    };
    using Sheet = MyProfileModifyInfoViewState::Sheet;
    // Any Sheet value other than the first three falls through to the level sheet.
    const auto sheetOf = [](MyProfileModifyInfoViewState &s, Sheet sheet) {
        return sheet == Sheet::Country   ? s.countrySheet()
               : sheet == Sheet::Wilaya  ? s.wilayaSheet()
               : sheet == Sheet::Faculty ? s.facultySheet()
                                         : s.levelSheet();
    };
    // The loaded level is row 1 because "ND" has no row: row 0 is Premiere, row 1 Cinquieme, row 2
    // Septieme. The loaded country and wilaya are the first rows of their lists.
    const Case cases[] = {
        {"loadedLevel", [](auto &) {}, Sheet::Level, 1},
        {"loadedCountry", [](auto &) {}, Sheet::Country, 0},
        {"loadedWilaya", [](auto &) {}, Sheet::Wilaya, 0},
        {"chosenLevel", [](auto &s) { s.levelSheet()->choose(2); }, Sheet::Level, 2},
        {"chosenCountry", [](auto &s) { s.countrySheet()->choose(1); }, Sheet::Country, 1},
        // Another country forgets the wilaya; Algérie again offers them with none chosen.
        {"wilayaForgotten",
         [](auto &s) {
             s.countrySheet()->choose(1);
             s.countrySheet()->choose(0);
         },
         Sheet::Wilaya, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        SetUp();
        c.arrange(*screen);
        // The current row is set from the field's value at the moment the sheet opens.
        screen->openSheet(c.sheet);
        EXPECT_EQ(sheetOf(*screen, c.sheet)->currentRow(), c.currentRow);
    }
}

TEST_F(ModifyInfoTest, ASearchThatHidesTheValueLeavesNoCurrentRow)
{
    // With the loaded country as value, the first row is current.
    screen->openSheet(MyProfileModifyInfoViewState::Sheet::Country);
    ProfileChoiceSheet *countries = screen->countrySheet();
    EXPECT_EQ(countries->currentRow(), 0);
    // "tun" filters out the chosen country, so no row is current; "alg" brings it back at row 0,
    // which shows the search ignores case.
    countries->setSearchText(u"tun"_s);
    EXPECT_EQ(countries->currentRow(), -1);
    countries->setSearchText(u"alg"_s);
    EXPECT_EQ(countries->currentRow(), 0);
    // "r" matches more than one country here, so the check finds the current row by name instead
    // of assuming an index.
    countries->setSearchText(u"r"_s);
    EXPECT_EQ(countries->rows().records().at(countries->currentRow()).name, u"Algérie"_s);
}
