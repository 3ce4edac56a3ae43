/*
 * Drives the keyword search screen from its field and chips. Typing is debounced and then
 * searched, Enter searches at once, and each chip toggle searches again. A search is skipped when
 * the text equals the last searched keyword. The list screen's load calls loadStep, which captures
 * the text and filters at that moment.
 */
#include "features/search_by_keyword/views/search_by_keyword_view_state.h"

#include "features/search_by_keyword/controllers/search_by_keyword_controller.h"

SearchByKeywordViewState::SearchByKeywordViewState(QObject *parent) : ListScreenState(parent) {}

void SearchByKeywordViewState::setController(SearchByKeywordController *controller)
{
    if (followController(this, m_controller, controller))
        emit changed();
}

bool SearchByKeywordViewState::isListLoading() const
{
    return m_controller && m_controller->isBusy();
}

bool SearchByKeywordViewState::isListEmpty() const
{
    // isKeywordTooShort is true without a controller, so the controller is dereferenced here only
    // when it is set.
    return isKeywordTooShort() || m_controller->questions()->isEmpty();
}

bool SearchByKeywordViewState::isKeywordTooShort() const
{
    return !m_controller || m_controller->isKeywordTooShort();
}

void SearchByKeywordViewState::updateMinLengthHint(const QString &text)
{
    const bool tooShort = text.size() < SearchByKeywordController::minimumKeywordLength;
    // Emits only when the hint flips, not on every keystroke.
    if (tooShort != m_showMinLengthHint) {
        m_showMinLengthHint = tooShort;
        emit changed();
    }
}

void SearchByKeywordViewState::textChanged(const QString &text)
{
    m_text = text;
    updateMinLengthHint(text);
    // Typing after the route has closed schedules nothing, and the check inside the debounced call
    // covers a route that closes during the wait.
    if (!m_route.isOpen())
        return;
    m_debouncer.run([this, text] {
        if (!m_route.isOpen() || text == m_lastSearchedKeyword)
            return;
        m_lastSearchedKeyword = text;
        emit changed();
        load();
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
    load();
}

void SearchByKeywordViewState::toggleNotesFilter()
{
    // A filter toggle reloads even when the text is unchanged, since the query parameters differ.
    m_hasNotesFilter = !m_hasNotesFilter;
    emit changed();
    load();
}

void SearchByKeywordViewState::toggleHiddenFilter()
{
    m_isHiddenFilter = !m_isHiddenFilter;
    emit changed();
    load();
}

ListScreenState::LoadStep SearchByKeywordViewState::loadStep()
{
    // Copies are captured so that a later keystroke or toggle cannot alter a load that has already
    // been asked for.
    return [this, keyword = m_text, hasNotes = m_hasNotesFilter, isHidden = m_isHiddenFilter] {
        return m_controller->getQuestions(keyword, hasNotes, isHidden);
    };
}
