#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// What the wizard's Quick Tests read from the local back-end besides AppTestBackend (QML
// module KavroNewSessionTest), for the demo account.
class NewSessionTestBackend : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static NewSessionTestBackend *create(QQmlEngine *, QJSEngine *);

    // What the count route answers for a session filter (its JSON text); -1 when it refuses it.
    Q_INVOKABLE int questionCount(const QString &filterJson) const;
    // The mode of a session kept by the back-end, "" when there is no such session.
    Q_INVOKABLE QString sessionMode(qint64 sessionId) const;
    // A session of the demo account: `plain` questions outside clinical cases, after one whole
    // clinical case when `withCase`; its id.
    Q_INVOKABLE qint64 createSession(int plain, const QString &mode, bool withCase = false) const;
    // The player's window seen through a recording window manager: the close button pressed,
    // and whether the window was closed.
    Q_INVOKABLE void useRecordingWindow() const;
    Q_INVOKABLE bool requestWindowClose() const;
    Q_INVOKABLE bool isWindowDestroyed() const;
    // A note photo of the demo account on the question; its id.
    Q_INVOKABLE int addPhoto(qint64 questionId) const;
    // A note of the demo account, with that text, on the first question of the session.
    Q_INVOKABLE void addNoteOnFirstQuestion(qint64 sessionId, const QString &text) const;
    // What the terminate route counted for a session: {correct, wrong}.
    Q_INVOKABLE QVariantMap recordedAnswers(qint64 sessionId) const;

private:
    using QObject::QObject;
};
