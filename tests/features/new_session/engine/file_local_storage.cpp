#include "file_local_storage.h"

#include "core/utils/atomic_file.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject load(const QString &path)
{
    return QFileInfo::exists(path) ? QJsonDocument::fromJson(AtomicFile::readNow(path)).object() : QJsonObject();
}

void store(const QString &path, const QJsonObject &values)
{
    AtomicFile::writeNow(path, QJsonDocument(values).toJson(QJsonDocument::Compact));
}

}  // namespace

QCoro::Task<void> FileLocalStorage::addData(QString key, QString value)
{
    requireStoredKey(key);
    QJsonObject values = load(m_path);
    values.insert(key, value);
    store(m_path, values);
    co_return;
}

QCoro::Task<std::optional<QString>> FileLocalStorage::readData(QString key)
{
    const QJsonObject values = load(m_path);
    co_return values.contains(key) ? std::optional<QString>(values.value(key).toString()) : std::nullopt;
}

QCoro::Task<void> FileLocalStorage::removeData(QString key)
{
    QJsonObject values = load(m_path);
    values.remove(key);
    store(m_path, values);
    co_return;
}

QCoro::Task<void> FileLocalStorage::clearAllData()
{
    store(m_path, {});
    co_return;
}
