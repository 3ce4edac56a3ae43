#pragma once

#include "core/phone/links/email_link_source.h"

// E-mail links for tests: answers the launch link set here; tests emit linkReceived() and
// linkError() themselves.
class FakeEmailLinkSource : public EmailLinkSource
{
    Q_OBJECT

public:
    using EmailLinkSource::EmailLinkSource;

    QCoro::Task<std::optional<QUrl>> initialLink() override;

    std::optional<QUrl> launchLink;
    bool failInitialLink = false;  // initialLink() throws std::runtime_error
    int initialLinkRequests = 0;
};
