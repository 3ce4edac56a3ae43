#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace ProfilePopupMenuSelectionNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(ProfilePopupMenuSelection)

// The entries of the profile menu. (QML enumerators are capitalised.)
enum class ProfilePopupMenuSelection { MyProfile, MonCompte, Disconnect };
Q_ENUM_NS(ProfilePopupMenuSelection)
}  // namespace ProfilePopupMenuSelectionNs

using ProfilePopupMenuSelection = ProfilePopupMenuSelectionNs::ProfilePopupMenuSelection;
