/*
 * Implements the secure store with QtKeychain jobs, built by makeJob without plain-text fallback
 * and run to their end by run. A digest cache skips writing a value already known under its key; a
 * per-key change counter, bumped by each write and removal, stops a read or write that ends after
 * a newer change from recording a stale digest. clearAllData removes each stored key in turn.
 */
#include "core/services/secure_storage_service.h"

#include "core/models/failure.h"

#include <QCoro/QCoroSignal>
#include <QCryptographicHash>
#include <QLoggingCategory>
#include <qt6keychain/keychain.h>

#include <memory>

namespace {
Q_LOGGING_CATEGORY(lcSecureStorage, "kavro.securestorage")

struct DeleteLater
{
    // Lets the owning pointer free a job through deleteLater, so the deletion happens once control
    // returns to the event loop.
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
    qCWarning(lcSecureStorage) << "keychain error" << job.error() << "on" << job.key() << ":" << job.errorString();
    return Failure::storage(
        QStringLiteral("Le stockage sécurisé de l'appareil est inaccessible (erreur %1)").arg(int(job.error())));
}
}  // namespace

SecureStorageService::SecureStorageService(QString serviceName) : m_serviceName(std::move(serviceName)) {}

template<typename Job>
auto SecureStorageService::makeJob(const QString &key) const
{
    std::unique_ptr<Job, DeleteLater> job(new Job(m_serviceName));
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

QByteArray SecureStorageService::digest(const QString &value)
{
    return QCryptographicHash::hash(value.toUtf8(), QCryptographicHash::Sha256);
}

quint64 SecureStorageService::startChange(const QString &key)
{
    m_known.remove(key);
    // Example: two writes of one key overlap and get changes 4 and 5; when the first ends
    // m_lastChange holds 5, so it records no digest.
    m_lastChange.insert(key, ++m_changes);
    return m_changes;
}

const QStringList &SecureStorageService::knownKeys()
{
    return storedKeys();
}

QCoro::Task<void> SecureStorageService::addData(QString key, QString value)
{
    requireStoredKey(key);
    QByteArray written = digest(value);
    // An equal digest skips the write; a key with no digest yields an empty array, which no
    // SHA-256 digest equals.
    if (m_known.value(key) == written)
        co_return;
    const quint64 change = startChange(key);
    const auto job = makeJob<QKeychain::WritePasswordJob>(key);
    job->setTextData(value);
    co_await run(*job);
    if (job->error() != QKeychain::NoError)
        throw storeFailure(*job);
    if (m_lastChange.value(key) == change)
        m_known.insert(key, std::move(written));
}

QCoro::Task<std::optional<QString>> SecureStorageService::readData(QString key)
{
    // Taken before the wait, so that a write or removal starting during the read leaves this read
    // recording nothing.
    const quint64 lastChange = m_lastChange.value(key);
    const auto job = makeJob<QKeychain::ReadPasswordJob>(key);
    co_await run(*job);
    switch (job->error()) {
    case QKeychain::NoError: {
        QString value = job->textData();
        if (m_lastChange.value(key) == lastChange)
            m_known.insert(key, digest(value));
        co_return value;
    }
    case QKeychain::EntryNotFound:
        co_return std::nullopt;
    default:
        throw storeFailure(*job);
    }
}

QCoro::Task<void> SecureStorageService::removeData(QString key)
{
    startChange(key);
    const auto job = makeJob<QKeychain::DeletePasswordJob>(key);
    co_await run(*job);
    // Removing a key that holds nothing counts as success.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        throw storeFailure(*job);
}

QCoro::Task<void> SecureStorageService::clearAllData()
{
    for (const QString &key : knownKeys())
        co_await removeData(key);
}
