// The standalone server: its settings file, its start, its mail folder and its clean stop.
#include "backend/raw_client.h"
#include "backend/server_settings.h"
#include "backend/state/sample_data.h"

#include "deployment_settings.h"
#include "support/large_photo.h"
#include "support/test_support.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace {

QJsonObject validSettings()
{
    return {{"backendHost", "localhost"},
            {"xKeyAesKey", deployment::xKeyAesKey},
            {"xKeyIvHex", deployment::xKeyIvHex},
            {"serverCertFile", deployment::serverCertFile},
            {"serverKeyFile", deployment::serverKeyFile}};
}

QString writeSettings(const QTemporaryDir &dir, const QByteArray &text)
{
    const QString path = dir.filePath("deployment.json");
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
    return path;
}

QByteArray jsonText(const QJsonObject &object)
{
    return QJsonDocument(object).toJson();
}

// Starts the server on a free port with those settings; its port once it has printed that its
// sample data is ready (0 when it has not), and all it printed until then in `output`.
int startServer(QProcess &server, const QString &settings, QByteArray &output)
{
    server.start(KAVRO_BACKEND_SERVER, {"--settings", settings, "--port", "0"});
    if (!server.waitForStarted())
        return 0;
    // The server prints its address once its sample data is ready, which takes long under the
    // sanitizers on a busy machine: the wait is the tests' patience, not a fixed time.
    const QDeadlineTimer deadline(testsupport::patience());
    while (!output.contains("Demo account") && server.state() == QProcess::Running && !deadline.hasExpired()) {
        server.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1)));
        output += server.readAllStandardOutput();
    }
    output += server.readAllStandardOutput();
    const auto port = QRegularExpression("https://localhost:(\\d+)/v1").match(QString::fromUtf8(output));
    return port.hasMatch() ? port.captured(1).toInt() : 0;
}

// What the process of that id holds in memory (its resident set), in bytes; 0 when unknown.
qint64 residentBytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const auto m = QRegularExpression("VmRSS:\\s*(\\d+) kB").match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toLongLong() * 1024 : 0;
}

// Stops the server as the run command does; whether it ended cleanly.
bool stopServer(QProcess &server)
{
    ::kill(pid_t(server.processId()), SIGTERM);
    return server.waitForFinished(int(testsupport::patience().count())) && server.exitStatus() == QProcess::NormalExit
           && server.exitCode() == 0;
}

}  // namespace

TEST(ServerSettings, ReadsTheDeploymentSecretsAndCertificate)
{
    QTemporaryDir dir;
    const ServerSettings settings = readServerSettings(writeSettings(dir, jsonText(validSettings())));
    EXPECT_EQ(settings.aesKey, QByteArray(deployment::xKeyAesKey));
    EXPECT_EQ(settings.iv.size(), 16);
    EXPECT_EQ(settings.iv.toHex(), QByteArray(deployment::xKeyIvHex).toLower());
    EXPECT_EQ(settings.certFile, deployment::serverCertFile);
}

TEST(ServerSettings, NamesWhatIsWrong)
{
    QTemporaryDir dir;
    const auto without = [](const char *key) {
        QJsonObject o = validSettings();
        o.remove(key);
        return jsonText(o);
    };
    const auto with = [](const char *key, const QString &value) {
        QJsonObject o = validSettings();
        o[key] = value;
        return jsonText(o);
    };
    const std::vector<std::pair<QByteArray, std::string>> cases = {
        {"not json", "not a JSON object"},
        {without("xKeyAesKey"), "xKeyAesKey"},
        {with("xKeyAesKey", "trop-court"), "32 characters"},
        {without("xKeyIvHex"), "xKeyIvHex"},
        {with("xKeyIvHex", "zz" + QString(30, '0')), "hexadecimal"},
        {without("serverCertFile"), "serverCertFile"},
        {without("serverKeyFile"), "serverKeyFile"},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(expected);
        try {
            readServerSettings(writeSettings(dir, text));
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error &error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(readServerSettings(dir.filePath("absent.json")), std::runtime_error);
}

TEST(ServerExecutable, ServesSampleDataWritesMailAndStopsOnSigterm)
{
    QTemporaryDir dir;
    const QString settings = writeSettings(dir, jsonText(validSettings()));
    QProcess server;
    QByteArray output;
    const int port = startServer(server, settings, output);
    ASSERT_NE(port, 0) << output.toStdString();
    const QString mailDir = dir.filePath("mail");
    EXPECT_TRUE(output.contains(mailDir.toUtf8())) << output.toStdString();

    backendtest::RawClient client(port);
    EXPECT_FALSE(client.login(sample::demoEmail, sample::password()).isEmpty());
    EXPECT_EQ(client.signInCall("/resetpassword/demo%40kavro.test/sendemail").status, 200);
    EXPECT_EQ(QDir(mailDir).entryList(QDir::Files).size(), 1);

    EXPECT_TRUE(stopServer(server)) << server.exitCode();
}

// A sample account signed in before a restart is still signed in after it, until it signs in
// again; the file that keeps it beside the settings holds no token.
TEST(ServerExecutable, KeepsTheSampleAccountsSignInsAcrossRestarts)
{
    QTemporaryDir dir;
    const QString settings = writeSettings(dir, jsonText(validSettings()));
    const QString demo = QString::fromLatin1(sample::demoEmail);
    QString before;
    QString lina;
    {
        QProcess server;
        QByteArray output;
        const int port = startServer(server, settings, output);
        ASSERT_NE(port, 0) << output.toStdString();
        backendtest::RawClient client(port);
        // Replaced within the run: only the last sign-in is kept.
        const QString replaced = client.login(demo, sample::password());
        before = client.login(demo, sample::password());
        lina = client.login(QString::fromLatin1(sample::secondEmail), sample::password());
        ASSERT_FALSE(replaced.isEmpty() || before.isEmpty() || lina.isEmpty());
        ASSERT_TRUE(stopServer(server));
        QFile kept(dir.filePath("sign-ins.json"));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        const QByteArray text = kept.readAll();
        for (const QString &token : {replaced, before, lina})
            EXPECT_FALSE(text.contains(token.toLatin1())) << "a token is kept in the clear";
        EXPECT_EQ(kept.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    }

    QProcess server;
    QByteArray output;
    const int port = startServer(server, settings, output);
    ASSERT_NE(port, 0) << output.toStdString();
    backendtest::RawClient client(port);
    EXPECT_EQ(client.get("/moncompte", before).status, 200);
    EXPECT_EQ(client.get("/moncompte", lina).status, 200);
    // A new sign-in after the restart signs the device of the earlier one out.
    const QString after = client.login(demo, sample::password());
    EXPECT_EQ(client.get("/moncompte", before).status, 401);
    EXPECT_EQ(client.get("/moncompte", after).status, 200);
    EXPECT_EQ(client.get("/moncompte", lina).status, 200);
    EXPECT_TRUE(stopServer(server));

    // And that one is kept in turn.
    QProcess again;
    output.clear();
    const int portAgain = startServer(again, settings, output);
    ASSERT_NE(portAgain, 0) << output.toStdString();
    backendtest::RawClient clientAgain(portAgain);
    EXPECT_EQ(clientAgain.get("/moncompte", before).status, 401);
    EXPECT_EQ(clientAgain.get("/moncompte", after).status, 200);
    EXPECT_TRUE(stopServer(again));
}

// The photos uploaded are kept in files of the run, in a private folder that goes when the server
// stops, and not in its memory: 200 uploads of a 4 MB photo leave the server's memory as it was
// once the first ones have warmed it up (the request log, its allocator's pools, and under
// AddressSanitizer the quarantine of freed memory, filled), where keeping them in memory takes
// all of their 600 MB. Two at a time, as a client that sends the next while one is checked.
TEST(ServerExecutable, KeepsUploadedPhotosInFilesOfTheRunNotInItsMemory)
{
    const QByteArray photo = testsupport::phonePhoto(5760, 4320);
    ASSERT_GE(photo.size(), 4'000'000);
    ASSERT_LT(photo.size(), 10 * 1024 * 1024);
    const std::string body = backendtest::multipartBody(photo);

    QTemporaryDir dir;
    QProcess server;
    QByteArray output;
    const int port = startServer(server, writeSettings(dir, jsonText(validSettings())), output);
    ASSERT_NE(port, 0) << output.toStdString();
    const auto kept = QRegularExpression("pictures are kept in (\\S+)/ until it stops").match(QString::fromUtf8(output));
    ASSERT_TRUE(kept.hasMatch()) << output.toStdString();
    const QString folder = kept.captured(1);
    ASSERT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    EXPECT_EQ(QFileInfo(folder).permissions()
                  & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                     | QFileDevice::WriteOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());

    backendtest::RawClient client(port);
    const QString token = client.login(QString::fromLatin1(sample::demoEmail), sample::password());
    ASSERT_FALSE(token.isEmpty());
    // Two uploads in flight at a time, each on a connection of its own, until `count` are answered.
    std::string lastId;
    const auto upload = [&](int count) {
        std::atomic<int> started = 0;
        std::mutex mutex;
        std::string failure;
        const auto uploader = [&] {
            backendtest::RawClient own(port);
            while (started++ < count) {
                const backendtest::RawAnswer answer = own.send("POST", "/notes/1001/attachments",
                                                               backendtest::signedInHeaders(token), body,
                                                               backendtest::multipartType);
                const std::lock_guard lock(mutex);
                if (answer.status != 200) {
                    failure = std::to_string(answer.status) + " " + answer.body;
                    return;
                }
                lastId = answer.body;
            }
        };
        std::thread second(uploader);
        uploader();
        second.join();
        return failure.empty() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << failure;
    };
    constexpr int warmUp = 50;
    constexpr int measured = 150;
    ASSERT_TRUE(upload(warmUp));
    const qint64 before = residentBytes(server.processId());
    ASSERT_GT(before, 0);
    ASSERT_TRUE(upload(measured));
    const qint64 after = residentBytes(server.processId());
    // The bound: a quarter of what the measured uploads sent.
    const qint64 bound = measured * photo.size() / 4;
    EXPECT_LT(after - before, bound) << "from " << before / (1024 * 1024) << " MiB to " << after / (1024 * 1024)
                                     << " MiB after " << warmUp + measured << " uploads";

    // Each photo and its preview is a file of the folder, and is sent from there.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2 * (warmUp + measured));
    const backendtest::RawAnswer last = client.get("/notes/attachments/" + lastId, token);
    EXPECT_EQ(last.status, 200);
    EXPECT_TRUE(QByteArray::fromStdString(last.body) == photo);

    EXPECT_TRUE(stopServer(server)) << server.exitCode();
    EXPECT_FALSE(QFileInfo::exists(folder)) << folder.toStdString();
}
