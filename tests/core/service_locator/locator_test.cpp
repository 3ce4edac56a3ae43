/*
 * Checks the locator's lazy singletons: a factory runs only on the first get, later gets return
 * the same object, and a dependency fetched inside another factory is that shared instance.
 */
#include "core/service_locator/locator.h"

#include <gtest/gtest.h>

namespace {
struct Storage
{
    virtual ~Storage() = default;
};
struct SecureStorage : Storage
{};
struct Consumer
{
    explicit Consumer(Storage *s) : storage(s) {}
    Storage *storage;
};
}  // namespace

TEST(Locator, CreatesLazilyOnceAndSharesDependencies)
{
    Locator &l = Locator::instance();
    // The shared locator is reset before and after the test, so its registrations do not reach
    // other tests.
    l.reset();
    int created = 0;
    l.registerLazySingleton<Storage>([&] {
        ++created;
        return new SecureStorage;
    });
    l.registerLazySingleton<Consumer>([&] { return new Consumer(l.get<Storage>()); });

    EXPECT_EQ(created, 0);
    Consumer *consumer = l.get<Consumer>();
    EXPECT_EQ(created, 1);
    EXPECT_EQ(consumer->storage, l.get<Storage>());
    EXPECT_EQ(l.get<Consumer>(), consumer);
    EXPECT_EQ(created, 1);
    // Registering under Storage does not also register the concrete SecureStorage type.
    EXPECT_FALSE(l.isRegistered<SecureStorage>());
    l.reset();
}
