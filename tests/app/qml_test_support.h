#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class MemoryLocalStorage;

// What the Quick Tests read and prepare outside the screens (QML module KavroTest).
class TestSupport : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TestSupport(MemoryLocalStorage *store);
    // Reads the locator's secure store, which the tests register as a MemoryLocalStorage.
    static TestSupport *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE QString storedValue(const QString &key) const;
    Q_INVOKABLE void setClipboardText(const QString &text) const;
    // Follows one object's life, e.g. a route's controller.
    Q_INVOKABLE void watch(QObject *object) { m_watched = object; }
    Q_INVOKABLE bool watchedAlive() const { return !m_watched.isNull(); }
    // A key press and release sent to a window other than the test's own (the root view).
    Q_INVOKABLE void keyClick(QObject *window, int key) const;

private:
    MemoryLocalStorage *m_store;
    QPointer<QObject> m_watched;
};
