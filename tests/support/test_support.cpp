#include "support/test_support.h"

#include "core/constants/app_constants.h"
#include "core/network/api_client.h"

#include <QAbstractEventDispatcher>
#include <QNetworkReply>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace testsupport {

namespace detail {
QCoro::Task<void> runToEnd(QCoro::Task<void> task, std::exception_ptr &error, bool &done, QEventLoop &loop)
{
    try {
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    loop.quit();
}
}  // namespace detail

void runTask(QCoro::Task<void> task)
{
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;
    const QCoro::Task<void> runner = detail::runToEnd(std::move(task), error, done, loop);
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
}

double timeFactor()
{
    bool ok = false;
    const double factor = qEnvironmentVariable("KAVRO_TEST_TIME_FACTOR").toDouble(&ok);
    return ok ? std::max(factor, 1.0) : 1.0;
}

std::chrono::milliseconds patience()
{
    return std::chrono::milliseconds(qint64(20000 * timeFactor()));
}

int benchmarkStepLimitMs()
{
    return int(60000 * timeFactor());
}

bool waitFor(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, int(patience().count()));
}

void resetAppConstants(const QString &baseUrl)
{
    AppConstants &constants = appConstants();
    constants.resetToDefaults();
    constants.setBaseURL(baseUrl);
    const auto patienceSeconds = std::chrono::ceil<std::chrono::seconds>(patience()).count();
    constants.setNetworkCallDelay(std::max(constants.networkCallDelay(), int(patienceSeconds)));
}

void drainEvents()
{
    QAbstractEventDispatcher *dispatcher = QThread::currentThread()->eventDispatcher();
    // A round that reports nothing done may still have delivered posted events (which may post
    // more): done after a few idle rounds in a row. Bounded: a zero-time timer that restarts
    // itself would keep it busy for ever.
    int idleRounds = 0;
    for (int round = 0; round < 1000 && idleRounds < 5; ++round)
        idleRounds = dispatcher->processEvents(QEventLoop::AllEvents) ? 0 : idleRounds + 1;
}

int repliesInFlight()
{
    return int(requestsInFlight().size());
}

QList<RequestInFlight> requestsInFlight()
{
    // Every reply of the application is a child of the shared manager until it is deleted; each
    // request goes out with a custom verb (ApiClient::sendOnce).
    QList<RequestInFlight> requests;
    for (const QNetworkReply *reply :
         network::sharedAccessManager()->findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly)) {
        if (!reply->isFinished())
            requests.append(
                {QString::fromLatin1(reply->request().attribute(QNetworkRequest::CustomVerbAttribute).toByteArray()),
                 reply->url().path()});
    }
    return requests;
}

bool waitForAnswers()
{
    for (int round = 0; round < 2; ++round) {
        if (!waitFor([] {
                drainEvents();
                return repliesInFlight() == 0;
            }))
            return false;
    }
    drainEvents();
    return true;
}

void spin(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace testsupport
