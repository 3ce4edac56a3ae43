#pragma once

#include <QObject>
#include <QString>

namespace SessionModeValuesNs {
Q_NAMESPACE

// How a session is played: answers judged (classic) or only revealed (revision).
enum class SessionModeValues { classic, revision };
Q_ENUM_NS(SessionModeValues)
}  // namespace SessionModeValuesNs

using SessionModeValues = SessionModeValuesNs::SessionModeValues;

QString label(SessionModeValues value);
// Also the `sessionMode` the back-end gives back with a session's questions.
QString wireString(SessionModeValues value);
