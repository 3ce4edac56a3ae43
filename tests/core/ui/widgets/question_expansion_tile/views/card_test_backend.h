#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// What the question card's Quick Tests read and arrange besides AppTestBackend (QML module
// KavroCardTest), for the demo account.
class CardTestBackend : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static CardTestBackend *create(QQmlEngine *, QJSEngine *);

    // A question of the sample bank as the back-end sends it to the demo user; with a `note`,
    // as if that were its note text.
    Q_INVOKABLE QVariant question(qint64 id, const QString &note = QString()) const;

    Q_INVOKABLE bool isHidden(qint64 questionId) const;
    Q_INVOKABLE QString report(qint64 questionId) const;         // "" when none
    Q_INVOKABLE QVariant customAnswer(qint64 questionId) const;  // null when none
    Q_INVOKABLE QVariant note(qint64 questionId) const;          // null when none
    Q_INVOKABLE QVariantList photoIds(qint64 questionId) const;
    Q_INVOKABLE int addPhoto(qint64 questionId) const;
    // The names of the demo user's lists that hold the question.
    Q_INVOKABLE QStringList listsHolding(qint64 questionId) const;
    Q_INVOKABLE QStringList listNames() const;
    // GET requests received for a path below "/v1".
    Q_INVOKABLE int getCount(const QString &path) const;

    // The image cache tells its views that `received` bytes of `total` (-1: unknown) of the
    // picture at that address have come.
    Q_INVOKABLE void reportImageProgress(const QString &address, qint64 received, qint64 total) const;
    // Empties the image cache (its revision changes once it is done).
    Q_INVOKABLE void forgetImages() const;

private:
    using QObject::QObject;
};
