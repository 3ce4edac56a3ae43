#pragma once

#include <QString>

enum class BuildType { production };

// The one build flavour of this application.
inline constexpr BuildType buildType = BuildType::production;

inline QString buildTypeName(BuildType type)
{
    switch (type) {
    case BuildType::production:
        return QStringLiteral("production");
    }
    return {};
}
