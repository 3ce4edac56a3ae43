#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace CardSheetNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(CardSheet)

// The sheets a question card opens (QuestionCardState::openSheet), each a file of the card's
// sheets folder with its own small state.
enum class CardSheet {
    HideShow,
    Report,
    CustomAnswers,
    Notes,
    NoteEditor,
    DeleteNote,
    FavoriteLists,
    NewList,
};
Q_ENUM_NS(CardSheet)
}  // namespace CardSheetNs

using CardSheet = CardSheetNs::CardSheet;

// The file of each sheet in the card's sheets folder; "" for a value that names no sheet (an
// int from QML). A sheet added to CardSheet and not here fails the build.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
inline QString cardSheetFile(CardSheet sheet)
{
    switch (sheet) {
    case CardSheet::HideShow:
        return QStringLiteral("HideShowSheet.qml");
    case CardSheet::Report:
        return QStringLiteral("ReportSheet.qml");
    case CardSheet::CustomAnswers:
        return QStringLiteral("CustomAnswerEditorSheet.qml");
    case CardSheet::Notes:
        return QStringLiteral("NotesSheet.qml");
    case CardSheet::NoteEditor:
        return QStringLiteral("NoteEditorSheet.qml");
    case CardSheet::DeleteNote:
        return QStringLiteral("DeleteNoteSheet.qml");
    case CardSheet::FavoriteLists:
        return QStringLiteral("FavoriteListsSheet.qml");
    case CardSheet::NewList:
        return QStringLiteral("NewListSheet.qml");
    }
    return {};
}
#pragma GCC diagnostic pop
