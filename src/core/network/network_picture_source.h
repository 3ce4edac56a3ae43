#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class NetworkImageCache;

// The source of an Image that shows a picture of the back-end: the picture is asked of the
// network image cache first, and the Image is given its source only once the cache has it. A
// picture that cannot be had (none at the address, an answer that is no picture, no sign-in, no
// connection) leaves `source` empty, and the view shows its placeholder, which it also shows
// while `loading`: the Image never meets a load that fails, and nothing is printed. When the
// cache changes (a picture replaced or evicted) the picture is asked again; the Image keeps the
// last picture until the new one is in.
class NetworkPictureSource : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
    Q_PROPERTY(QUrl source READ source NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)

public:
    // A picture fetched with the call headers (the bearer token and a fresh X-Key).
    explicit NetworkPictureSource(QObject *parent = nullptr);

    // The Image that shows `source` reads it through the cache's image provider: it is on the
    // engine before the first source is given.
    void classBegin() override;
    void componentComplete() override {}

    const QString &address() const { return m_address; }
    void setAddress(const QString &address);
    const QUrl &source() const { return m_source; }
    bool loading() const { return m_loading; }

signals:
    void addressChanged();
    void changed();

protected:
    // How the picture is fetched.
    enum class Access { callHeaders, bearerOnly };
    NetworkPictureSource(Access access, QObject *parent);

private:
    // Asks the cache for the picture at the address, in the cache's current revision; only the
    // last request sets the source.
    void load();
    void show(const QUrl &source, bool loading);

    QPointer<NetworkImageCache> m_cache;
    Access m_access = Access::callHeaders;
    QString m_address;
    QUrl m_source;
    bool m_loading = false;
    int m_request = 0;
};
