// The standalone server: its settings file, its start, its mail folder and its clean stop.
#include "backend/raw_client.h"
#include "backend/server_settings.h"
#include "backend/state/sample_data.h"

#include "deployment_settings.h"
#include "support/test_support.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>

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
    server.start(KAVRO_BACKEND_SERVER, {"--settings", settings, "--port", "0"});
    ASSERT_TRUE(server.waitForStarted());
    QByteArray output;
    // The server prints its address once its sample data is ready, which takes long under the
    // sanitizers on a busy machine: the wait is the tests' patience, not a fixed time.
    const QDeadlineTimer deadline(testsupport::patience());
    while (!output.contains("Demo account") && server.state() == QProcess::Running && !deadline.hasExpired()) {
        server.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1)));
        output += server.readAllStandardOutput();
    }
    output += server.readAllStandardOutput();
    const auto port = QRegularExpression("https://localhost:(\\d+)/v1").match(QString::fromUtf8(output));
    ASSERT_TRUE(port.hasMatch()) << output.toStdString();
    const QString mailDir = dir.filePath("mail");
    EXPECT_TRUE(output.contains(mailDir.toUtf8())) << output.toStdString();

    backendtest::RawClient client(port.captured(1).toInt());
    EXPECT_FALSE(client.login(sample::demoEmail, sample::password()).isEmpty());
    EXPECT_EQ(client.signInCall("/resetpassword/demo%40kavro.test/sendemail").status, 200);
    EXPECT_EQ(QDir(mailDir).entryList(QDir::Files).size(), 1);

    ::kill(pid_t(server.processId()), SIGTERM);
    ASSERT_TRUE(server.waitForFinished(int(testsupport::patience().count())));
    EXPECT_EQ(server.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(server.exitCode(), 0);
}
