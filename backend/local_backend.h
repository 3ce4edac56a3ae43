#pragma once

#include "backend/backend_context.h"
#include "backend/http/fault.h"
#include "backend/http/request_log.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The local HTTPS back-end: a real server on a loopback port that speaks what the production
// back-end speaks, with its state in memory and the pictures uploaded in files of the run, which
// go with it (backend::RunPictures). Tests start it in-process on a free port
// (tests/support/backend_fixture.h); kavro_backend_server runs it standalone with sample data.
//
// Every call must carry a valid X-Key (AES-256-CBC of the client's UTC time under the shared key
// and IV, at most 5 minutes off our clock); otherwise it is answered
//     403 {"errorKey": "x_key_missing" | "x_key_invalid" | "x_key_expired"}
// (403 and not 401: a client treats a 401 on a signed-in call as "signed in elsewhere" and signs
// out, which a clock or key problem must not cause). The one exception is the profile picture,
// which the client's image cache fetches with the bearer token alone. Signed-in calls need a
// live bearer token, else 401 {"errorKey": "invalid_token"}: each account has one live token and
// a new sign-in replaces it, so the device signed in before gets 401 on its next call.
// These checks, and the unknown path's answer, are made from the request's head as soon as it is
// whole: a call that fails them is answered at once, its body neither waited for nor held (see
// TlsServer), unless a test scripted its answer (setFault).
// An unknown path answers 404 {"errorKey": "not_found"}, a failing handler
// 500 {"errorKey": "internal_error"}, a request that cannot be read (malformed multipart,
// a bad request line, differing Content-Length values) 400 {"errorKey": "bad_request"}. A
// request past its size (32 MB for a file upload, 2 MB for any other call) is answered
// 413 {"errorKey": "bad_request"}, one that finds no room among the requests held at once, or
// an upload whose picture finds no room among the checks (backend::PictureChecks: its account
// has its share of them, or they are full), 503 {"errorKey": "internal_error"}: both told from the
// request's head, before the body is read, and an upload admitted by its head keeps its room and
// its place among the checks until it is answered. When the back-end
// stops, the calls being served are still answered, and those not yet begun answered 503.
//
// Adding a route module (e.g. the session calls):
//   1. write backend/routes/<name>_routes.cpp defining `void register<Name>Routes(BackendContext &)`
//      that calls context.get/post/put/del(pattern, guard, handler) (every .cpp under backend/ is
//      built; nothing to add to CMake);
//   2. add its declaration and call to backend/routes/route_modules.cpp (one line each).
// Handlers of Guard::xKeyAndToken routes get the caller's account in BackendCall::accountId and
// must answer 404 {"errorKey": "not_found"} for a resource that account does not own. They reach
// what they keep of the caller through context.caller(call), the state under its lock with the
// account found there: an account deleted since its token was checked is answered 401
// {"errorKey": "invalid_token"}, with nothing kept. The module keeps its own data in a type of its own, reached as context.state()->module<T>() under
// the state lock (created on first use and dropped by reset()); a type that keeps anything of an
// account has `void forget(const QString &accountId)`, which the account's deletion calls. A test
// hook for it can be a free function taking LocalBackend& and using context().
class LocalBackend
{
public:
    struct Options
    {
        std::string certFile;  // PEM certificate of "localhost"
        std::string keyFile;   // its private key
        QByteArray aesKey;     // the X-Key key: 32 bytes (the deployment's 32-character text)
        QByteArray iv;         // the X-Key initialisation vector: 16 bytes
        int port = 0;          // 0: a free port chosen by the system
        QString mailDir;       // where code e-mails are written; empty: kept in memory only
        bool sampleData = true;
        // Where the live sign-ins of the accounts it starts with are kept across runs (see
        // KeptSignIns); empty: in memory only, each run starts with nobody signed in.
        QString signInFile;
        // PBKDF2 rounds for new password hashes (tests lower it to stay fast).
        int passwordHashIterations = 100000;
        // The question bank served; none: the sample bank.
        std::shared_ptr<const QuestionBank> questionBank{};
        // How long a client may keep the server waiting in a step it has begun (its handshake, a
        // request's head and body from its first byte, reading an answer) before its connection
        // is closed: one deadline for a request, however steadily its bytes come. Generous: a
        // busy machine, or a client under a memory checker, can take seconds for a handshake.
        int clientTimeoutSeconds = 20;
        // How long a kept-alive connection may wait for its next request before the server
        // closes it. Long: a request sent just as the server closes its connection is lost,
        // and clients send again only the requests that may be repeated (not a POST).
        int keepAliveIdleSeconds = 30;
        // The most bytes of requests held in memory at once, across all connections: a request
        // whose body would pass it is answered 503. A quarter of it is kept for the first bytes
        // of the requests not yet whole (TlsServer::requestAllowanceBytes each, read whatever
        // else is held), whose connections are as many at most (TlsServer::unfinishedRequestCap).
        size_t maxBufferedRequestBytes = 128 * 1024 * 1024;
        // The request log keeps passwords, codes and tokens as the client sent them, for tests
        // that check those very bytes; otherwise it masks them (see RequestLog).
        bool logSecrets = false;
    };

    explicit LocalBackend(Options options);
    ~LocalBackend();
    LocalBackend(const LocalBackend &) = delete;
    LocalBackend &operator=(const LocalBackend &) = delete;

    // Listens on 127.0.0.1 on a thread of its own; throws std::runtime_error when it cannot.
    void start();
    // Stops listening and ends every call in progress (delays and picture checks included),
    // the calls being served answered: within a second or two. Idempotent.
    void stop();
    int port() const;
    // "https://localhost:<port>/v1"
    QString baseUrl() const;

    // --- For tests -----------------------------------------------------------------------
    // Back to the start state: sample data reloaded, codes forgotten, faults and log cleared.
    void reset();

    // Scripts the answer of `method` ("GET", "POST"...) on `path`, the path below "/v1"
    // written raw ("/resetpassword/a%2Bb%40x.fr/sendemail"), decoded or as the route's
    // pattern ("/resetpassword/{email}/sendemail"); the query is not part of it.
    void setFault(const std::string &method, const std::string &path, const Fault &fault);
    void clearFaults();

    // Every request received since the last reset, in arrival order.
    std::vector<LoggedRequest> requests() const;
    void clearRequests();

    // The bytes of requests the server holds now, and the most it has held at once.
    size_t bufferedRequestBytes() const;
    size_t peakBufferedRequestBytes() const;

    // The last code e-mailed to that address (any purpose).
    std::optional<QString> lastCodeFor(const QString &email) const;

    // Accounts, by e-mail address (std::invalid_argument for an unknown one).
    void addAccount(const QString &email, const QString &password, const QString &firstName, const QString &lastName,
                    bool emailConfirmed = true);
    // A new live token for the account, as a sign-in would give (the previous one dies).
    QString signIn(const QString &email);
    void setAccountDeleted(const QString &email, bool deleted);
    void setAccountAuthorised(const QString &email, bool authorised);
    // Makes the account's pending codes out of date.
    void expireCodes(const QString &email);
    void setAccountState(const QString &email, const QString &state,
                         const std::optional<QString> &expirationDate = std::nullopt);
    void setOffer(const QString &email, int offreId);
    void setProfileComplete(const QString &email, bool complete);
    void setProfilePicture(const QString &email, const std::optional<ProfilePicture> &picture);
    QString deviceTokenOf(const QString &email) const;

    // Application information shared by all users.
    void setMinimumVersions(const QString &windows, const QString &iOS, const QString &android);
    void setDataVersion(int dataVersion);

    // Runs `hook` on each signed-in call between its token check and its handler (none: nothing),
    // with the call's account: the moment in which another call can still delete the account.
    void setSignedInCallHook(std::function<void(const QString &accountId)> hook);

    // Route modules' state and test hooks.
    BackendContext &context();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
