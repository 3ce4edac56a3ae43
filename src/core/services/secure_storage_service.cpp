#include "core/services/secure_storage_service.h"

#include "core/models/failure.h"

#include <QCoro/QCoroSignal>
#include <QLoggingCategory>
#include <qt6keychain/keychain.h>

#include <memory>

namespace {
Q_LOGGING_CATEGORY(lcSecureStorage, "kavro.securestorage")

struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

// Runs the job to its end. start() is queued so that the wait for finished() is in place
// before the job can report (it may finish inside start() when no keychain is reachable).
QCoro::Task<void> run(QKeychain::Job &job)
{
    QMetaObject::invokeMethod(&job, &QKeychain::Job::start, Qt::QueuedConnection);
    auto finished = qCoro(&job, &QKeychain::Job::finished);
    co_await finished;
}

// The keychain's own text may name the key but never holds a value.
Failure storeFailure(const QKeychain::Job &job)
{
    qCWarning(lcSecureStorage) << "keychain error" << job.error() << "on" << job.key() << ":"
                               << job.errorString();
    return Failure::storage(QStringLiteral("Le stockage sécurisé de l'appareil est inaccessible (erreur %1)")
                               .arg(int(job.error())));
}
}  // namespace

SecureStorageService::SecureStorageService(QString serviceName)
    : m_serviceName(std::move(serviceName))
{
}

template<typename Job>
auto SecureStorageService::makeJob(const QString &key) const
{
    std::unique_ptr<Job, DeleteLater> job(new Job(m_serviceName));
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

const QStringList &SecureStorageService::knownKeys()
{
    return storedKeys();
}

QCoro::Task<void> SecureStorageService::addData(QString key, QString value)
{
    requireStoredKey(key);
    const auto job = makeJob<QKeychain::WritePasswordJob>(key);
    job->setTextData(value);
    co_await run(*job);
    if (job->error() != QKeychain::NoError)
        throw storeFailure(*job);
}

QCoro::Task<std::optional<QString>> SecureStorageService::readData(QString key)
{
    const auto job = makeJob<QKeychain::ReadPasswordJob>(key);
    co_await run(*job);
    switch (job->error()) {
    case QKeychain::NoError:
        co_return job->textData();
    case QKeychain::EntryNotFound:
        co_return std::nullopt;
    default:
        throw storeFailure(*job);
    }
}

QCoro::Task<void> SecureStorageService::removeData(QString key)
{
    const auto job = makeJob<QKeychain::DeletePasswordJob>(key);
    co_await run(*job);
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        throw storeFailure(*job);
}

QCoro::Task<void> SecureStorageService::clearAllData()
{
    for (const QString &key : knownKeys())
        co_await removeData(key);
}
