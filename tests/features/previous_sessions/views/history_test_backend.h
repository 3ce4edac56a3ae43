#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// What the history's Quick Tests arrange and read besides AppTestBackend (QML module
// KavroHistoryTest): the sessions the local back-end keeps and this computer's resume data.
class HistoryTestBackend : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static HistoryTestBackend *create(QQmlEngine *, QJSEngine *);

    // How many sessions the back-end keeps, and whether it keeps that one.
    Q_INVOKABLE int sessionCount() const;
    Q_INVOKABLE bool hasSession(qint64 sessionId) const;
    // The number of questions (text pages left out) of a kept session; -1 when there is none.
    Q_INVOKABLE int questionCount(qint64 sessionId) const;

    // This computer's resume data for a session: the three keys and, when asked, the four files.
    Q_INVOKABLE void storeResumeData(qint64 sessionId, int lastPage, bool isLastQuestionAnswered, bool withFiles) const;
    // One resume key as stored (a damaged value, say).
    Q_INVOKABLE void storeValue(const QString &key, const QString &value) const;
    // Removes the four resume files.
    Q_INVOKABLE void removeResumeFiles() const;

    // The "sessionId" argument of the topmost route (the player's session), -1 when there is none.
    Q_INVOKABLE qint64 currentSessionId() const;
    // Path and query of the requests received for `method` whose path ends with `suffix`.
    Q_INVOKABLE QStringList requestTargets(const QString &method, const QString &suffix) const;

    // The arguments that open the results screen on these figures.
    Q_INVOKABLE QVariantMap resultsArguments(const QVariantMap &statistics) const;

private:
    using QObject::QObject;
};
