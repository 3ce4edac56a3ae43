/*
 * Keeps the loading and can-fetch-more flags, each emitting its signal only when the value flips.
 * Runs the stored fetcher only when nothing is loading, more can be fetched and a fetcher is set.
 * Qt's parent-index overloads answer only for the invalid root.
 */
#include "core/models/record_list_model.h"

void ListModelBase::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void ListModelBase::setCanFetchMore(bool canFetchMore)
{
    if (m_canFetchMore == canFetchMore)
        return;
    m_canFetchMore = canFetchMore;
    emit canFetchMoreChanged();
}

void ListModelBase::fetchMore()
{
    if (m_loading || !m_canFetchMore || !m_fetcher)
        return;
    m_fetcher();
}

bool ListModelBase::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_canFetchMore && !m_loading && m_fetcher;
}

void ListModelBase::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid())
        fetchMore();
}
