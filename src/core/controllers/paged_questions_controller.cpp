/*
 * Loads question pages into a list model. Each await is guarded by alive() and by a load counter,
 * so pages of a gone controller or of an overtaken load are dropped.
 */
#include "core/controllers/paged_questions_controller.h"

#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/utils/clock_timer.h"

#include <optional>

PagedQuestionsController::PagedQuestionsController(QuestionScreenService *service,
                                                   std::chrono::milliseconds pauseAfterPage, QObject *parent)
    : QuestionScreenController(service, parent), m_pauseAfterPage(pauseAfterPage)
{
}

QCoro::Task<void> PagedQuestionsController::loadPage(bool isPagination)
{
    m_hasReachedEnd = false;
    if (isPagination) {
        // A further page starts after the rows held: with 20 questions shown, skip is 20.
        m_skip = m_questions->count();
    } else {
        // Bumping the counter makes every earlier load that is still awaited stale.
        ++m_load;
        m_skip = 0;
        changeState(ViewState::busy);
    }
    const int load = m_load;
    const auto pause = m_pauseAfterPage;

    QList<QuestionModel> page;
    std::optional<Failure> failure;
    try {
        // Only Failure is caught here; OwnerGone from alive() passes out, so a gone controller is
        // never touched again.
        page = co_await alive(this, fetchPage(m_skip));
    } catch (const Failure &caught) {
        failure = caught;
    }
    // A reload overtook this load: nothing to do.
    if (m_load != load)
        co_return;

    page = cardInputs(std::move(page));
    if (failure) {
        // A failed page stops paging until the next first page, so scrolling does not retry it at
        // once.
        m_hasReachedEnd = true;
    } else if (isPagination) {
        if (page.isEmpty())
            m_hasReachedEnd = true;
    } else {
        m_questions->reset(std::move(page));
    }
    if (pause.count() > 0)
        co_await alive(this, ClockTimer::sleepFor(pause));
    if (m_load != load)
        co_return;
    // A further page's rows appear once its rest is over.
    if (!failure && isPagination)
        m_questions->append(page);
    // The state turns idle before the failure is rethrown, so the screen never stays busy after an
    // error.
    changeState(ViewState::idle);
    if (failure)
        throw *failure;
}

void PagedQuestionsController::removeQuestionsLocally(const std::function<bool(const QuestionModel &)> &predicate)
{
    m_questions->removeAll(predicate);
    notifyListeners();
}
