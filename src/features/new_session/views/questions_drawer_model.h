#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QtQml/qqmlregistration.h>

class NewSessionController;

// The rows of the player's questions drawer, one per question of the session in session
// order: its number, its text, whether it is the page shown and whether it was answered
// (validated or revealed in this session, or answered according to the session's data).
class QuestionsDrawerModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the player")

public:
    enum Role { NumberRole = Qt::UserRole + 1, TextRole, IsCurrentRole, IsAnsweredRole };

    QuestionsDrawerModel(NewSessionController *controller, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Follows the session's questions and answered ids, and the page shown.
    void refresh(int currentPage);

private:
    NewSessionController *const m_controller;
    int m_rows = 0;
    int m_currentPage = -1;
    // The session's answered ids as last seen, and the same as a set.
    QList<qint64> m_answeredIds;
    QSet<qint64> m_answered;
};
