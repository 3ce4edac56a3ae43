#include "features/new_session/models/new_session_course_select_view_arguments.h"

#include "features/new_session/models/route_argument_lists.h"

using namespace Qt::StringLiterals;

QVariantMap NewSessionCourseSelectViewArguments::toVariantMap() const
{
    return {{u"courses"_s, routearguments::recordsToVariant(courses)},
            {u"sources"_s, routearguments::recordsToVariant(sources)},
            {u"years"_s, routearguments::integersToVariant(years)}};
}

NewSessionCourseSelectViewArguments NewSessionCourseSelectViewArguments::fromVariantMap(const QVariantMap &map)
{
    return {routearguments::recordsFromVariant<CourseModel>(map.value(u"courses"_s)),
            routearguments::recordsFromVariant<SourceModel>(map.value(u"sources"_s)),
            routearguments::integersFromVariant(map.value(u"years"_s))};
}

std::optional<NewSessionCourseSelectViewArguments> NewSessionCourseSelectViewArguments::read(const QVariantMap &map)
{
    return routearguments::readListsRecord<NewSessionCourseSelectViewArguments>(map, {u"courses"_s, u"sources"_s,
                                                                                      u"years"_s});
}
