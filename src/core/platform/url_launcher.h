#pragma once

#include <QCoro/QCoroTask>
#include <QUrl>

// Opens external addresses (web pages, store pages, telephone numbers) with the system.
class UrlLauncher
{
public:
    virtual ~UrlLauncher() = default;

    // Whether the system has something to open the address with.
    virtual QCoro::Task<bool> canLaunch(QUrl url) = 0;
    // Whether the system accepted to open it.
    virtual QCoro::Task<bool> launch(QUrl url) = 0;
};

class DesktopUrlLauncher : public UrlLauncher
{
public:
    QCoro::Task<bool> canLaunch(QUrl url) override;
    QCoro::Task<bool> launch(QUrl url) override;
};

// Opens `url` when the platform can: true when it tried. The launcher must outlive the task
// (the locator's one lives for the whole run).
QCoro::Task<bool> launchIfPossible(UrlLauncher *launcher, QUrl url);
