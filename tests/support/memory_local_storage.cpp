/*
 * Keeps key/value pairs in a map and runs each operation through access(). access() can first
 * yield to the event loop, then throws a storage failure when all access is set to fail. Writes
 * also count down failWritesAfter before storing.
 */
#include "support/memory_local_storage.h"

#include "core/models/failure.h"

#include <QCoro/QCoroTimer>

using namespace std::chrono_literals;

namespace {
void failIf(bool fail)
{
    if (fail)
        throw Failure::storage();
}
}  // namespace

QCoro::Task<void> MemoryLocalStorage::access() const
{
    if (suspendEachAccess)
        co_await QCoro::sleepFor(0ms);  // the next turn of the event loop
    failIf(failAll);
}

QCoro::Task<void> MemoryLocalStorage::addData(QString key, QString value)
{
    // As the real store: a key the full wipe would not know is refused.
    requireStoredKey(key);
    // The countdown runs only once access succeeds: with failWritesAfter = 2, the first two writes
    // store and the third throws without storing; -1 never fails.
    co_await access();
    failIf(failWritesAfter == 0);
    if (failWritesAfter > 0)
        --failWritesAfter;
    values.insert(key, value);
    co_return;
}

QCoro::Task<std::optional<QString>> MemoryLocalStorage::readData(QString key)
{
    co_await access();
    const auto it = values.constFind(key);
    co_return it == values.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

QCoro::Task<void> MemoryLocalStorage::removeData(QString key)
{
    co_await access();
    values.remove(key);
    // Recorded even for a key that was never stored.
    removedKeys.append(key);
    co_return;
}

QCoro::Task<void> MemoryLocalStorage::clearAllData()
{
    co_await access();
    values.clear();
    // Counted even when the store was already empty.
    ++clearCount;
    co_return;
}
