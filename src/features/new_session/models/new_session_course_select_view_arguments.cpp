#include "features/new_session/models/new_session_course_select_view_arguments.h"

#include "core/models/route_argument_fields.h"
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
    if (!routearguments::isList(map, u"courses"_s) || !routearguments::isList(map, u"sources"_s) || !routearguments::isList(map, u"years"_s))
        return std::nullopt;
    try {
        return fromVariantMap(map);
    } catch (const std::exception &) {
        return std::nullopt;  // an element of another type
    }
}
