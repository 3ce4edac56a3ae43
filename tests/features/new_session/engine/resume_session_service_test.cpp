#include "core/models/failure.h"
#include "core/utils/app_paths.h"
#include "core/utils/json.h"
#include "features/new_session/engine/models/record_json.h"
#include "features/new_session/engine/models/session_answer_model.h"
#include "features/new_session/engine/models/user_interaction_model.h"
#include "features/new_session/engine/services/resume_session_service.h"
#include "file_local_storage.h"
#include "support/kill_harness.h"
#include "support/memory_local_storage.h"
#include "support/scoped_private_temp_dir.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

using testsupport::runTask;

namespace {

// The texts of save number k: every record names k, so a mix of two saves shows.
ResumeSessionService::Files filesOf(qint64 k, int records = 1)
{
    QList<UserInteractionModel> interactions;
    QList<SessionAnswerModel> answers;
    QList<qint64> answered;
    for (int i = 0; i < records; ++i) {
        interactions.append({k, {"A", "C"}, true, int(k)});
        answers.append({k, SessionAnswerModel::correct, int(k)});
        answered.append(k);
    }
    return {encodeRecords(interactions), encodeRecords(answers),
            QByteArray("[{\"questionId\":") + QByteArray::number(k) + ",\"duration\":7}]", encodeIntegers(answered)};
}

QByteArray readFile(ResumeSessionService &service, const QString &file)
{
    return runTask(service.readDataFromLocalFile(file));
}

// The save number that keys and files describe; fails the test when they disagree.
qint64 savedNumber(ResumeSessionService &service)
{
    const std::optional<qint64> id = runTask(service.getResumableSessionID());
    if (!id) {
        ADD_FAILURE() << "no resumable session";
        return -1;
    }
    EXPECT_EQ(runTask(service.getResumeSessionLastPage()), std::optional<int>(int(*id)));
    EXPECT_EQ(runTask(service.getResumeSessionIsLastQuestionAnswered()), std::optional<bool>(*id % 2 == 1));
    const ResumeSessionService::Files expected = filesOf(*id, 200);
    EXPECT_EQ(readFile(service, ResumeSessionService::userInteractionsFile()), expected.userInteractions);
    EXPECT_EQ(readFile(service, ResumeSessionService::userAnswersFile()), expected.userAnswers);
    EXPECT_EQ(readFile(service, ResumeSessionService::durationReadingCasCliniquesTextsFile()),
              expected.durationReadingCasCliniquesTexts);
    EXPECT_EQ(readFile(service, ResumeSessionService::questionsAnsweredFile()), expected.questionsAnswered);
    return *id;
}

Failure failureOf(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const Failure &failure) {
        return failure;
    }
    ADD_FAILURE() << "no failure";
    return {};
}

class ResumeSessionServiceTest : public ::testing::Test
{
protected:
    testsupport::ScopedPrivateTempDir folder;
    MemoryLocalStorage storage;
    ResumeSessionService service{&storage};
};

}  // namespace

TEST_F(ResumeSessionServiceTest, NothingIsResumableBeforeTheFirstSave)
{
    EXPECT_EQ(runTask(service.getResumableSessionID()), std::nullopt);
    EXPECT_EQ(runTask(service.getResumeSessionLastPage()), std::nullopt);
    EXPECT_EQ(runTask(service.getResumeSessionIsLastQuestionAnswered()), std::nullopt);
    for (const QString &file : {ResumeSessionService::userInteractionsFile(), ResumeSessionService::userAnswersFile(),
                                ResumeSessionService::durationReadingCasCliniquesTextsFile(),
                                ResumeSessionService::questionsAnsweredFile()}) {
        EXPECT_FALSE(runTask(service.isFileExists(file)));
        const Failure failure = failureOf([&] { readFile(service, file); });
        EXPECT_EQ(failure.message, QStringLiteral("File not found"));
    }
}

TEST_F(ResumeSessionServiceTest, ASaveLeavesTheFourFilesAndThreeKeysAndNothingElse)
{
    runTask(service.saveResumeData(1203, 4, true, filesOf(1203)));

    EXPECT_EQ(storage.values.value("resumableSessionID"), QStringLiteral("1203"));
    EXPECT_EQ(storage.values.value("resumeSessionLastPage"), QStringLiteral("4"));
    EXPECT_EQ(storage.values.value("resumeSessionIsLastQuestionAnswered"), QStringLiteral("1"));

    const QString dir = folder.path();
    EXPECT_EQ(ResumeSessionService::userInteractionsFile(), dir + "/kavro_resume_session_user_interactions.json");
    EXPECT_EQ(ResumeSessionService::userAnswersFile(), dir + "/kavro_resume_session_user_answers.json");
    EXPECT_EQ(ResumeSessionService::durationReadingCasCliniquesTextsFile(),
              dir + "/kavro_resume_session_duration_reading_cas_cliniques_texts.json");
    EXPECT_EQ(ResumeSessionService::questionsAnsweredFile(), dir + "/kavro_resume_session_questions_answered.json");
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 4);

    EXPECT_EQ(readFile(service, ResumeSessionService::userInteractionsFile()),
              QByteArray(R"([{"questionID":1203,"userPropositions":["A","C"],"showAnswers":true,"duration":1203}])"));
    EXPECT_EQ(readFile(service, ResumeSessionService::questionsAnsweredFile()), QByteArray("[1203]"));
}

TEST_F(ResumeSessionServiceTest, KeyValuesAreReadStrictly)
{
    const struct
    {
        const char *stored;
        std::optional<bool> flag;
    } flags[] = {{"1", true}, {"0", false}, {"oui", false}, {"", false}};
    for (const auto &c : flags) {
        SCOPED_TRACE(c.stored);
        storage.values.insert("resumeSessionIsLastQuestionAnswered", QString::fromUtf8(c.stored));
        EXPECT_EQ(runTask(service.getResumeSessionIsLastQuestionAnswered()), c.flag);
    }

    for (const char *bad : {"12a", "", "1.5"}) {
        SCOPED_TRACE(bad);
        storage.values.insert("resumableSessionID", QString::fromUtf8(bad));
        EXPECT_EQ(failureOf([&] { runTask(service.getResumableSessionID()); }).message,
                  QStringLiteral("Une erreur est survenue"));
    }
    for (const char *bad : {"-1", "x", "99999999999"}) {
        SCOPED_TRACE(bad);
        storage.values.insert("resumeSessionLastPage", QString::fromUtf8(bad));
        EXPECT_EQ(failureOf([&] { runTask(service.getResumeSessionLastPage()); }).message,
                  QStringLiteral("Une erreur est survenue"));
    }
}

TEST_F(ResumeSessionServiceTest, OverlappingSavesEndWithTheLastOneWhole)
{
    // Started together, as when the application turns inactive and its window is then closed.
    std::vector<QCoro::Task<void>> saves;
    for (qint64 k = 1; k <= 3; ++k)
        saves.push_back(service.saveResumeData(k, int(k), k % 2 == 1, filesOf(k, 200)));
    for (QCoro::Task<void> &save : saves)
        runTask(std::move(save));
    EXPECT_EQ(savedNumber(service), 3);
}

TEST_F(ResumeSessionServiceTest, AFailedKeyWriteIsNotReportedAndTheKeysFollowOnceTheStoreWorks)
{
    runTask(service.saveResumeData(1, 1, true, filesOf(1, 200)));
    storage.failAll = true;
    runTask(service.saveResumeData(2, 2, false, filesOf(2, 200)));

    // While the store fails nothing is given that could pair old keys with new files.
    EXPECT_THROW(runTask(service.getResumableSessionID()), Failure);
    EXPECT_THROW(readFile(service, ResumeSessionService::userAnswersFile()), Failure);

    storage.failAll = false;
    EXPECT_EQ(savedNumber(service), 2);
}

// --- A save killed at any moment ---------------------------------------------------------

namespace {
const char childFolderVariable[] = "KAVRO_RESUME_CHILD_FOLDER";
const char childFirstSaveVariable[] = "KAVRO_RESUME_CHILD_FIRST_SAVE";
}  // namespace

// Run by KilledSavesLeaveOneWholeSave in a process of its own: saves for ever, reporting each
// save once it has completed, until it is killed.
TEST(ResumeSaveChild, SavesUntilKilled)
{
    if (!qEnvironmentVariableIsSet(childFolderVariable))
        GTEST_SKIP() << "only run as the child of KilledSavesLeaveOneWholeSave";
    const QString folder = qEnvironmentVariable(childFolderVariable);
    AppPaths::setPrivateTempDirForTesting(folder);
    FileLocalStorage storage(folder + "/../store.json");
    ResumeSessionService service(&storage);
    for (qint64 k = qEnvironmentVariableIntValue(childFirstSaveVariable);; ++k) {
        runTask(service.saveResumeData(k, int(k), k % 2 == 1, filesOf(k, 200)));
        std::printf("saved %lld\n", static_cast<long long>(k));
        std::fflush(stdout);
    }
}

TEST(ResumeSaveCrash, KilledSavesLeaveOneWholeSave)
{
    QTemporaryDir root;
    const QString folder = root.filePath("private");
    QDir().mkpath(folder);
    AppPaths::setPrivateTempDirForTesting(folder);
    FileLocalStorage storage(root.filePath("store.json"));

    testsupport::SaveKiller killer(std::chrono::milliseconds(40));
    qint64 lastSave = 0;
    for (int round = 0; round < 8; ++round) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(childFolderVariable, folder);
        environment.insert(childFirstSaveVariable, QString::number(lastSave + 1));
        // Killed at a random moment once it is saving.
        const testsupport::SaveKiller::Kill kill =
            killer.killWhileSaving(QStringLiteral("ResumeSaveChild.SavesUntilKilled"), environment, lastSave);
        SCOPED_TRACE(kill.description);
        ASSERT_TRUE(kill.started) << "the child never saved";
        const qint64 lastReported = kill.lastReported;
        ResumeSessionService service(&storage);  // as after a restart
        const qint64 found = savedNumber(service);
        // A reported save is never lost; at most the one in progress is completed.
        EXPECT_GE(found, lastReported);
        EXPECT_LE(found, lastReported + 1);
        lastSave = found;
    }
    AppPaths::setPrivateTempDirForTesting({});
}
