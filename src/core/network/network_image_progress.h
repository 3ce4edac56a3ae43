#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class NetworkImageCache;

// How far the fetch of one picture from the back-end has come, for a view that shows it: bind
// `address` to the picture's address. Before any byte has come (or when the picture comes from
// the cache) `started` is false; then `fraction` is the part received when the answer announced
// its size (`sizeKnown`), and -1 when it did not (a chunked answer).
class NetworkImageProgress : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
    Q_PROPERTY(bool started READ started NOTIFY progressChanged)
    Q_PROPERTY(bool sizeKnown READ sizeKnown NOTIFY progressChanged)
    Q_PROPERTY(double fraction READ fraction NOTIFY progressChanged)
    Q_PROPERTY(qint64 received READ received NOTIFY progressChanged)
    Q_PROPERTY(qint64 total READ total NOTIFY progressChanged)

public:
    // Follows the locator's cache, or the one given.
    explicit NetworkImageProgress(QObject *parent = nullptr);
    NetworkImageProgress(NetworkImageCache *cache, QObject *parent = nullptr);

    const QString &address() const { return m_address; }
    void setAddress(const QString &address);
    bool started() const { return m_received > 0; }
    bool sizeKnown() const { return m_total > 0; }
    double fraction() const;
    qint64 received() const { return m_received; }
    qint64 total() const { return m_total; }

signals:
    void addressChanged();
    void progressChanged();

private:
    void take(const QString &address, qint64 received, qint64 total);

    QString m_address;
    qint64 m_received = 0;
    qint64 m_total = -1;
};
