#pragma once

#include <QJSValue>
#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The tests' sense of time, seen from QML (module KavroAppTest): how long a Quick Test waits
// for something that must come, and when the work already queued is done. Every wait of a
// test takes its time from here, so that one factor (KAVRO_TEST_TIME_FACTOR: raised in CI and
// under the sanitizers) stretches them all.
class TestTime : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double factor READ factor CONSTANT)
    Q_PROPERTY(int patience READ patience CONSTANT)

public:
    using QObject::QObject;

    // How many times slower than a quiet machine the tests may run.
    double factor() const;
    // How long a wait for something that must come may last (a route, a sheet, an answer of
    // the back-end, an animation): generous, so that only a fault runs it out.
    int patience() const;

    // Runs the work the event loop holds now and what it queues in turn, without waiting for
    // any time: before a check that a step set nothing going.
    Q_INVOKABLE void drainEvents() const;
    // Runs the event loop until `condition` (a function) returns true or patience runs out;
    // returns what it last returned.
    Q_INVOKABLE bool waitFor(QJSValue condition) const;
    // How many objects the QML engine is still building in the background (a list's rows
    // made ahead of the view, for one): a screen that goes before they are done leaves the
    // engine counting them as being made until it ends.
    Q_INVOKABLE int objectsIncubating() const;
    // Whether the item or one of its parents still waits to be laid out. An item that is gone
    // (a row rebuilt while a test waited for it) has nothing to lay out: the caller then finds
    // it gone, rather than Qt reading a destroyed item.
    Q_INVOKABLE bool layoutPending(QQuickItem *item) const;
};
