#include "core/ui/widgets/question_screens/paged_questions_view_state.h"

#include "core/controllers/owner_action.h"
#include "core/controllers/paged_questions_controller.h"
#include "core/models/failure.h"
#include "core/navigation/snackbar_service.h"
#include "core/service_locator/locator.h"

PagedQuestionsViewState::PagedQuestionsViewState(QObject *parent) : ListScreenState(parent) {}

void PagedQuestionsViewState::setController(PagedQuestionsController *controller)
{
    if (followController(this, m_controller, controller))
        emit changed();
}

bool PagedQuestionsViewState::isListLoading() const
{
    return !m_controller || m_controller->isBusy();
}

bool PagedQuestionsViewState::isListEmpty() const
{
    return m_controller && m_controller->questions()->isEmpty();
}

bool PagedQuestionsViewState::loaderRowShown() const
{
    return m_showLoaderRow && m_controller && !m_controller->hasReachedEnd();
}

ListScreenState::LoadStep PagedQuestionsViewState::loadStep()
{
    return [this] { return m_controller->loadPage(false); };
}

void PagedQuestionsViewState::scrollMetricsChanged(qreal contentY, qreal originY, qreal topMargin, qreal bottomMargin,
                                                   qreal contentHeight, qreal height)
{
    scrollMetricsChanged(ListScrollMetrics{contentY, originY, topMargin, bottomMargin, contentHeight, height});
}

void PagedQuestionsViewState::scrollMetricsChanged(const ListScrollMetrics &metrics)
{
    if (!m_controller || m_controller->isBusy())
        return;
    if (metrics.isAtEnd() && !m_controller->hasReachedEnd() && !m_isLoadingMore)
        fetchMore();
    if (metrics.isScrolledWithMoreBelow() && !m_showLoaderRow) {
        m_showLoaderRow = true;
        emit changed();
    }
}

void PagedQuestionsViewState::layoutChanged()
{
    if (m_recheckPending)
        return;
    m_recheckPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_recheckPending = false;
            emit recheckDue();
        },
        Qt::QueuedConnection);
}

void PagedQuestionsViewState::fetchMore()
{
    m_isLoadingMore = true;
    emit changed();
    runAction(this, m_controller->loadPage(true))
        .onSuccess([this] { endLoadingMore(); })
        .onFailure([this](const Failure &failure) {
            if (!endLoadingMore() || failure.isUnauthorized)
                return;
            locator().get<SnackbarService>()->showSnackbar(failure.message, snackbarDurationMs);
        })
        .start();
}

bool PagedQuestionsViewState::endLoadingMore()
{
    if (!m_route.isOpen())
        return false;
    m_isLoadingMore = false;
    emit changed();
    layoutChanged();
    return true;
}
