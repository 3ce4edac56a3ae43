/*
 * A desktop link source: the launch never carries a link.
 */
#include "core/phone/links/email_link_source.h"

QCoro::Task<std::optional<QUrl>> DesktopEmailLinkSource::initialLink()
{
    co_return std::nullopt;
}
