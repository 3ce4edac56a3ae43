#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

// The page storage of one route: values that the route's screen files under storage keys and
// reads back when the element that owns a key is made again (a list's row scrolled out of view
// and back, a player page left and shown again). The navigator makes one with each route and
// forgets it when the route leaves, so a value lives exactly as long as its route.
//
// Keys name their owner within the route ("question/1001", "page/3"); each owner files one
// value (any type QVariant holds). Every write is announced, so that the elements of a key
// that live meanwhile, and work that ended after its element went, meet in one place.
class PageStorage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with its route")

public:
    explicit PageStorage(QObject *parent = nullptr);

    // The value filed under `key`, or an invalid one.
    QVariant readState(const QString &key) const;
    void writeState(const QString &key, const QVariant &value);
    bool contains(const QString &key) const { return m_values.contains(key); }
    int count() const { return int(m_values.size()); }

    template<class T>
    std::optional<T> read(const QString &key) const
    {
        const auto it = m_values.constFind(key);
        if (it == m_values.constEnd() || !it->canConvert<T>())
            return std::nullopt;
        return it->value<T>();
    }
    template<class T>
    void write(const QString &key, const T &value)
    {
        writeState(key, QVariant::fromValue(value));
    }
    // Changes the value filed under `key` (a default one when none is), then files it.
    template<class T>
    void update(const QString &key, const std::function<void(T &)> &change)
    {
        T value = read<T>(key).value_or(T{});
        change(value);
        write(key, value);
    }

signals:
    // A value was filed under `key`.
    void written(const QString &key);

private:
    QHash<QString, QVariant> m_values;
};
