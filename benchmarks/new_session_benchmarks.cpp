// The session engine's heavy work on realistic sizes: the module data (5 MB), a session of
// 1,000 questions with its resume data, and the judging of 1,000 answers.
#include "core/service_locator/locator.h"
#include "core/services/cache_service.h"
#include "core/services/encryption_service.h"
#include "core/services/unauthorized_user_service.h"
#include "core/utils/app_paths.h"
#include "core/utils/json.h"
#include "features/new_session/engine/models/modules_result_model.h"
#include "features/new_session/engine/models/running_session.h"
#include "features/new_session/engine/models/session_questions_result_model.h"
#include "features/new_session/engine/services/new_session_service.h"
#include "features/new_session/engine/services/resume_session_service.h"
#include "support/memory_local_storage.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using testsupport::runTask;

namespace {

// Three topics, cycled by course number (c % 3), so that course names differ and carry accented
// letters; course 1 takes courseTopics[1], course 3 courseTopics[0].
const QString courseTopics[] = {
    QStringLiteral("Physiopathologie et diagnostic de l'insuffisance cardiaque chronique de l'adulte"),
    QStringLiteral("Prise en charge thérapeutique des pneumopathies communautaires et nosocomiales"),
    QStringLiteral("Explorations fonctionnelles, imagerie et biologie des hépatopathies chroniques"),
};

// About 5 MB of module data: 100 modules of 400 courses.
QByteArray moduleDataBody()
{
    // The model is filled in memory and written by its own toJson, so the decoding benchmarks read
    // exactly what the encoder produces.
    ModulesResultModel model;
    for (int m = 1; m <= 100; ++m) {
        // Module ids run 1 to 100, each starting with no courses; course ids are m * 1000 + c, so
        // module 7, course 12 gets 7012, and ids never clash because c stays below 1000.
        ModuleModel module{m, QStringLiteral("Module %1 — Médecine interne et spécialités").arg(m), {}};
        for (int c = 1; c <= 400; ++c)
            module.courses.append({m * 1000 + c, m, QStringLiteral("%1 (cours %2)").arg(courseTopics[c % 3]).arg(c)});
        model.modules.append(module);
    }
    // Forty sources and the 26 years 2000 to 2025, both ends included.
    for (int s = 1; s <= 40; ++s)
        model.sources.append({s, QStringLiteral("Faculté de médecine n° %1").arg(s)});
    for (int y = 2000; y <= 2025; ++y)
        model.years.append(y);
    return model.toJson();
}

// One question object as JSON bytes, its fields varying by id: id 9 is single-choice (9 % 3 == 0,
// answer "C"), year 2024 (9 % 5 == 4), not catching up (9 % 7 == 2); id 14 is multiple-choice
// ("ACD"), year 2024, catching up.
QByteArray questionJson(qint64 id)
{
    const bool qcs = id % 3 == 0;
    // propositionE is written as null and listesFavoris as raw bytes inserted as they stand.
    return json::ObjectWriter()
        .add(QLatin1StringView("id"), id)
        .add(QLatin1StringView("module"), QStringLiteral("Cardiologie"))
        .add(QLatin1StringView("hasPictures"), false)
        .add(QLatin1StringView("year"), 2020 + int(id % 5))
        .add(QLatin1StringView("catchingUp"), id % 7 == 0)
        .add(QLatin1StringView("course"), QStringLiteral("Insuffisance cardiaque"))
        .add(QLatin1StringView("text"),
             QStringLiteral("Parmi les propositions suivantes concernant l'insuffisance cardiaque, "
                            "laquelle ou lesquelles sont exactes ? (question %1)")
                 .arg(id))
        .add(QLatin1StringView("propositionA"), QStringLiteral("La dyspnée d'effort est le symptôme le plus fréquent"))
        .add(QLatin1StringView("propositionB"), QStringLiteral("Le BNP est abaissé en cas de décompensation"))
        .add(QLatin1StringView("propositionC"), QStringLiteral("Les bêta-bloquants améliorent la survie"))
        .add(QLatin1StringView("propositionD"), QStringLiteral("L'échocardiographie mesure la fraction d'éjection"))
        .addNull(QLatin1StringView("propositionE"))
        .add(QLatin1StringView("correctAnswers"), qcs ? QStringLiteral("C") : QStringLiteral("ACD"))
        .add(QLatin1StringView("customAnswers"), QString())
        .add(QLatin1StringView("hasNote"), false)
        .add(QLatin1StringView("isReported"), false)
        .add(QLatin1StringView("note"), QString())
        .add(QLatin1StringView("hasAttachments"), false)
        .add(QLatin1StringView("isHidden"), false)
        .add(QLatin1StringView("attachmentsTotal"), 0)
        .add(QLatin1StringView("isCasClinique"), false)
        .add(QLatin1StringView("casCliniqueId"), 0)
        .add(QLatin1StringView("orderCasClinique"), 0)
        .add(QLatin1StringView("casCliniqueTotalQuestion"), 0)
        .add(QLatin1StringView("type"), qcs ? QStringLiteral("ChoixSimple") : QStringLiteral("ChoixMultiple"))
        .add(QLatin1StringView("customType"), QString())
        .addRaw(QLatin1StringView("listesFavoris"), QByteArray("[{\"id\":3,\"name\":\"À revoir\"}]"))
        .toJson();
}

QByteArray sessionBody(int questions)
{
    // Ids run 1 to questions, so the single-choice ones (every third id) match those that
    // shownSession and BM_Judge1000Answers treat the same way.
    QList<QByteArray> encoded;
    for (qint64 id = 1; id <= questions; ++id)
        encoded.append(questionJson(id));
    // The encoded questions are joined by encodeArray and added raw; the session id is fixed at 42
    // and the answered list is empty.
    return json::ObjectWriter()
        .add(QLatin1StringView("id"), qint64(42))
        .add(QLatin1StringView("module"), QStringLiteral("Cardiologie"))
        .add(QLatin1StringView("sessionMode"), QStringLiteral("Classique"))
        .add(QLatin1StringView("hideQuestionType"), false)
        .add(QLatin1StringView("warningTimeAt"), 90)
        .addInt64List(QLatin1StringView("questionsAnswred"), {})
        .addRaw(QLatin1StringView("questions"), json::encodeArray(encoded))
        .toJson();
}

// A session of n questions, each shown with letters ticked, ready to be judged.
RunningSession shownSession(int n)
{
    // For each id: a new entry, then D and lower-case a toggled, and C too for odd ids; id 1 gets
    // D, a, C, and id 2 gets D, a.
    RunningSession session;
    for (qint64 id = 1; id <= n; ++id) {
        session.addNewEntry(id);
        session.toggleProposition(id, QStringLiteral("D"));
        session.toggleProposition(id, QStringLiteral("a"));
        if (id % 2)
            session.toggleProposition(id, QStringLiteral("C"));
    }
    return session;
}

// The services of the session feature on a private folder and an in-memory secure store.
class Services
{
public:
    Services()
    {
        // m_folder is a member, so the folder exists before this body runs and is removed only
        // after the destructor's body.
        AppPaths::setPrivateTempDirForTesting(m_folder.path());
        // Earlier registrations are dropped first; every service below is made lazily, on its
        // first get, and so on this folder and store.
        locator().reset();
        locator().registerLazySingleton<LocalStorageService>([] { return new MemoryLocalStorage; });
        locator().registerLazySingleton<CacheService>([] { return new CacheService; });
        locator().registerLazySingleton<EncryptionService>([] { return new EncryptionService; });
        // No call here ever answers 401.
        locator().registerLazySingleton<UnauthorizedUserService>([]() -> UnauthorizedUserService * { return nullptr; });
        // The resume service is handed whatever LocalStorageService the locator gives, here the
        // in-memory store.
        locator().registerLazySingleton<ResumeSessionService>(
            [] { return new ResumeSessionService(locator().get<LocalStorageService>()); });
        locator().registerLazySingleton<NewSessionService>([] { return new NewSessionService; });
    }
    ~Services()
    {
        // The locator goes first, then the folder path is cleared; the folder itself goes
        // afterwards, with the member.
        locator().reset();
        AppPaths::setPrivateTempDirForTesting({});
    }

private:
    QTemporaryDir m_folder;
};

void BM_DecodeModuleData5MB(benchmark::State &state)
{
    // The body is built once, outside the timing; each iteration parses and decodes it whole.
    const QByteArray body = moduleDataBody();
    for (auto _ : state)
        benchmark::DoNotOptimize(ModulesResultModel::fromJson(json::parseObject(body)));
    state.SetBytesProcessed(state.iterations() * body.size());
    // Size in millions of bytes: a body of 5,000,000 bytes reads 5.
    state.counters["MB"] = body.size() / 1e6;
}
BENCHMARK(BM_DecodeModuleData5MB)->Unit(benchmark::kMillisecond);

// The texts of the module data: module and course names.
QStringList moduleTexts(const ModulesResultModel &model)
{
    // Module names and course names only, sources and years left out: 100 + 100 × 400 = 40,100
    // texts.
    QStringList texts;
    for (const ModuleModel &module : model.modules) {
        texts.append(module.name);
        for (const CourseModel &course : module.courses)
            texts.append(course.name);
    }
    return texts;
}

// The writing of the module data alone, against its decoding above.
void BM_EncodeModuleData5MB(benchmark::State &state)
{
    // Decoded once from the generated body, so that the timed writing works on what the decoder
    // produced.
    const ModulesResultModel model = ModulesResultModel::fromJson(json::parseObject(moduleDataBody()));
    for (auto _ : state)
        benchmark::DoNotOptimize(model.toJson());
}
BENCHMARK(BM_EncodeModuleData5MB)->Unit(benchmark::kMillisecond);

// The former way of writing a text, a JSON document per text, on the same data: the reference
// of the change.
void BM_EncodeModuleData5MBWithADocumentPerText(benchmark::State &state)
{
    const ModulesResultModel model = ModulesResultModel::fromJson(json::parseObject(moduleDataBody()));
    const QStringList texts = moduleTexts(model);
    // Writes ["text"] compactly, then mid(1, size - 2) drops the brackets and keeps the quoted,
    // escaped string: ["ab"] is 6 bytes, and mid(1, 4) leaves "ab" with its quotes.
    const auto documentPerText = [](const QString &s) {
        const QByteArray array = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
        return array.mid(1, array.size() - 2);
    };
    for (auto _ : state) {
        // Only the texts' share of the writing: keys and numbers are left out.
        QByteArray out;
        for (const QString &text : texts)
            out += documentPerText(text);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_EncodeModuleData5MBWithADocumentPerText)->Unit(benchmark::kMillisecond);

// The same texts written by json::encodeString.
void BM_EncodeModuleData5MBTextsDirectly(benchmark::State &state)
{
    const ModulesResultModel model = ModulesResultModel::fromJson(json::parseObject(moduleDataBody()));
    const QStringList texts = moduleTexts(model);
    // The same loop as the document-per-text one, so that the two differ only by the encoder.
    for (auto _ : state) {
        QByteArray out;
        for (const QString &text : texts)
            out += json::encodeString(text);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_EncodeModuleData5MBTextsDirectly)->Unit(benchmark::kMillisecond);

void BM_EncodeAndCacheModuleData5MB(benchmark::State &state)
{
    // The services set the private folder before the cache is made; the cache is declared after
    // them, so it goes before them.
    const Services services;
    const ModulesResultModel model = ModulesResultModel::fromJson(json::parseObject(moduleDataBody()));
    CacheService cache;
    // Each iteration encodes the whole model and waits, through runTask, until the write has
    // finished.
    for (auto _ : state)
        runTask(cache.writeData(QString::fromUtf8(model.toJson())));
}
BENCHMARK(BM_EncodeAndCacheModuleData5MB)->Unit(benchmark::kMillisecond);

void BM_DecodeSession1000Questions(benchmark::State &state)
{
    // 1,000 questions built once; the MB counter gives the body's size as above.
    const QByteArray body = sessionBody(1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(SessionQuestionsResultModel::fromJson(json::parseObject(body)));
    state.SetBytesProcessed(state.iterations() * body.size());
    state.counters["MB"] = body.size() / 1e6;
}
BENCHMARK(BM_DecodeSession1000Questions)->Unit(benchmark::kMillisecond);

void BM_SaveResumeData1000Questions(benchmark::State &state)
{
    const Services services;
    // Every question is judged multiple-choice against "ACD", with a duration of id % 120 (id 250
    // gets 10), so the resume data holds an answer for each of the 1,000.
    RunningSession session = shownSession(1000);
    for (qint64 id = 1; id <= 1000; ++id)
        session.checkQCMAnswers(id, QStringLiteral("ACD"), int(id % 120));
    NewSessionService &service = *locator().get<NewSessionService>();
    // Each iteration writes the same data again.
    for (auto _ : state) {
        runTask(service.saveResumeSessionData(42, 999, true, session.userInteractions, session.userAnswers,
                                              session.readingDurations, session.questionsAnswered));
    }
}
BENCHMARK(BM_SaveResumeData1000Questions)->Unit(benchmark::kMillisecond);

void BM_RestoreResumeData1000Questions(benchmark::State &state)
{
    const Services services;
    RunningSession session = shownSession(1000);
    for (qint64 id = 1; id <= 1000; ++id)
        session.checkQCMAnswers(id, QStringLiteral("ACD"), int(id % 120));
    NewSessionService &service = *locator().get<NewSessionService>();
    // Saved once before the loop, so that each timed read finds data; each iteration reads the
    // four parts in turn.
    runTask(service.saveResumeSessionData(42, 999, true, session.userInteractions, session.userAnswers,
                                          session.readingDurations, session.questionsAnswered));
    for (auto _ : state) {
        benchmark::DoNotOptimize(runTask(service.getResumeSessionUserInteractionsData()));
        benchmark::DoNotOptimize(runTask(service.getResumeSessionUserAnswersData()));
        benchmark::DoNotOptimize(runTask(service.getResumeSessionDurationReadingCasCliniquesTextsData()));
        benchmark::DoNotOptimize(runTask(service.getResumeSessionQuestionsAnsweredData()));
    }
}
BENCHMARK(BM_RestoreResumeData1000Questions)->Unit(benchmark::kMillisecond);

void BM_Judge1000Answers(benchmark::State &state)
{
    // Built once; each iteration judges a fresh copy, since judging changes the session. The copy
    // is part of the timed work.
    const RunningSession shown = shownSession(1000);
    for (auto _ : state) {
        RunningSession session = shown;
        for (qint64 id = 1; id <= 1000; ++id) {
            // Every third id is judged single-choice with a lower-case "c", the others
            // multiple-choice with "ACD", all with 30, as questionJson splits them.
            if (id % 3 == 0)
                session.checkQCSAnswers(id, QStringLiteral("c"), 30);
            else
                session.checkQCMAnswers(id, QStringLiteral("ACD"), 30);
        }
        // Keeps the judging from being left out as unused.
        benchmark::DoNotOptimize(session.userAnswers.size());
    }
}
BENCHMARK(BM_Judge1000Answers)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // The application object is made first; Initialize then takes the benchmark's own flags from
    // argc and argv.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
