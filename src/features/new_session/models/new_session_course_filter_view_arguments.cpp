#include "features/new_session/models/new_session_course_filter_view_arguments.h"

#include "features/new_session/models/route_argument_lists.h"

using namespace Qt::StringLiterals;

QVariantMap NewSessionCourseFilterViewArguments::toVariantMap() const
{
    return {{u"courseIds"_s, routearguments::integersToVariant(courseIds)},
            {u"sources"_s, routearguments::recordsToVariant(sources)},
            {u"years"_s, routearguments::integersToVariant(years)}};
}

NewSessionCourseFilterViewArguments NewSessionCourseFilterViewArguments::fromVariantMap(const QVariantMap &map)
{
    return {routearguments::integersFromVariant(map.value(u"courseIds"_s)),
            routearguments::recordsFromVariant<SourceModel>(map.value(u"sources"_s)),
            routearguments::integersFromVariant(map.value(u"years"_s))};
}

std::optional<NewSessionCourseFilterViewArguments> NewSessionCourseFilterViewArguments::read(const QVariantMap &map)
{
    return routearguments::readListsRecord<NewSessionCourseFilterViewArguments>(map, {u"courseIds"_s, u"sources"_s,
                                                                                      u"years"_s});
}
