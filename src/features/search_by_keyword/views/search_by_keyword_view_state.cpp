#include "features/search_by_keyword/views/search_by_keyword_view_state.h"

#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "features/search_by_keyword/controllers/search_by_keyword_controller.h"

#include <QTimer>

SearchByKeywordViewState::SearchByKeywordViewState(QObject *parent)
    : QObject(parent)
{
}

void SearchByKeywordViewState::setController(SearchByKeywordController *controller)
{
    if (followController(this, m_controller, controller))
        emit changed();
}

ContentState SearchByKeywordViewState::content() const
{
    return contentStateOf(m_controller && m_controller->isBusy(), m_hasLoadingError,
                          isKeywordTooShort() || m_controller->questions()->isEmpty());
}

bool SearchByKeywordViewState::isKeywordTooShort() const
{
    return !m_controller || m_controller->isKeywordTooShort();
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
    if (!m_route.isOpen())
        return;
    m_debouncer.run([this, text] {
        if (!m_route.isOpen() || text == m_lastSearchedKeyword)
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
    if (!m_controller || !m_route.isOpen())
        return;
    m_hasLoadingError = false;
    emit changed();
    runAction(this, m_controller->getQuestions(keyword, hasNotes, isHidden))
        .onFailure([this](const Failure &failure) {
            if (!m_route.isOpen())
                return;
            m_hasLoadingError = true;
            m_loadingErrorMessage = failure.message;
            emit changed();
        })
        .start();
}
