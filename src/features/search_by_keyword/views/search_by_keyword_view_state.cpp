#include "features/search_by_keyword/views/search_by_keyword_view_state.h"

#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/service_locator/locator.h"
#include "features/search_by_keyword/controllers/search_by_keyword_controller.h"

#include <QTimer>

SearchByKeywordViewState::SearchByKeywordViewState(QObject *parent)
    : QObject(parent), m_navigation(locator().get<NavigationService>()),
      m_routeId(m_navigation->currentRouteId())
{
}

void SearchByKeywordViewState::setController(SearchByKeywordController *controller)
{
    if (m_controller == controller)
        return;
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (m_controller)
        connect(m_controller, &BaseController::changed, this, &SearchByKeywordViewState::changed);
    emit changed();
}

SearchContent SearchByKeywordViewState::content() const
{
    if (m_controller && m_controller->isBusy())
        return SearchContent::Loading;
    if (m_hasLoadingError)
        return SearchContent::Error;
    if (!m_controller || m_controller->isKeywordTooShort())
        return SearchContent::TooShort;
    return m_controller->questions()->isEmpty() ? SearchContent::NoResult : SearchContent::Results;
}

bool SearchByKeywordViewState::isOpen() const
{
    return m_navigation->isRouteOpen(m_routeId);
}

void SearchByKeywordViewState::updateMinLengthHint(const QString &text)
{
    const bool tooShort = text.size() < SearchByKeywordController::minimumKeywordLength;
    if (tooShort != m_showMinLengthHint) {
        m_showMinLengthHint = tooShort;
        emit changed();
    }
}

void SearchByKeywordViewState::textChanged(const QString &text)
{
    m_text = text;
    updateMinLengthHint(text);
    if (!isOpen())
        return;
    m_debouncer.run([this, text] {
        if (!isOpen() || text == m_lastSearchedKeyword)
            return;
        m_lastSearchedKeyword = text;
        emit changed();
        search();
    });
}

void SearchByKeywordViewState::submitted(const QString &text)
{
    m_text = text;
    updateMinLengthHint(text);
    if (text == m_lastSearchedKeyword)
        return;
    m_lastSearchedKeyword = text;
    emit changed();
    search();
}

void SearchByKeywordViewState::toggleNotesFilter()
{
    m_hasNotesFilter = !m_hasNotesFilter;
    emit changed();
    search();
}

void SearchByKeywordViewState::toggleHiddenFilter()
{
    m_isHiddenFilter = !m_isHiddenFilter;
    emit changed();
    search();
}

void SearchByKeywordViewState::refresh()
{
    search();
}

void SearchByKeywordViewState::search()
{
    const QString keyword = m_text;
    const bool hasNotes = m_hasNotesFilter;
    const bool isHidden = m_isHiddenFilter;
    QTimer::singleShot(0, this, [this, keyword, hasNotes, isHidden] { runSearch(keyword, hasNotes, isHidden); });
}

void SearchByKeywordViewState::runSearch(const QString &keyword, bool hasNotes, bool isHidden)
{
    if (!m_controller || !isOpen())
        return;
    m_hasLoadingError = false;
    emit changed();
    runAction(this, m_controller->getQuestions(keyword, hasNotes, isHidden))
        .onFailure([this](const Failure &failure) {
            if (!isOpen())
                return;
            m_hasLoadingError = true;
            m_loadingErrorMessage = failure.message;
            emit changed();
        })
        .start();
}
