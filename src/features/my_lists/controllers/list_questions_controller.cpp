/*
 * Pages through one favourite list's questions. PagedQuestionsController drives the loading and
 * calls fetchPage, which asks the service for the list held in m_listId. When a card's lists
 * change, the held questions are reduced to those the lists store still records for this list.
 */
#include "features/my_lists/controllers/list_questions_controller.h"

#include "core/service_locator/locator.h"
#include "core/services/favourite_lists_store.h"
#include "features/my_lists/services/my_lists_service.h"

using namespace std::chrono_literals;

ListQuestionsController::ListQuestionsController(QObject *parent)
    : ListQuestionsController(locator().get<MyListsService>(), parent)
{
}

// 100ms is passed to the paging base as its pause before the screen is told about a page.
ListQuestionsController::ListQuestionsController(MyListsService *service, QObject *parent)
    : PagedQuestionsController(service, 100ms, parent), m_service(service)
{
}

QCoro::Task<void> ListQuestionsController::getListQuestions(qint64 listId, bool isPagination)
{
    // The id is stored before loadPage so that fetchPage asks for the new list.
    m_listId = listId;
    co_await loadPage(isPagination);
}

void ListQuestionsController::updateListQuestionsLocally(const QList<qint64> &questionIds)
{
    // The predicate picks the questions to drop: those whose id is not in questionIds.
    removeQuestionsLocally(
        [&questionIds](const QuestionModel &question) { return !questionIds.contains(question.id()); });
}

void ListQuestionsController::listsChanged(qint64)
{
    // The changed question's id is ignored and the whole list is checked against the store; when
    // the store holds no entry for this list, nothing changes.
    if (const std::optional<QList<qint64>> held = locator().get<FavouriteListsStore>()->questionsOfList(m_listId))
        updateListQuestionsLocally(*held);
}

QCoro::Task<std::optional<qint64>> ListQuestionsController::startSessionFromListQuestion(qint64 listId, QString mode)
{
    co_return co_await m_service->startSessionFromList(listId, std::move(mode));
}

QCoro::Task<QList<QuestionModel>> ListQuestionsController::fetchPage(int skip)
{
    // skip is handed straight to the service as the offset of the page.
    return m_service->getListQuestions(m_listId, skip);
}
