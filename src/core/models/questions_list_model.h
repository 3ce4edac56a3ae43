#pragma once

#include "core/models/question_model.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The questions a screen shows, as one list object for the controller's whole life: its
// content is replaced, appended to or thinned, never the object. Views see row insertions and
// removals, so the cards of the rows that stay keep their state.
class QuestionsListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by a controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { QuestionRole = Qt::UserRole + 1, QuestionIdRole };

    using QAbstractListModel::QAbstractListModel;

    int count() const { return int(m_questions.size()); }
    bool isEmpty() const { return m_questions.isEmpty(); }
    const QList<QuestionModel> &questions() const { return m_questions; }

    void clear();
    void replace(QList<QuestionModel> questions);
    void append(const QList<QuestionModel> &questions);
    // Removes every question the predicate holds for; the number removed.
    qsizetype removeIf(const std::function<bool(const QuestionModel &)> &predicate);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QList<QuestionModel> m_questions;
};
