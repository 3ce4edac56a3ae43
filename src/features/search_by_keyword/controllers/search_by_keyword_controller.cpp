/*
 * Runs keyword searches for the search screen and keeps the results of the latest one in a list
 * model. Each search takes a number from m_search; once the service answers, a search that is no
 * longer the latest drops both its answer and its failure. Note removals and visibility changes
 * remove a question when it no longer matches the filters recorded by the latest search.
 */
#include "features/search_by_keyword/controllers/search_by_keyword_controller.h"

#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/service_locator/locator.h"
#include "features/search_by_keyword/services/search_by_keyword_service.h"

#include <optional>

SearchByKeywordController::SearchByKeywordController(QObject *parent)
    : SearchByKeywordController(locator().get<SearchByKeywordService>(), parent)
{
}

SearchByKeywordController::SearchByKeywordController(SearchByKeywordService *service, QObject *parent)
    : QuestionScreenController(service, parent), m_service(service)
{
}

QCoro::Task<void> SearchByKeywordController::getQuestions(QString keyword, bool hasNotes, bool isHidden)
{
    // The number is taken before the length check, so a keyword that is too short also makes any
    // running search stale.
    const int search = ++m_search;
    if (keyword.size() < minimumKeywordLength) {
        m_isKeywordTooShort = true;
        // The held results stay as they are; only the state returns to idle.
        changeState(ViewState::idle);
        co_return;
    }
    m_isKeywordTooShort = false;
    // Results are cleared and filters recorded before the await, so removals during the search
    // already test the new filters.
    m_questions->clear();
    m_withNotes = hasNotes;
    m_hiddenOnly = isHidden;
    changeState(ViewState::busy);

    QList<QuestionModel> results;
    std::optional<Failure> failure;
    try {
        // The failure is held instead of thrown, so the staleness check below runs first.
        results = co_await alive(this, m_service->getQuestions(keyword, hasNotes, isHidden));
    } catch (const Failure &caught) {
        failure = caught;
    }
    // A stale search touches neither results nor state and does not throw.
    if (m_search != search)
        co_return;
    if (!failure)
        m_questions->append(cardInputs(std::move(results)));
    changeState(ViewState::idle);
    if (failure)
        throw *failure;
}

void SearchByKeywordController::updateQuestionsLocally(qint64 questionId)
{
    const auto hasThatId = [questionId](const QuestionModel &question) { return question.id() == questionId; };
    m_questions->removeAll(hasThatId);
    notifyListeners();
}

bool SearchByKeywordController::noteRemoved(qint64 questionId)
{
    // Only a search of questions with notes drops the question; the return value tells whether it
    // did.
    if (!m_withNotes)
        return false;
    updateQuestionsLocally(questionId);
    return true;
}

void SearchByKeywordController::visibilityChanged(qint64 questionId, bool hidden)
{
    // In a search of hidden questions, a question made visible leaves; other changes keep it.
    if (m_hiddenOnly && !hidden)
        updateQuestionsLocally(questionId);
}
