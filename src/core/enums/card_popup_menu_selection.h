#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace CardPopupMenuSelectionNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(CardPopupMenuSelection)

// The entries of the question card's menu.
enum class CardPopupMenuSelection { EditAnswers, HideQuestion };
Q_ENUM_NS(CardPopupMenuSelection)
}  // namespace CardPopupMenuSelectionNs

using CardPopupMenuSelection = CardPopupMenuSelectionNs::CardPopupMenuSelection;
