/*
 * Derives what fills the screen from the list's loading, error and emptiness state, and announces
 * it again only when it changes.
 */
#include "core/ui/widgets/list_screen_state.h"

ListScreenState::ListScreenState(QObject *parent) : ScreenLoadState(parent)
{
    connect(this, &ListScreenState::changed, this, &ListScreenState::updateContent);
}

ContentState ListScreenState::content() const
{
    return contentStateOf(isListLoading(), hasLoadingError(), isListEmpty());
}

void ListScreenState::updateContent()
{
    const ContentState content = this->content();
    // `m_content` starts empty, so the first value compares unequal and is always announced.
    if (m_content == content)
        return;
    m_content = content;
    emit contentChanged();
}
