#pragma once

#include "features/previous_sessions/models/session_model.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The sessions of the history as QML lists them: each session with the texts of its card.
// One object for its owner's whole life; its content is replaced and trimmed in place.
class SessionListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by PreviousSessionsController")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        SessionIdRole = Qt::UserRole + 1,
        ModuleNameRole,
        StateRole,
        StateLabelRole,
        StateColorRole,
        StartDateRole,
        StartTimeRole,
        VisitedTextRole,
        CorrectTextRole,
        WrongTextRole,
        WrongAnswersRole,
    };

    using QAbstractListModel::QAbstractListModel;

    const QList<SessionModel> &sessions() const { return m_sessions; }
    void clear();
    void append(const QList<SessionModel> &sessions);
    // Removes every session with that id; false when there was none.
    bool removeId(qint64 sessionId);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QList<SessionModel> m_sessions;
};
