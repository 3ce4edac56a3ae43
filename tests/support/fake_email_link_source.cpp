/*
 * Answers the launch link a test set, counting every request, or throws when told to fail.
 */
#include "support/fake_email_link_source.h"

#include <stdexcept>
#include <utility>

QCoro::Task<std::optional<QUrl>> FakeEmailLinkSource::initialLink()
{
    // Counted before the failure check, so a request that then throws still counts.
    ++initialLinkRequests;
    if (failInitialLink)
        throw std::runtime_error("cannot read the launch link");
    co_return std::as_const(launchLink);  // QCoro 0.8 moves from a plain lvalue
}
