#pragma once

#include <QtGlobal>

class AppConstants;

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

// Process-wide registry of lazily created singletons, keyed by the registered type. A
// service asks it for what it needs in its constructor; the first request creates the object.
class Locator
{
public:
    static Locator &instance();

    template<class T>
    void registerLazySingleton(std::function<T *()> factory)
    {
        auto &entry = m_entries[std::type_index(typeid(T))];
        entry.factory = [factory]() -> void * { return factory(); };
        entry.deleter = [](void *p) { delete static_cast<T *>(p); };
        entry.object = nullptr;
    }

    template<class T>
    T *get()
    {
        auto it = m_entries.find(std::type_index(typeid(T)));
        Q_ASSERT_X(it != m_entries.end(), "Locator::get", typeid(T).name());
        if (it == m_entries.end())
            qFatal("Locator: type %s is not registered", typeid(T).name());
        if (!it->second.object) {
            void *created = it->second.factory();
            // The factory may have asked for other services; look the entry up again.
            it = m_entries.find(std::type_index(typeid(T)));
            it->second.object = created;
            m_creationOrder.push_back(std::type_index(typeid(T)));
        }
        return static_cast<T *>(it->second.object);
    }

    template<class T>
    bool isRegistered() const
    {
        return m_entries.count(std::type_index(typeid(T))) > 0;
    }

    template<class T>
    bool isCreated() const
    {
        auto it = m_entries.find(std::type_index(typeid(T)));
        return it != m_entries.end() && it->second.object != nullptr;
    }

    // Destroys every created object (newest first) and forgets all registrations. Only for
    // the end of the process and for tests that build a fresh set of services.
    void reset();

    // The run's settings and sign-in facts (AppConstants). Created on first use and kept for the
    // whole process: reset() ends the services, not the settings (tests restore those with
    // appConstants().resetToDefaults()).
    AppConstants &appConstants();

    ~Locator();

private:
    struct Entry
    {
        std::function<void *()> factory;
        std::function<void(void *)> deleter;
        void *object = nullptr;
    };
    std::unordered_map<std::type_index, Entry> m_entries;
    std::vector<std::type_index> m_creationOrder;
    std::unique_ptr<AppConstants> m_appConstants;
};

inline Locator &locator()
{
    return Locator::instance();
}
