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
