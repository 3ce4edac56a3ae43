#include "features/previous_sessions/models/session_list_model.h"

#include "features/previous_sessions/widgets/session_card_texts.h"

void SessionListModel::clear()
{
    if (m_sessions.isEmpty())
        return;
    beginResetModel();
    m_sessions.clear();
    endResetModel();
    emit countChanged();
}

void SessionListModel::append(const QList<SessionModel> &sessions)
{
    if (sessions.isEmpty())
        return;
    beginInsertRows({}, int(m_sessions.size()), int(m_sessions.size() + sessions.size() - 1));
    m_sessions.append(sessions);
    endInsertRows();
    emit countChanged();
}

bool SessionListModel::removeId(qint64 sessionId)
{
    bool removed = false;
    for (int row = int(m_sessions.size()) - 1; row >= 0; --row) {
        if (m_sessions[row].id != sessionId)
            continue;
        beginRemoveRows({}, row, row);
        m_sessions.removeAt(row);
        endRemoveRows();
        removed = true;
    }
    if (removed)
        emit countChanged();
    return removed;
}

int SessionListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sessions.size());
}

QVariant SessionListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_sessions.size())
        return {};
    const SessionModel &s = m_sessions[index.row()];
    switch (role) {
    case SessionIdRole:
        return s.id;
    case ModuleNameRole:
        return s.module.value_or(QString());
    case StateRole:
        return s.state;
    case StateLabelRole:
        return SessionCardTexts::stateLabel(s.state);
    case StateColorRole:
        return SessionCardTexts::stateColor(s.state);
    case StartDateRole:
        return SessionCardTexts::startTexts(s.start).date;
    case StartTimeRole:
        return SessionCardTexts::startTexts(s.start).time;
    case VisitedTextRole:
        return SessionCardTexts::paddedCount(s.visitedQuestions);
    case CorrectTextRole:
        return SessionCardTexts::paddedCount(s.correctAnswers);
    case WrongTextRole:
        return SessionCardTexts::paddedCount(s.wrongAnswers);
    case WrongAnswersRole:
        return s.wrongAnswers;
    default:
        return {};
    }
}

QHash<int, QByteArray> SessionListModel::roleNames() const
{
    return {{SessionIdRole, "sessionId"},       {ModuleNameRole, "moduleName"},
            {StateRole, "sessionState"},        {StateLabelRole, "stateLabel"},
            {StateColorRole, "stateColor"},     {StartDateRole, "startDate"},
            {StartTimeRole, "startTime"},       {VisitedTextRole, "visitedText"},
            {CorrectTextRole, "correctText"},   {WrongTextRole, "wrongText"},
            {WrongAnswersRole, "wrongAnswers"}};
}
