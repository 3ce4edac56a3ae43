#include "backend/local_backend.h"

#include "backend/data/question_bank.h"
#include "backend/http/fault_script.h"
#include "backend/http/tls_server.h"
#include "backend/routes/route_modules.h"
#include "backend/security/password_hash.h"
#include "backend/security/x_key.h"
#include "backend/state/sample_data.h"

#include <sys/socket.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

constexpr std::string_view basePath = "/v1";
// The most a file upload may send; any other call sends a little JSON (a text far longer than
// any field allows is still read, and refused by its route).
constexpr size_t maxBodyBytes = 32 * 1024 * 1024;
constexpr size_t maxCallBytes = 2 * 1024 * 1024;
// The most calls served at once beside the picture checks. An idle connection holds no worker
// (see TlsServer); a call held by a scripted delay does, so tests that hold many calls at once
// need a large pool. Workers start as calls need them: a client's calls in turn keep to a few
// threads. The checks held (waiting for their turn or running) each hold a worker too, as many
// as backend::PictureChecks lets be held at once: the server has that many workers more, so the
// checks never take the workers of the other calls.
constexpr size_t callWorkerCount = 160;
constexpr int listenBacklog = 512;
// Room for a request's head on top of its body.
constexpr size_t maxHeadBytes = 64 * 1024;

LoggedRequest readRequest(const backend::TlsConnection &connection)
{
    LoggedRequest request;
    backend::readRawHead(connection.requestHead(), request);
    request.body = backend::rawBody(request, connection.requestTail());
    return request;
}

// Past this size an answer's body is sent from the reply's own bytes, not copied (a picture
// that many clients read at once is held once).
constexpr qsizetype sharedBodyBytes = 64 * 1024;

void write(httplib::Response &response, const BackendReply &reply)
{
    response.status = reply.status;
    response.set_content(reply.body.constData(), size_t(reply.body.size()), reply.contentType.c_str());
}

void answerWith(const httplib::Request &request, httplib::Response &response, const BackendReply &reply)
{
    if (reply.body.size() < sharedBodyBytes) {
        write(response, reply);
        return;
    }
    response.status = reply.status;
    auto body = std::make_shared<const QByteArray>(reply.body);
    const std::string_view bytes(body->constData(), size_t(body->size()));
    backend::TlsServer::setSharedBody(request, response, std::move(body), bytes, reply.contentType);
}

std::optional<std::string> headerOf(const httplib::Request &request, const char *name)
{
    if (!request.has_header(name))
        return std::nullopt;
    return request.get_header_value(name);
}

// The state the back-end starts with, the sign-ins kept for its accounts given back.
BackendState startStateOf(const LocalBackend::Options &options)
{
    BackendState state = backend::initialState(options.sampleData, options.passwordHashIterations);
    if (!options.signInFile.isEmpty()) {
        auto kept = std::make_shared<KeptSignIns>(options.signInFile);
        kept->restoreInto(state);
        state.keptSignIns = std::move(kept);
    }
    return state;
}

// Runs `change` on the account of that address under the state lock.
template<typename Change>
auto withAccount(BackendContext &context, const QString &email, Change &&change)
{
    const auto locked = context.state();
    BackendAccount *account = locked->findByEmail(email);
    if (!account)
        throw std::invalid_argument("no account for " + email.toStdString());
    return change(*account);
}

}  // namespace

struct LocalBackend::Impl
{
    explicit Impl(Options o)
        : options(std::move(o)), mailbox(options.mailDir),
          context(mailbox, options.questionBank ? options.questionBank : QuestionBank::sample()),
          xKey(options.aesKey, options.iv),
          log(backend::RequestLog::defaultMaxRequests, backend::RequestLog::defaultMaxBodyBytes, options.logSecrets),
          startState(startStateOf(options))
    {
        registerRouteModules(context);
        *context.state() = startState;
    }

    void serve(const httplib::Request &request, httplib::Response &response);
    // The route of a request below the base path, by its method and raw path.
    std::optional<backend::Router::Match> routeOf(std::string_view method, std::string_view rawPath) const;
    bool applyFault(const backend::FaultScript::Taken &taken, backend::TlsConnection &connection,
                    httplib::Response &response);
    // The ways a test may name the path of a call in a fault (see LocalBackend::setFault).
    static std::vector<std::string> pathFormsOf(std::string_view rawPath,
                                                const std::optional<backend::Router::Match> &match);
    // What a request may send, told from its head before its body is read: a call to no route,
    // or whose route's guard refuses what its head carries, is answered at once; an upload whose
    // picture finds no room among the checks (its account has its share of them, or they are
    // full) is refused, and one that does holds its place until its request ends. A call whose
    // answer a test scripted is left to that answer.
    backend::RequestAllowance allowanceOf(std::string_view method, std::string_view target, std::string_view head);
    // The answer of the route's guard when it refuses a call carrying those headers; none when it
    // passes, the caller's account then in `accountId` for a route that needs a token.
    std::optional<BackendReply> guardRefusal(Guard guard, const std::optional<std::string> &xKeyValue,
                                             const std::optional<std::string> &authorization, QString &accountId);
    BackendReply answer(const backend::Router::Match &match, const httplib::Request &request, QByteArray body);

    Options options;
    backend::Mailbox mailbox;
    BackendContext context;
    backend::XKeyVerifier xKey;
    backend::FaultScript faults;
    backend::RequestLog log;
    const BackendState startState;
    std::unique_ptr<backend::TlsServer> server;
    std::thread listener;
    int port = 0;
    std::atomic<bool> stopping = false;
    std::mutex signedInHookMutex;
    std::function<void(const QString &)> signedInHook;
};

void LocalBackend::Impl::serve(const httplib::Request &request, httplib::Response &response)
{
    backend::TlsConnection &connection = backend::TlsServer::connectionOf(request);
    const LoggedRequest logged = readRequest(connection);

    const std::string rawPath = logged.path();
    const auto match = routeOf(request.method, rawPath);
    // The fault is taken before the call shows in the log: a test that sees the call there and
    // then clears the faults ends the delay of the fault this call took.
    const auto fault = faults.take(request.method, pathFormsOf(rawPath, match));
    if (connection.markRecorded())
        log.append(logged);
    if (fault && applyFault(*fault, connection, response))
        return;
    answerWith(request, response, match ? answer(*match, request, QByteArray::fromStdString(logged.body)) : notFound());
}

std::optional<backend::Router::Match> LocalBackend::Impl::routeOf(std::string_view method,
                                                                  std::string_view rawPath) const
{
    const auto known = backend::methodFromName(method);
    if (!known || !rawPath.starts_with(basePath) || rawPath.substr(basePath.size()).rfind('/', 0) != 0)
        return std::nullopt;
    return context.router().match(*known, rawPath.substr(basePath.size()));
}

bool LocalBackend::Impl::applyFault(const backend::FaultScript::Taken &taken, backend::TlsConnection &connection,
                                    httplib::Response &response)
{
    const Fault &fault = taken.fault;
    if (fault.delay.count() > 0)
        faults.wait(taken, [&] { return stopping || connection.peerHasHungUp(); });
    if (fault.dropConnection) {
        connection.drop();
        return true;
    }
    if (fault.status == 0)
        return false;
    response.status = fault.status;
    response.set_content(fault.body, fault.contentType.c_str());
    return true;
}

std::vector<std::string> LocalBackend::Impl::pathFormsOf(std::string_view rawPath,
                                                         const std::optional<backend::Router::Match> &match)
{
    const bool underBase = rawPath.starts_with(std::string(basePath) + "/");
    const std::string relative(underBase ? rawPath.substr(basePath.size()) : std::string_view());
    std::vector<std::string> forms{relative, backend::percentDecoded(relative)};
    if (match)
        forms.push_back(match->route->pattern);
    return forms;
}

backend::RequestAllowance LocalBackend::Impl::allowanceOf(std::string_view method, std::string_view target,
                                                          std::string_view head)
{
    const std::string_view rawPath = target.substr(0, target.find('?'));
    const auto match = routeOf(method, rawPath);
    const bool upload = match && match->route->upload;
    backend::RequestAllowance allowance{maxHeadBytes + (upload ? maxBodyBytes : maxCallBytes)};
    // A call past its size is refused for it (413), whatever it carries; one whose answer a test
    // scripted is left to that answer.
    const std::optional<size_t> size = backend::announcedRequestSize(head);
    if ((size && *size > allowance.maxBytes) || faults.has(std::string(method), pathFormsOf(rawPath, match)))
        return allowance;
    const auto refuse = [&allowance](const BackendReply &reply) {
        allowance.refusal = reply.status;
        allowance.answer = reply.body.toStdString();
        allowance.answerType = reply.contentType;
        return allowance;
    };
    if (!match)
        return refuse(notFound());
    const auto header = [head](std::string_view name) {
        const std::string_view value = backend::headerValue(head, name);
        return value.empty() ? std::nullopt : std::optional<std::string>(value);
    };
    QString accountId;
    if (const std::optional<BackendReply> refusal = guardRefusal(match->route->guard, header("X-Key"),
                                                                 header("Authorization"), accountId))
        return refuse(*refusal);
    if (upload) {
        allowance.grant = context.pictureChecks().admit(accountId, size ? *size - head.size() : 0);
        if (!allowance.grant)
            return refuse(busy());
    }
    return allowance;
}

std::optional<BackendReply> LocalBackend::Impl::guardRefusal(Guard guard, const std::optional<std::string> &xKeyValue,
                                                             const std::optional<std::string> &authorization,
                                                             QString &accountId)
{
    if (guard != Guard::tokenOnly) {
        switch (xKey.check(xKeyValue ? std::optional(QByteArray::fromStdString(*xKeyValue)) : std::nullopt,
                           QDateTime::currentDateTimeUtc())) {
        case backend::XKeyVerifier::Verdict::accepted:
            break;
        case backend::XKeyVerifier::Verdict::missing:
            return BackendReply::error(403, "x_key_missing");
        case backend::XKeyVerifier::Verdict::malformed:
            return BackendReply::error(403, "x_key_invalid");
        case backend::XKeyVerifier::Verdict::stale:
            return BackendReply::error(403, "x_key_expired");
        }
    }
    if (guard != Guard::xKey) {
        const auto account = context.authenticate(authorization);
        if (!account)
            return BackendReply::error(401, "invalid_token");
        accountId = *account;
    }
    return std::nullopt;
}

BackendReply LocalBackend::Impl::answer(const backend::Router::Match &match, const httplib::Request &request,
                                        QByteArray body)
{
    const backend::Route &route = *match.route;
    BackendCall call{match.params, request.params, std::move(body), {}};
    if (std::optional<BackendReply> refusal = guardRefusal(route.guard, headerOf(request, "X-Key"),
                                                           headerOf(request, "Authorization"), call.accountId))
        return std::move(*refusal);
    if (route.guard != Guard::xKey) {
        std::function<void(const QString &)> hook;
        {
            std::lock_guard lock(signedInHookMutex);
            hook = signedInHook;
        }
        if (hook)
            hook(call.accountId);
    }
    try {
        return route.handler(call);
    } catch (const AccountGone &) {
        // Deleted since its token was checked: the token is dead now, and nothing was kept.
        return BackendReply::error(401, "invalid_token");
    } catch (const std::exception &) {
        return BackendReply::error(500, "internal_error");
    }
}

LocalBackend::LocalBackend(Options options) : d(std::make_unique<Impl>(std::move(options))) {}

LocalBackend::~LocalBackend()
{
    stop();
}

void LocalBackend::start()
{
    if (d->server)
        return;
    d->context.pictureChecks().resume();
    auto server = std::make_unique<backend::TlsServer>(d->options.certFile, d->options.keyFile);
    if (!server->is_valid())
        throw std::runtime_error("cannot load the certificate " + d->options.certFile + " and key "
                                 + d->options.keyFile);
    // SO_REUSEADDR only: httplib's default SO_REUSEPORT would let two servers share the port.
    server->set_socket_options([](socket_t sock) {
        const int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    server->setWorkerCount(callWorkerCount + d->context.pictureChecks().limits().held);
    server->set_payload_max_length(maxBodyBytes);
    server->setRequestLimit([impl = d.get()](std::string_view method, std::string_view target, std::string_view head) {
        return impl->allowanceOf(method, target, head);
    });
    server->setMaxBufferedRequestBytes(d->options.maxBufferedRequestBytes);
    server->set_keep_alive_timeout(d->options.keepAliveIdleSeconds);
    server->set_read_timeout(d->options.clientTimeoutSeconds);
    server->set_write_timeout(d->options.clientTimeoutSeconds);
    const auto handler = [impl = d.get()](const httplib::Request &request, httplib::Response &response) {
        impl->serve(request, response);
    };
    server->Get(".*", handler).Post(".*", handler).Put(".*", handler).Delete(".*", handler);
    // What httplib answers itself, for a request it cannot read (a multipart body without a
    // boundary or with too many parts, a bad request line...), takes the same JSON error form;
    // our own answers, which always name their content type, are left as they are.
    server->set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request &, httplib::Response &response) {
            if (response.has_header("Content-Type"))
                return httplib::Server::HandlerResponse::Unhandled;
            const int status = response.status;
            write(response, BackendReply::error(status, status == 404   ? "not_found"
                                                        : status >= 500 ? "internal_error"
                                                                        : "bad_request"));
            return httplib::Server::HandlerResponse::Handled;
        }));
    server->setRequestRecorder(
        [impl = d.get()](const backend::TlsConnection &connection) { impl->log.append(readRequest(connection)); });

    const std::string host = "127.0.0.1";
    const int port = d->options.port == 0 ? server->bind_to_any_port(host)
                                          : (server->bind_to_port(host, d->options.port) ? d->options.port : -1);
    if (port <= 0)
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(d->options.port));
    server->setListenBacklog(listenBacklog);
    d->port = port;
    d->stopping = false;
    d->listener = std::thread([s = server.get()] { s->listen_after_bind(); });
    // stop() only works once the accept loop runs.
    while (!server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    d->server = std::move(server);
}

void LocalBackend::stop()
{
    if (!d->server)
        return;
    d->stopping = true;
    // No connection is taken once the stop has begun: the listening socket closes first (the
    // accept loop ends on its own thread). Then the calls that wait for a picture check are
    // answered (the checks running are cancelled, and end before their next line): the server's
    // stop waits for every call in progress, and sends its answer.
    d->server->stop();
    d->context.pictureChecks().stop();
    d->listener.join();
    d->server.reset();
}

int LocalBackend::port() const
{
    return d->port;
}

QString LocalBackend::baseUrl() const
{
    return QStringLiteral("https://localhost:%1%2").arg(d->port).arg(QLatin1StringView(basePath));
}

void LocalBackend::reset()
{
    d->faults.clear();
    d->log.clear();
    d->mailbox.clear();
    *d->context.state() = d->startState;
}

void LocalBackend::setFault(const std::string &method, const std::string &path, const Fault &fault)
{
    d->faults.set(method, path, fault);
}

void LocalBackend::clearFaults()
{
    d->faults.clear();
}

size_t LocalBackend::bufferedRequestBytes() const
{
    return d->server ? d->server->bufferedRequestBytes() : 0;
}

size_t LocalBackend::peakBufferedRequestBytes() const
{
    return d->server ? d->server->peakBufferedRequestBytes() : 0;
}

std::vector<LoggedRequest> LocalBackend::requests() const
{
    return d->log.all();
}

void LocalBackend::clearRequests()
{
    d->log.clear();
}

std::optional<QString> LocalBackend::lastCodeFor(const QString &email) const
{
    return d->mailbox.lastCodeFor(email);
}

void LocalBackend::addAccount(const QString &email, const QString &password, const QString &firstName,
                              const QString &lastName, bool emailConfirmed)
{
    const auto locked = d->context.state();
    if (locked->findByEmail(email))
        throw std::invalid_argument("an account exists for " + email.toStdString());
    BackendAccount account;
    account.email = email;
    account.firstName = firstName;
    account.lastName = lastName;
    account.password = backend::PasswordHash::of(password, locked->passwordHashIterations);
    account.emailConfirmed = emailConfirmed;
    locked->addAccount(std::move(account));
}

QString LocalBackend::signIn(const QString &email)
{
    const auto locked = d->context.state();
    BackendAccount *account = locked->findByEmail(email);
    if (!account)
        throw std::invalid_argument("no account for " + email.toStdString());
    return locked->signIn(*account);
}

void LocalBackend::setAccountDeleted(const QString &email, bool deleted)
{
    withAccount(d->context, email, [&](BackendAccount &a) { a.deleted = deleted; });
}

void LocalBackend::setAccountAuthorised(const QString &email, bool authorised)
{
    withAccount(d->context, email, [&](BackendAccount &a) { a.authorised = authorised; });
}

void LocalBackend::expireCodes(const QString &email)
{
    withAccount(d->context, email, [](BackendAccount &a) {
        const QDateTime past = QDateTime::currentDateTimeUtc().addSecs(-1);
        for (auto *code : {&a.confirmationCode, &a.resetCode}) {
            if (*code)
                (*code)->expiresAt = past;
        }
    });
}

void LocalBackend::setAccountState(const QString &email, const QString &state,
                                   const std::optional<QString> &expirationDate)
{
    withAccount(d->context, email, [&](BackendAccount &a) {
        a.accountState = state;
        a.expirationDate = expirationDate;
    });
}

void LocalBackend::setOffer(const QString &email, int offreId)
{
    withAccount(d->context, email, [&](BackendAccount &a) { a.offreId = offreId; });
}

void LocalBackend::setProfileComplete(const QString &email, bool complete)
{
    withAccount(d->context, email, [&](BackendAccount &a) { a.profileComplete = complete; });
}

void LocalBackend::setProfilePicture(const QString &email, const std::optional<ProfilePicture> &picture)
{
    withAccount(d->context, email, [&](BackendAccount &a) { a.picture = picture; });
}

QString LocalBackend::deviceTokenOf(const QString &email) const
{
    return withAccount(d->context, email, [](const BackendAccount &a) { return a.deviceToken; });
}

void LocalBackend::setMinimumVersions(const QString &windows, const QString &iOS, const QString &android)
{
    const auto locked = d->context.state();
    locked->application.minWindowsVersion = windows;
    locked->application.minIOSVersion = iOS;
    locked->application.minAndroidVersion = android;
}

void LocalBackend::setDataVersion(int dataVersion)
{
    d->context.state()->application.dataVersion = dataVersion;
}

void LocalBackend::setSignedInCallHook(std::function<void(const QString &accountId)> hook)
{
    std::lock_guard lock(d->signedInHookMutex);
    d->signedInHook = std::move(hook);
}

BackendContext &LocalBackend::context()
{
    return d->context;
}
