/*
 * Reads, writes, deletes and checks one fixed cache file through AtomicFile, turning file errors
 * into Failure values. A failed read becomes a storage failure and bytes that are not valid UTF-8
 * an unreadable-answer failure. A failed write or deletion becomes the plain storage failure
 * through orGenericFailure.
 */
#include "core/services/cache_service.h"

#include "core/models/failure.h"
#include "core/utils/app_paths.h"
#include "core/utils/atomic_file.h"

#include <QStringDecoder>

namespace {
QString cacheFilePath()
{
    return AppPaths::privateTempFile(QLatin1StringView("/kavro_data.json"));
}

// Write and delete errors reach the caller as the standard failure.
template<typename T>
QCoro::Task<T> orGenericFailure(QCoro::Task<T> task)
{
    try {
        co_return co_await std::move(task);
    } catch (const FileError &) {
        throw Failure::storage();
    }
}
}  // namespace

QCoro::Task<QString> CacheService::readData()
{
    QByteArray bytes;
    try {
        bytes = co_await AtomicFile::read(cacheFilePath());
    } catch (const FileError &) {
        throw Failure::storage(QStringLiteral("File not found"));
    }
    // A damaged file is an error, not text with replacement characters.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw Failure::unreadableAnswer();
    co_return text;
}

QCoro::Task<void> CacheService::writeData(QString data)
{
    co_await orGenericFailure(AtomicFile::write(cacheFilePath(), data.toUtf8()));
}

QCoro::Task<void> CacheService::deleteData()
{
    co_await orGenericFailure(AtomicFile::remove(cacheFilePath()));
}

QCoro::Task<bool> CacheService::isFileExists()
{
    co_return co_await AtomicFile::exists(cacheFilePath());
}
