#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class NetworkImageCache;

// The source of an Image that shows the user's profile picture (fetched with the bearer token
// alone): the picture is asked of the network image cache first, and the Image is given its
// source only once the cache has it. An account without a picture (or a picture that cannot be
// had: no sign-in, no connection) leaves `source` empty, and the view shows its placeholder,
// which it also shows while `loading`: the Image never meets a load that fails. When the cache
// changes (the picture replaced or evicted) the picture is asked again; the Image keeps the last
// picture until the new one is in.
class ProfilePictureSource : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
    Q_PROPERTY(QUrl source READ source NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)

public:
    explicit ProfilePictureSource(QObject *parent = nullptr);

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

private:
    // Asks the cache for the picture at the address, in the cache's current revision; only the
    // last request sets the source.
    QCoro::Task<void> load();
    void show(const QUrl &source, bool loading);

    QPointer<NetworkImageCache> m_cache;
    QString m_address;
    QUrl m_source;
    bool m_loading = false;
    int m_request = 0;
};
