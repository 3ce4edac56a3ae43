#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The demo account's favourite lists, notes and sessions on the local back-end, as the screens'
// Quick Tests arrange and read them (QML module KavroListsTest).
class ListsTestBackend : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static ListsTestBackend *create(QQmlEngine *, QJSEngine *);

    // A list holding the first `questionCount` questions of the bank; its id.
    Q_INVOKABLE qint64 addList(const QString &name, int questionCount) const;
    // Notes on the first `count` questions of the bank.
    Q_INVOKABLE void addNotes(int count) const;
    // The ids of the first `count` questions of the bank that a card shows, in the bank's order.
    Q_INVOKABLE QList<qint64> cardQuestionIds(int count) const;
    // The ids of the first `count` questions that the keyword search finds for `keyword`.
    Q_INVOKABLE QList<qint64> keywordQuestionIds(const QString &keyword, int count) const;
    // A note text on one question.
    Q_INVOKABLE void addNote(qint64 questionId, const QString &text) const;
    // Hides one question from the sessions.
    Q_INVOKABLE void hide(qint64 questionId) const;
    // How many lists the demo account has.
    Q_INVOKABLE int listCount() const;
    // What a new run starts with: the hint flag as start-up has not loaded it yet.
    Q_INVOKABLE void forgetHandGestureForTheRun() const;

private:
    using QObject::QObject;
};
