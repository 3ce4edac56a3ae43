#pragma once

#include "core/controllers/paged_questions_controller.h"

#include <QList>
#include <QString>

#include <optional>

class MyListsService;

// The controller of the route "listQuestions": the questions of one favourite list, page by
// page, each page resting 100 ms before the screen is told. When a card's lists change, the
// questions that the lists store no longer holds in this list leave.
class ListQuestionsController : public PagedQuestionsController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created with the list questions route")
    Q_PROPERTY(qint64 listId READ listId WRITE setListId NOTIFY changed)

public:
    // Takes its service from the locator (the route table creates it so).
    explicit ListQuestionsController(QObject *parent = nullptr);
    explicit ListQuestionsController(MyListsService *service, QObject *parent = nullptr);

    qint64 listId() const { return m_listId; }
    void setListId(qint64 listId) { m_listId = listId; }

    QCoro::Task<void> getListQuestions(qint64 listId, bool isPagination = false);
    // The list's question ids as the lists store now holds them: the questions not among them
    // leave.
    void updateListQuestionsLocally(const QList<qint64> &questionIds);
    // A card's lists changed: the questions the store no longer holds in this list leave
    // (nothing changes while the store does not hold the list).
    void listsChanged(qint64 questionId) override;
    // The new session's id; changes neither the questions nor the state.
    QCoro::Task<std::optional<qint64>> startSessionFromListQuestion(qint64 listId, QString mode);

protected:
    QCoro::Task<QList<QuestionModel>> fetchPage(int skip) override;

private:
    MyListsService *const m_service;
    qint64 m_listId = 0;
};
