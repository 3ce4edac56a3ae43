#pragma once

#include "features/new_session/engine/models/modules_result_model.h"

#include <QList>
#include <QVariantMap>

#include <optional>

// The arguments of the route "newSessionCourseSelect": the chosen module's courses in the
// module's order, and every source and exam year of the module data for the last step.
struct NewSessionCourseSelectViewArguments
{
    QList<CourseModel> courses;
    QList<SourceModel> sources;
    QList<qint64> years;

    QVariantMap toVariantMap() const;
    static NewSessionCourseSelectViewArguments fromVariantMap(const QVariantMap &map);
    // The record when each list is present and every element has its type.
    static std::optional<NewSessionCourseSelectViewArguments> read(const QVariantMap &map);

    bool operator==(const NewSessionCourseSelectViewArguments &) const = default;
};
