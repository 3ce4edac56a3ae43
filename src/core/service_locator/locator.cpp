/*
 * Keeps one process-wide Locator, destroys its created services newest first, and lazily makes the
 * AppConstants object, which reset() leaves alive.
 */
#include "core/service_locator/locator.h"

#include "core/constants/app_constants.h"

Locator &Locator::instance()
{
    static Locator instance;
    return instance;
}

void Locator::reset()
{
    // A service fetched inside another's factory is pushed before it, so walking backwards
    // destroys each service before the ones it depends on.
    for (auto it = m_creationOrder.rbegin(); it != m_creationOrder.rend(); ++it) {
        auto entry = m_entries.find(*it);
        if (entry != m_entries.end() && entry->second.object) {
            entry->second.deleter(entry->second.object);
            entry->second.object = nullptr;
        }
    }
    m_creationOrder.clear();
    m_entries.clear();
}

Locator::~Locator()
{
    reset();
}

AppConstants &Locator::appConstants()
{
    if (!m_appConstants)
        m_appConstants = std::make_unique<AppConstants>(nullptr);
    return *m_appConstants;
}
