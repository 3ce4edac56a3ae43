/*
 * Desktop builds have no launch link, so initialLink always yields none.
 */
#include "core/platform/email_link_source.h"

QCoro::Task<std::optional<QUrl>> DesktopEmailLinkSource::initialLink()
{
    co_return std::nullopt;
}
