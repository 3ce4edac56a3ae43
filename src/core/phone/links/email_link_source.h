#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>

#include <optional>

// The e-mail deep links of phone builds: the link that launched the application, then every
// link opened while it runs.
class EmailLinkSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual QCoro::Task<std::optional<QUrl>> initialLink() = 0;

Q_SIGNALS:
    void linkReceived(const QUrl &link);
    void linkError(const QString &error);
};

// Desktop builds receive no link.
class DesktopEmailLinkSource : public EmailLinkSource
{
    Q_OBJECT

public:
    using EmailLinkSource::EmailLinkSource;

    QCoro::Task<std::optional<QUrl>> initialLink() override;
};
