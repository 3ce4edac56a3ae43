/*
 * Lets slots of expired() hand an ending task back to the report() that emitted it, which then
 * awaits it.
 */
#include "core/network/sign_in_expiry.h"

#include <utility>

namespace network {

QCoro::Task<void> SignInExpiry::report()
{
    std::optional<QCoro::Task<void>> ending;
    // The previous pointer is restored after emitting, so each nested report collects only its own
    // ending.
    std::optional<QCoro::Task<void>> *const outer = std::exchange(m_ending, &ending);
    emit expired();
    m_ending = outer;
    if (ending)
        co_await std::move(*ending);
}

void SignInExpiry::endWith(QCoro::Task<void> ending)
{
    if (m_ending && !*m_ending)
        m_ending->emplace(std::move(ending));
}

}  // namespace network
