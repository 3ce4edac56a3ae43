#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace NotePopupMenuSelectionNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(NotePopupMenuSelection)

// The entries of the menu of a question's note.
enum class NotePopupMenuSelection { ModifyText, DeleteNote };
Q_ENUM_NS(NotePopupMenuSelection)
}  // namespace NotePopupMenuSelectionNs

using NotePopupMenuSelection = NotePopupMenuSelectionNs::NotePopupMenuSelection;
