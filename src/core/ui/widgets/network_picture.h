#pragma once

#include "core/ui/widgets/covering_picture.h"

#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class NetworkImageCache;

// A picture of the back-end at `address`, asked of the network image cache once and drawn as a
// CoveringPicture (covering its box, rounded where asked), fetched with the call headers (the
// bearer token and a fresh X-Key). The cache's picture is drawn as it comes, without an image
// URL or a second decoding. A picture that cannot be had (none at the address, an answer that is
// no picture, no sign-in, no connection) draws nothing and prints nothing: the view shows its
// placeholder. When the cache changes the picture is asked again, and the last one stays on
// screen until the new one is in; an evicted picture (one replaced on the back-end) leaves the
// screen at once, for the placeholder. A picture that cannot be had is shown as soon as another
// view brings it into the cache. Only the last request is shown.
class NetworkPicture : public CoveringPicture
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)

public:
    explicit NetworkPicture(QQuickItem *parent = nullptr);

    const QString &address() const { return m_address; }
    void setAddress(const QString &address);

signals:
    void addressChanged();

protected:
    // How the picture is fetched.
    enum class Access { callHeaders, bearerOnly };
    NetworkPicture(Access access, QQuickItem *parent);

    void componentComplete() override;

private:
    void load();

    QPointer<NetworkImageCache> m_cache;
    Access m_access = Access::callHeaders;
    QString m_address;
    int m_request = 0;
};

// The user's profile picture, fetched with the bearer token alone.
class ProfileNetworkPicture : public NetworkPicture
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ProfileNetworkPicture(QQuickItem *parent = nullptr) : NetworkPicture(Access::bearerOnly, parent) {}
};
