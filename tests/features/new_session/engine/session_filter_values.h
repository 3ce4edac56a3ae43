#pragma once

#include "features/new_session/engine/models/session_filter.h"

// A filter taking every year, source and kind of exam of the given courses.
inline SessionFilter everythingOf(QList<qint64> courses)
{
    SessionFilter filter;
    filter.courses = std::move(courses);
    filter.years = {2019, 2020, 2021, 2022, 2023, 2024};
    filter.sources = {1, 2, 3, 4};
    filter.yearExam = true;
    filter.catchingUp = true;
    filter.addCasCliniques = true;
    filter.additionalFilter = QStringLiteral("Toutes");
    filter.mode = QStringLiteral("Classique");
    filter.displayOrder = QStringLiteral("PlusRecent");
    return filter;
}

// Course ids of the sample bank.
inline constexpr qint64 heartFailureCourse = 101;  // Cardiologie, with a clinical case
inline constexpr qint64 hypertensionCourse = 102;  // Cardiologie, no clinical case
