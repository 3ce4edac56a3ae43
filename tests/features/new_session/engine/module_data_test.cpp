#include "core/constants/app_constants.h"
#include "core/models/failure.h"
#include "core/service_locator/locator.h"
#include "core/services/cache_service.h"
#include "core/utils/app_paths.h"
#include "core/utils/atomic_file.h"
#include "core/utils/json.h"
#include "features/new_session/engine/controllers/new_session_controller.h"
#include "features/new_session/engine/services/new_session_service.h"
#include "session_test_environment.h"
#include "support/manual_clock.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using testsupport::runTask;

namespace {

// A module list the back-end never gives: its presence shows the data came from the file.
const QString cachedOnlyModule = QStringLiteral("Module du fichier local");

QString cachedFileText()
{
    ModulesResultModel model;
    model.modules.append({99, cachedOnlyModule, {}});
    return QString::fromUtf8(model.toJson());
}

struct DataVersionCase
{
    const char *name;
    std::optional<QString> dataVersion;
    std::optional<QString> offreId;
    std::optional<QString> accountState;
    enum { noFile, validFile, damagedFile, notTextFile } file;
    bool fromServer;
};

void PrintTo(const DataVersionCase &c, std::ostream *os)
{
    *os << c.name;
}

const DataVersionCase dataVersionCases[] = {
    {"NoKeysNoFile", {}, {}, {}, DataVersionCase::noFile, true},
    {"NoKeysButAFile", {}, {}, {}, DataVersionCase::validFile, true},
    {"OfferMissing", "1", {}, "Valide", DataVersionCase::validFile, true},
    {"EqualKeysAndFile", "1", "1", "Valide", DataVersionCase::validFile, false},
    {"EqualKeysNoFile", "1", "1", "Valide", DataVersionCase::noFile, true},
    {"EqualKeysDamagedFile", "1", "1", "Valide", DataVersionCase::damagedFile, true},
    {"EqualKeysFileNotText", "1", "1", "Valide", DataVersionCase::notTextFile, true},
    {"OtherDataVersion", "0", "1", "Valide", DataVersionCase::validFile, true},
    {"OtherOffer", "1", "2", "Valide", DataVersionCase::validFile, true},
    {"EvaluationStoredValideRemote", "1", "1", "Evaluation", DataVersionCase::validFile, true},
    {"CaseCounts", "1", "1", "valide", DataVersionCase::validFile, true},
    {"BlanksCount", "1 ", "1", "Valide", DataVersionCase::validFile, true},
};

class DataVersionDecision : public NewSessionBackendTest, public ::testing::WithParamInterface<DataVersionCase>
{};

TEST_P(DataVersionDecision, LoadsFromTheFileOnlyWhenKeysMatchAndTheFileIsGood)
{
    const DataVersionCase &c = GetParam();
    const auto store = [this](const char *key, const std::optional<QString> &value) {
        if (value)
            storage().values.insert(QString::fromLatin1(key), *value);
    };
    store("localDataVersion", c.dataVersion);
    store("localOffreId", c.offreId);
    store("localAccountState", c.accountState);
    if (c.file == DataVersionCase::validFile)
        runTask(cache().writeData(cachedFileText()));
    else if (c.file == DataVersionCase::damagedFile)
        runTask(cache().writeData(QStringLiteral("{\"modu")));  // cut short
    else if (c.file == DataVersionCase::notTextFile)
        AtomicFile::writeNow(AppPaths::privateTempFile(QLatin1StringView("/kavro_data.json")), "\xff\xfe{\"m");

    runTask(controller().getModulesAndSources());

    EXPECT_EQ(requestCount("GET", "/data"), c.fromServer ? 1 : 0);
    ASSERT_FALSE(controller().modules().isEmpty());
    EXPECT_EQ(controller().modules().constFirst().name == cachedOnlyModule, !c.fromServer);
    EXPECT_EQ(controller().filteredModules(), controller().modules());
    EXPECT_EQ(controller().state(), ViewState::idle);
    // The keys now name the remote data, and the file holds what the lists show.
    EXPECT_EQ(storage().values.value("localDataVersion"), QStringLiteral("1"));
    EXPECT_EQ(storage().values.value("localOffreId"), QStringLiteral("1"));
    EXPECT_EQ(storage().values.value("localAccountState"), QStringLiteral("Valide"));
    const ModulesResultModel cached = ModulesResultModel::fromJson(
        json::parseObject(runTask(cache().readData()).toUtf8()));
    EXPECT_EQ(cached.modules, controller().modules());
    EXPECT_EQ(cached.sources, controller().sources());
    EXPECT_EQ(cached.years, controller().years());
}

INSTANTIATE_TEST_SUITE_P(StoredKeysAndFile, DataVersionDecision, ::testing::ValuesIn(dataVersionCases),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace

TEST_F(NewSessionBackendTest, ModuleDataAreTheBanksModulesSourcesAndYears)
{
    runTask(controller().getModulesAndSources());
    QStringList names;
    for (const ModuleModel &module : controller().modules())
        names.append(module.name);
    EXPECT_EQ(names, (QStringList{"Cardiologie", "Pneumologie", "Gastro-entérologie", "Néphrologie", "Neurologie",
                                  "Endocrinologie"}));
    EXPECT_EQ(controller().sources().size(), 4);
    EXPECT_EQ(controller().years(), (QList<qint64>{2019, 2020, 2021, 2022, 2023, 2024}));
    for (const ModuleModel &module : controller().modules()) {
        for (const CourseModel &course : module.courses)
            EXPECT_EQ(course.moduleId, module.id);
    }
}

TEST_F(NewSessionBackendTest, AFetchThatTimesOutLeavesTheKeysStoredAndNoFileSoTheNextLoadAsksAgain)
{
    testsupport::ManualClock clock;
    appConstants().setNetworkCallDelay(1);
    backend().setFault("GET", "/data", Fault{.delay = std::chrono::hours(1)});  // cut short when the client hangs up
    QCoro::Task<void> loading = controller().getModulesAndSources();
    ASSERT_TRUE(testsupport::waitFor([this] { return requestCount("GET", "/data") == 1; }));
    clock.advance(std::chrono::seconds(1));
    try {
        runTask(std::move(loading));
        FAIL() << "no failure";
    } catch (const Failure &failure) {
        EXPECT_EQ(failure.message, QStringLiteral("Veuillez vérifier votre connexion internet"));
    }
    EXPECT_EQ(controller().state(), ViewState::idle);
    EXPECT_TRUE(controller().modules().isEmpty());
    EXPECT_EQ(storage().values.value("localDataVersion"), QStringLiteral("1"));
    EXPECT_FALSE(runTask(cache().isFileExists()));

    backend().clearFaults();
    runTask(controller().getModulesAndSources());
    EXPECT_EQ(requestCount("GET", "/data"), 2);
    EXPECT_FALSE(controller().modules().isEmpty());
}

namespace {
// A cache file that cannot be deleted while `failDeletes` holds.
class UndeletableCache : public CacheService
{
public:
    QCoro::Task<void> deleteData() override
    {
        if (failDeletes)
            throw Failure{Failures::generic};
        co_await CacheService::deleteData();
    }

    static inline bool failDeletes = true;
};
}  // namespace

TEST_F(NewSessionBackendTest, AFailedDeleteOfTheOldCacheLeavesNoVersionKeyTrustingIt)
{
    locator().registerLazySingleton<CacheService>([] { return new UndeletableCache; });
    UndeletableCache::failDeletes = true;
    // The data of an older version on disk, under its keys.
    runTask(cache().writeData(QString::fromUtf8(ModulesResultModel{}.toJson())));
    storage().values.insert("localDataVersion", "0");
    storage().values.insert("localOffreId", appConstants().remoteOffreId());
    storage().values.insert("localAccountState", appConstants().remoteAccountState());

    EXPECT_THROW(runTask(controller().getModulesAndSources()), Failure);
    EXPECT_NE(storage().values.value("localDataVersion"), appConstants().remoteDataVersion());

    // The next load does not take the old file for the new version.
    UndeletableCache::failDeletes = false;
    runTask(controller().getModulesAndSources());
    EXPECT_EQ(requestCount("GET", "/data"), 1);
    EXPECT_FALSE(controller().modules().isEmpty());
    EXPECT_EQ(storage().values.value("localDataVersion"), appConstants().remoteDataVersion());
}

TEST_F(NewSessionBackendTest, TheSecondVersionCheckNeedsAllThreeKeys)
{
    storage().values.insert("localDataVersion", "1");
    storage().values.insert("localAccountState", "Valide");
    try {
        runTask(service().islocalAndRemoteDataDifferent());
        FAIL() << "no failure";
    } catch (const Failure &failure) {
        EXPECT_EQ(failure, Failure::generic(QStringLiteral("Data version not found")));
    }
    EXPECT_FALSE(storage().values.contains("localOffreId"));
}

TEST_F(NewSessionBackendTest, SearchKeepsMatchingModulesInOrderIgnoringCase)
{
    controller().searchModules(QStringLiteral("LOGIE"));
    EXPECT_TRUE(controller().filteredModules().isEmpty());  // nothing loaded yet

    runTask(controller().getModulesAndSources());
    const auto search = [this](const char *query) {
        controller().searchModules(QString::fromUtf8(query));
        QStringList names;
        for (const ModuleModel &module : controller().filteredModules())
            names.append(module.name);
        return names;
    };
    EXPECT_EQ(search("ENTÉRO"), QStringList{"Gastro-entérologie"});
    EXPECT_EQ(search("PNEUMO"), QStringList{"Pneumologie"});
    EXPECT_EQ(search("ro"), (QStringList{"Gastro-entérologie", "Néphrologie", "Neurologie"}));
    EXPECT_EQ(controller().state(), ViewState::idle);

    controller().searchModules(QString());
    EXPECT_EQ(controller().filteredModules(), controller().modules());
}
