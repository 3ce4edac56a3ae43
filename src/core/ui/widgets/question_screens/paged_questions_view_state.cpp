#include "core/ui/widgets/question_screens/paged_questions_view_state.h"

#include "core/controllers/paged_questions_controller.h"
#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/snackbar_service.h"
#include "core/service_locator/locator.h"

#include <QTimer>

PagedQuestionsViewState::PagedQuestionsViewState(QObject *parent)
    : QObject(parent), m_navigation(locator().get<NavigationService>()),
      m_routeId(m_navigation->currentRouteId())
{
}

void PagedQuestionsViewState::setController(PagedQuestionsController *controller)
{
    if (m_controller == controller)
        return;
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (m_controller)
        connect(m_controller, &BaseController::changed, this, &PagedQuestionsViewState::changed);
    emit changed();
}

PagedContent PagedQuestionsViewState::content() const
{
    if (!m_controller || m_controller->isBusy())
        return PagedContent::Loading;
    if (m_hasLoadingError)
        return PagedContent::Error;
    return m_controller->questions()->isEmpty() ? PagedContent::Empty : PagedContent::Items;
}

bool PagedQuestionsViewState::loaderRowShown() const
{
    return m_showLoaderRow && m_controller && !m_controller->hasReachedEnd();
}

bool PagedQuestionsViewState::isOpen() const
{
    return m_navigation->isRouteOpen(m_routeId);
}

void PagedQuestionsViewState::load()
{
    QTimer::singleShot(0, this, [this] { loadFirstPage(); });
}

QCoro::Task<void> PagedQuestionsViewState::loadFirstPage()
{
    const QPointer<PagedQuestionsViewState> self(this);
    const QPointer<PagedQuestionsController> controller = m_controller;
    if (!controller || !isOpen())
        co_return;
    m_hasLoadingError = false;
    m_showLoaderRow = false;
    emit changed();
    try {
        co_await controller->loadPage(false);
    } catch (const Failure &failure) {
        if (self && self->isOpen()) {
            m_hasLoadingError = true;
            m_loadingErrorMessage = failure.message;
            emit changed();
        }
    }
}

void PagedQuestionsViewState::scrollMetricsChanged(qreal offset, qreal maxOffset)
{
    if (!m_controller || m_controller->isBusy())
        return;
    if (offset >= maxOffset - 0.5 && !m_controller->hasReachedEnd() && !m_isLoadingMore)
        fetchMore();
    if (maxOffset - offset > 0 && offset > 0 && !m_showLoaderRow) {
        m_showLoaderRow = true;
        emit changed();
    }
}

QCoro::Task<void> PagedQuestionsViewState::fetchMore()
{
    const QPointer<PagedQuestionsViewState> self(this);
    const QPointer<PagedQuestionsController> controller = m_controller;
    m_isLoadingMore = true;
    emit changed();
    try {
        co_await controller->loadPage(true);
    } catch (const Failure &failure) {
        if (self && self->isOpen()) {
            m_isLoadingMore = false;
            emit changed();
            emit loadingMoreEnded();
            if (!failure.isUnauthorized)
                locator().get<SnackbarService>()->showSnackbar(failure.message, snackbarDurationMs);
        }
        co_return;
    }
    if (self && self->isOpen()) {
        m_isLoadingMore = false;
        emit changed();
        emit loadingMoreEnded();
    }
}
