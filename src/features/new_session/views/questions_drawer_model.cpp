/*
 * Lists the session's questions for the drawer. Text and ids are read from the session controller,
 * while the row count, the current page and the answered ids are cached here. refresh must run
 * after each change: it resets the model when the count changes, and otherwise signals dataChanged
 * only for rows whose current or answered state changed.
 */
#include "features/new_session/views/questions_drawer_model.h"

#include "features/new_session/engine/controllers/new_session_controller.h"

QuestionsDrawerModel::QuestionsDrawerModel(NewSessionController *controller, QObject *parent)
    : QAbstractListModel(parent), m_controller(controller)
{
}

int QuestionsDrawerModel::rowCount(const QModelIndex &parent) const
{
    // The model is a flat list, so a valid parent has no children.
    return parent.isValid() ? 0 : m_rows;
}

QVariant QuestionsDrawerModel::data(const QModelIndex &index, int role) const
{
    // Bounds are checked against both the cached count and the controller's list, because the
    // controller may change before refresh runs.
    if (!index.isValid() || index.row() >= m_rows || index.row() >= m_controller->questions().size())
        return {};
    const QuestionModel &question = m_controller->questions().at(index.row());
    switch (role) {
    case NumberRole:
        // Rows are numbered from 1 for display, so row 0 shows 1.
        return index.row() + 1;
    case TextRole:
        return question.text();
    case IsCurrentRole:
        return index.row() == m_currentPage;
    case IsAnsweredRole:
        return m_answered.contains(question.id());
    default:
        return {};
    }
}

QHash<int, QByteArray> QuestionsDrawerModel::roleNames() const
{
    return {{NumberRole, "number"},
            {TextRole, "questionText"},
            {IsCurrentRole, "isCurrent"},
            {IsAnsweredRole, "isAnswered"}};
}

void QuestionsDrawerModel::refresh(int currentPage)
{
    const int rows = int(m_controller->questions().size());
    const QList<qint64> &answeredIds = m_controller->questionsAnswered();
    if (rows != m_rows) {
        // A count change resets the whole model, which also picks up the new current page and
        // answered set.
        beginResetModel();
        m_rows = rows;
        m_currentPage = currentPage;
        m_answeredIds = answeredIds;
        m_answered = QSet<qint64>(answeredIds.cbegin(), answeredIds.cend());
        endResetModel();
        return;
    }
    // Only the rows whose look changed are told, so that a tick on a long session stays cheap.
    // The answered ids are compared only when the session's list changed (it is shared with the
    // copy kept here until the session writes to it): a page change alone tells two rows.
    QList<int> changedRows;
    if (!answeredIds.isSharedWith(m_answeredIds)) {
        QSet<qint64> answered(answeredIds.cbegin(), answeredIds.cend());
        const QList<QuestionModel> &questions = m_controller->questions();
        for (int row = 0; row < m_rows; ++row) {
            const qint64 id = questions.at(row).id();
            if (m_answered.contains(id) != answered.contains(id))
                changedRows.append(row);
        }
        m_answeredIds = answeredIds;
        m_answered = std::move(answered);
    }
    if (currentPage != m_currentPage) {
        // Both the old and the new current row change look. Moving from page 2 to page 5, for
        // example, signals rows 2 and 5, skipping any row already listed or out of range.
        for (const int row : {m_currentPage, currentPage}) {
            if (row >= 0 && row < m_rows && !changedRows.contains(row))
                changedRows.append(row);
        }
        m_currentPage = currentPage;
    }
    for (const int row : std::as_const(changedRows))
        emit dataChanged(index(row), index(row), {IsCurrentRole, IsAnsweredRole});
}
