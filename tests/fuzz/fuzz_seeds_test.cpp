// The fuzz target's readers on its seed corpus, in the ordinary build: every reader of an
// answer or a stored file is in the target, and a seed reaches each one (so that the fuzzer
// starts from inputs each reader accepts).
#include "fuzz_json_readers.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

namespace {

QSet<QString> reached;

void record(const char *reader)
{
    reached.insert(QString::fromLatin1(reader));
}

}  // namespace

TEST(FuzzTarget, EveryReaderIsFedAndReachedByASeed)
{
    fuzzjson::readerAccepted = &record;
    const QDir corpus(QStringLiteral(KAVRO_FUZZ_CORPUS));
    const QStringList seeds = corpus.entryList(QDir::Files);
    ASSERT_FALSE(seeds.isEmpty());
    for (const QString &seed : seeds) {
        QFile file(corpus.filePath(seed));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << seed.toStdString();
        const QByteArray bytes = file.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.constData()), size_t(bytes.size()));
    }
    fuzzjson::readerAccepted = nullptr;

    const QStringList readers{
        // The sign-in answer and an error answer's key.
        "SignInAnswer",
        "errorKey",
        // Questions, lists and the application information.
        "QuestionModel",
        "ListesFavoris",
        "ListModel",
        "RemoteAppInfoModel",
        "AccountInfoModel",
        // Module data, session filter and session calls.
        "ModulesResultModel",
        "ModuleModel",
        "CourseModel",
        "SourceModel",
        "SessionFilter",
        "SessionQuestionsResultModel",
        "SessionStatisticsModel",
        // The resume files and the resume save's commit record.
        "SessionAnswerModel",
        "UserInteractionModel",
        "DurationReadingCasCliniquesTextsModel",
        "ResumeCommitRecord",
        // Previous sessions.
        "SessionModel",
        // Profile information and session settings.
        "ProfileInfoModel",
        "Country",
        "Wilaya",
        "Faculty",
        "ProfileSettingsModel",
        // Answers that are a bare integer or an array of ids or names.
        "bare integer",
        "integer array",
        "text array",
    };
    for (const QString &reader : readers)
        EXPECT_TRUE(reached.contains(reader)) << reader.toStdString() << " is reached by no seed";
}
