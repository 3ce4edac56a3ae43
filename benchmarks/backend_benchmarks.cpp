// The local back-end's session calls as the bank and the history grow, each call timed against
// the trivial signed-in call ("/token/istokenalive") made the same way in the same run: one
// kept-alive TLS connection per benchmark, which writes each request whole and reads its answer
// with no wait of its own, the target call and the trivial one taking turns on it.
// - the question count and the session start over the sample bank repeated 1, 10 and 100 times
//   (first argument), for every course of one module or of the whole bank (second argument: 0
//   or 1), all years, sources and exam types, clinical cases included; the sessions started are
//   kept, as the server keeps them for the history;
// - the history of 2,000 sessions of 10 questions against 2,000 sessions of 5,000 questions,
//   every question answered.
// Counters: "x trivial" is the target's median time over the trivial call's (medians, so that a
// call that the busy machine holds up does not count for a hundred); "trivial us" the trivial
// call's median; "5000q / 10q" the two histories' medians over each other.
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

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

using backendtest::RawAnswer;
using backendtest::TlsClientConnection;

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

    // A connection of its own for each benchmark (the back-end closes a connection left idle
    // between two of them), its first call made.
    std::unique_ptr<TlsClientConnection> newClient() const
    {
        auto client = std::make_unique<TlsClientConnection>(backend->port());
        get(*client, trivialPath, token);
        return client;
    }

    static RawAnswer get(TlsClientConnection &client, const std::string &path, const QString &token)
    {
        return client.call("GET", path, backendtest::signedInHeaders(token));
    }
    RawAnswer post(TlsClientConnection &client, const std::string &path, const QJsonObject &body) const
    {
        httplib::Headers headers = backendtest::signedInHeaders(token);
        headers.emplace("Content-Type", "application/json; charset=utf-8");
        return client.call("POST", path, headers, QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString());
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

// The times of one call, one an iteration.
class Times
{
public:
    void add(double seconds) { seconds_.push_back(seconds); }
    double median()
    {
        if (seconds_.empty())
            return 0;
        std::nth_element(seconds_.begin(), seconds_.begin() + std::ptrdiff_t(seconds_.size() / 2), seconds_.end());
        return seconds_[seconds_.size() / 2];
    }

private:
    std::vector<double> seconds_;
};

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

// `path` with the filter against the trivial call, taking turns; the last answer of `path`.
RawAnswer filterCallAgainstTrivial(benchmark::State &state, const std::string &path)
{
    Server &server = serverOf(int(state.range(0)));
    const std::unique_ptr<TlsClientConnection> client = server.newClient();
    const QJsonObject filter = filterOf(state.range(1) == 1);
    RawAnswer answer;
    const auto target = [&] { return answer = server.post(*client, path, filter); };
    const auto trivial = [&] { return Server::get(*client, trivialPath, server.token); };
    Times targetTimes;
    Times trivialTimes;
    for (auto _ : state) {
        // The server closes a kept-alive connection after a few requests: the new one's handshake
        // is made between the calls timed.
        client->reopenIfClosed();
        const double seconds = timed(state, target);
        targetTimes.add(seconds);
        client->reopenIfClosed();
        trivialTimes.add(timed(state, trivial));
        state.SetIterationTime(seconds);
    }
    server.backend->clearRequests();
    const double trivialMedian = trivialTimes.median();
    state.counters["x trivial"] = targetTimes.median() / trivialMedian;
    state.counters["trivial us"] = trivialMedian * 1e6;
    state.SetLabel(state.range(1) == 1 ? "whole bank" : "one module");
    return answer;
}

void BM_QuestionCount(benchmark::State &state)
{
    const RawAnswer answer = filterCallAgainstTrivial(state, "/sessions/questionsnumber");
    state.counters["questions"] = std::stod(answer.body);
}
BENCHMARK(BM_QuestionCount)->ArgsProduct({{1, 10, 100}, {0, 1}})->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SessionStart(benchmark::State &state)
{
    filterCallAgainstTrivial(state, "/sessions/start");
}
BENCHMARK(BM_SessionStart)->ArgsProduct({{1, 10, 100}, {0, 1}})->UseManualTime()->Unit(benchmark::kMicrosecond);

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
        answers.insert(question.id,
                       RecordedAnswer{ids.size() % 3 ? QStringLiteral("Juste") : QStringLiteral("Fausse"), 30});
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
    static const QString shortToken = accountWithHistory(*server.backend, server.backend->context().bank(), 10);
    static const QString longToken = accountWithHistory(*server.backend, server.backend->context().bank(), 5000);
    const std::unique_ptr<TlsClientConnection> client = server.newClient();
    Times shortTimes;
    Times longTimes;
    Times trivialTimes;
    for (auto _ : state) {
        client->reopenIfClosed();
        const double seconds = timed(state, [&] { return Server::get(*client, "/sessions", shortToken); });
        shortTimes.add(seconds);
        client->reopenIfClosed();
        longTimes.add(timed(state, [&] { return Server::get(*client, "/sessions", longToken); }));
        client->reopenIfClosed();
        trivialTimes.add(timed(state, [&] { return Server::get(*client, trivialPath, shortToken); }));
        state.SetIterationTime(seconds);
    }
    server.backend->clearRequests();
    const double shortMedian = shortTimes.median();
    const double longMedian = longTimes.median();
    const double trivialMedian = trivialTimes.median();
    state.counters["10q x trivial"] = shortMedian / trivialMedian;
    state.counters["5000q x trivial"] = longMedian / trivialMedian;
    state.counters["5000q / 10q"] = longMedian / shortMedian;
    state.counters["5000q ms"] = longMedian * 1000;
    state.counters["trivial us"] = trivialMedian * 1e6;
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
