#include "support/memory_local_storage.h"

#include "core/models/failure.h"

namespace {
void failIf(bool fail)
{
    if (fail)
        throw Failure{Failures::generic};
}
}  // namespace

QCoro::Task<void> MemoryLocalStorage::addData(QString key, QString value)
{
    failIf(failAll);
    values.insert(key, value);
    co_return;
}

QCoro::Task<std::optional<QString>> MemoryLocalStorage::readData(QString key)
{
    failIf(failAll);
    const auto it = values.constFind(key);
    co_return it == values.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

QCoro::Task<void> MemoryLocalStorage::removeData(QString key)
{
    failIf(failAll);
    values.remove(key);
    removedKeys.append(key);
    co_return;
}

QCoro::Task<void> MemoryLocalStorage::clearAllData()
{
    failIf(failAll);
    values.clear();
    ++clearCount;
    co_return;
}
