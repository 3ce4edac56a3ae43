/*
 * Builds the keyword search path and fetches its questions through the inherited
 * QuestionScreenService call.
 */
#include "features/search_by_keyword/services/search_by_keyword_service.h"

#include "core/network/api_path.h"

QString SearchByKeywordService::searchPath(const QString &keyword, bool hasNotes, bool isHidden)
{
    network::ApiPath path(u"/questions");
    path.query(u"filter", keyword);
    // A filter that is off adds no parameter at all rather than a "false" value.
    if (hasNotes)
        path.query(u"hasNotes", u"true");
    if (isHidden)
        path.query(u"isHidden", u"true");
    return path;
}

QCoro::Task<QList<QuestionModel>> SearchByKeywordService::getQuestions(QString keyword, bool hasNotes, bool isHidden)
{
    co_return co_await QuestionScreenService::getQuestions(searchPath(keyword, hasNotes, isHidden));
}
