#pragma once

#include "features/new_session/engine/models/modules_result_model.h"

#include <QList>
#include <QVariantMap>

#include <optional>

// The arguments of the route "newSessionCourseFilter": the ids of the chosen courses in the
// order of their selection, and every source and exam year of the module data.
struct NewSessionCourseFilterViewArguments
{
    QList<qint64> courseIds;
    QList<SourceModel> sources;
    QList<qint64> years;

    QVariantMap toVariantMap() const;
    static NewSessionCourseFilterViewArguments fromVariantMap(const QVariantMap &map);
    // The record when each list is present and every element has its type.
    static std::optional<NewSessionCourseFilterViewArguments> read(const QVariantMap &map);

    bool operator==(const NewSessionCourseFilterViewArguments &) const = default;
};
