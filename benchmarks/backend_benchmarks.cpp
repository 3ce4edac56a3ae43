// The local back-end's session calls as the bank and the history grow, each call timed against
// the trivial signed-in call ("/token/istokenalive") of the same client in the same run: one
// kept-alive HTTPS client per back-end, the target call and the trivial one taking turns.
// - the question count and the session start over the sample bank repeated 1, 10 and 100 times
//   (first argument), for every course of one module or of the whole bank (second argument: 0
//   or 1), all years, sources and exam types, clinical cases included; each session started is
//   deleted again outside the timing;
// - the history of 2,000 sessions of 10 questions against 2,000 sessions of 5,000 questions,
//   every question answered.
// Counters: "x trivial" is the target's time over the trivial call's; "5000q / 10q" the two
// histories' times over each other.
#include "backend/data/question_bank.h"
#include "backend/local_backend.h"
#include "backend/raw_client.h"
#include "backend/routes/session_routes.h"
#include "backend/state/sample_data.h"
#include "support/backend_fixture.h"
#include "support/bank_questions.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>

using backendtest::RawAnswer;
using backendtest::RawClient;

namespace {

using Clock = std::chrono::steady_clock;
const std::string trivialPath = "/token/istokenalive";

// A back-end over a bank, with the demo account signed in.
struct Server
{
    explicit Server(int copies)
    {
        LocalBackend::Options options = testsupport::backendOptions();
        options.questionBank = testsupport::repeatedSampleBank(copies);
        backend = std::make_unique<LocalBackend>(options);
        backend->start();
        token = backend->signIn(QString::fromLatin1(sample::demoEmail));
    }

    // A kept-alive client of its own for each benchmark (the back-end closes a connection left
    // idle between two of them), its connection open.
    std::unique_ptr<RawClient> newClient() const
    {
        auto client = std::make_unique<RawClient>(backend->port());
        client->setKeepAlive(true);
        client->get(trivialPath, token);
        return client;
    }

    std::unique_ptr<LocalBackend> backend;
    QString token;
};

Server &serverOf(int copies)
{
    static std::map<int, std::unique_ptr<Server>> servers;
    std::unique_ptr<Server> &server = servers[copies];
    if (!server)
        server = std::make_unique<Server>(copies);
    return *server;
}

// Runs `call` and answers its time in seconds; a call that fails ends the benchmark.
template<typename Call>
double timed(benchmark::State &state, Call &&call)
{
    const auto start = Clock::now();
    const RawAnswer answer = call();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (answer.status != 200)
        state.SkipWithError(("status " + std::to_string(answer.status) + " " + answer.body).c_str());
    benchmark::DoNotOptimize(answer.body.data());
    return seconds;
}

// The filter of wizard step 3 as it opens, for the courses of the first module or of all.
QJsonObject filterOf(bool wholeBank)
{
    const QuestionBank &bank = QuestionBank::instance();
    QJsonArray courses;
    for (const QJsonValue &module : bank.modules) {
        for (const QJsonValue &course : module.toObject().value(QStringLiteral("courses")).toArray())
            courses.append(course.toObject().value(QStringLiteral("id")));
        if (!wholeBank)
            break;
    }
    QJsonArray sources;
    for (const QJsonValue &source : bank.sources)
        sources.append(source.toObject().value(QStringLiteral("id")));
    QJsonArray years;
    for (const QJsonValue &year : bank.years)
        years.append(year);
    return {{QStringLiteral("courses"), courses},
            {QStringLiteral("years"), years},
            {QStringLiteral("sources"), sources},
            {QStringLiteral("yearExam"), true},
            {QStringLiteral("catchingUp"), true},
            {QStringLiteral("addCasCliniques"), true},
            {QStringLiteral("additionalFilter"), QStringLiteral("Toutes")},
            {QStringLiteral("mode"), QStringLiteral("Classique")},
            {QStringLiteral("displayOrder"), QStringLiteral("PlusRecent")}};
}

// `path` with the filter against the trivial call, taking turns; `after` runs untimed after each
// call with its answer.
template<typename After>
void filterCallAgainstTrivial(benchmark::State &state, const std::string &path, After &&after)
{
    Server &server = serverOf(int(state.range(0)));
    const std::unique_ptr<RawClient> client = server.newClient();
    const QJsonObject filter = filterOf(state.range(1) == 1);
    RawAnswer answer;
    const auto target = [&] { return answer = client->post(path, server.token, filter); };
    const auto trivial = [&] { return client->get(trivialPath, server.token); };
    double targetTime = 0;
    double trivialTime = 0;
    for (auto _ : state) {
        const double seconds = timed(state, target);
        targetTime += seconds;
        trivialTime += timed(state, trivial);
        state.SetIterationTime(seconds);
        after(*client, server, answer);
    }
    server.backend->clearRequests();
    state.counters["x trivial"] = targetTime / trivialTime;
    state.SetLabel(state.range(1) == 1 ? "whole bank" : "one module");
}

void BM_QuestionCount(benchmark::State &state)
{
    filterCallAgainstTrivial(state, "/sessions/questionsnumber", [&state](RawClient &, const Server &,
                                                                          const RawAnswer &answer) {
        state.counters["questions"] = std::stod(answer.body);
    });
}
BENCHMARK(BM_QuestionCount)
    ->ArgsProduct({{1, 10, 100}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_SessionStart(benchmark::State &state)
{
    filterCallAgainstTrivial(state, "/sessions/start", [](RawClient &client, const Server &server,
                                                          const RawAnswer &answer) {
        client.send("DELETE", "/sessions/" + answer.body + "/cancel",
                            {{"Authorization", "Bearer " + server.token.toStdString()},
                             {"X-Key", backendtest::xKeyAt(QDateTime::currentDateTimeUtc()).toStdString()}});
    });
}
BENCHMARK(BM_SessionStart)
    ->ArgsProduct({{1, 10, 100}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// An account with 2,000 sessions of `size` questions of the bank, every question answered.
QString accountWithHistory(LocalBackend &backend, const QuestionBank &bank, int size)
{
    const QString email = QStringLiteral("history%1@kavro.test").arg(size);
    backend.addAccount(email, sample::password(), QStringLiteral("Prénom"), QStringLiteral("Nom"));
    QList<qint64> ids;
    QMap<qint64, RecordedAnswer> answers;
    for (const BankQuestion &question : bank.questions) {
        if (ids.size() == size)
            break;
        ids.append(question.id);
        answers.insert(question.id, RecordedAnswer{ids.size() % 3 ? QStringLiteral("Juste") : QStringLiteral("Fausse"), 30});
    }
    for (int i = 0; i < 2000; ++i) {
        const qint64 id = sessionroutes::createSession(backend, email, ids, QStringLiteral("Classique"));
        sessionroutes::setAnswers(backend, id, answers);
    }
    return backend.signIn(email);
}

void BM_HistoryOf2000Sessions(benchmark::State &state)
{
    Server &server = serverOf(100);
    const std::unique_ptr<RawClient> client = server.newClient();
    static const QString shortToken = accountWithHistory(*server.backend, server.backend->context().bank(), 10);
    static const QString longToken = accountWithHistory(*server.backend, server.backend->context().bank(), 5000);
    double shortTime = 0;
    double longTime = 0;
    double trivialTime = 0;
    for (auto _ : state) {
        const double seconds = timed(state, [&] { return client->get("/sessions", shortToken); });
        shortTime += seconds;
        longTime += timed(state, [&] { return client->get("/sessions", longToken); });
        trivialTime += timed(state, [&] { return client->get(trivialPath, shortToken); });
        state.SetIterationTime(seconds);
    }
    server.backend->clearRequests();
    state.counters["10q x trivial"] = shortTime / trivialTime;
    state.counters["5000q x trivial"] = longTime / trivialTime;
    state.counters["5000q / 10q"] = longTime / shortTime;
    state.counters["5000q ms"] = longTime * 1000 / double(state.iterations());
}
BENCHMARK(BM_HistoryOf2000Sessions)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
