/*
 * Holds the questions a screen shows as a flat Qt list model with two roles: the whole question
 * and its id. replace and clear swap the whole content with one model reset. append inserts rows
 * at the end, and removeIf drops matching rows one signal at a time, so views keep the delegates
 * of the rows that stay.
 */
#include "core/models/questions_list_model.h"

void QuestionsListModel::clear()
{
    replace({});
}

void QuestionsListModel::replace(QList<QuestionModel> questions)
{
    // Replacing an empty list with an empty one does nothing, so clearing twice neither resets
    // views nor emits countChanged; any other replace emits it, even when the count is the same.
    if (m_questions.isEmpty() && questions.isEmpty())
        return;
    beginResetModel();
    m_questions = std::move(questions);
    endResetModel();
    emit countChanged();
}

void QuestionsListModel::append(const QList<QuestionModel> &questions)
{
    if (questions.isEmpty())
        return;
    // The new rows run from the old size to the old size plus the added count minus one. Example:
    // 3 rows plus 2 new gives rows 3 to 4.
    beginInsertRows({}, int(m_questions.size()), int(m_questions.size() + questions.size() - 1));
    m_questions.append(questions);
    endInsertRows();
    emit countChanged();
}

qsizetype QuestionsListModel::removeIf(const std::function<bool(const QuestionModel &)> &predicate)
{
    qsizetype removed = 0;
    // Walks from the last row down, so removing a row never shifts the rows that are still to be
    // checked.
    for (qsizetype row = m_questions.size() - 1; row >= 0; --row) {
        if (!predicate(m_questions[row]))
            continue;
        beginRemoveRows({}, int(row), int(row));
        m_questions.removeAt(row);
        endRemoveRows();
        ++removed;
    }
    if (removed > 0)
        emit countChanged();
    return removed;
}

int QuestionsListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_questions.size());
}

QVariant QuestionsListModel::data(const QModelIndex &index, int role) const
{
    // A row at or past the end gives an empty variant instead of indexing out of range.
    if (!index.isValid() || index.row() >= m_questions.size())
        return {};
    const QuestionModel &question = m_questions[index.row()];
    switch (role) {
    case QuestionRole:
        return QVariant::fromValue(question);
    case QuestionIdRole:
        return question.id();
    default:
        return {};
    }
}

QHash<int, QByteArray> QuestionsListModel::roleNames() const
{
    return {{QuestionRole, "question"}, {QuestionIdRole, "questionId"}};
}
