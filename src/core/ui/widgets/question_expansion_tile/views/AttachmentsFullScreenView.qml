pragma ComponentBehavior: Bound

import QtQuick
import Kavro.Core

// The note photos of the question card (route "attachmentFullScreen").
NotePhotosView {
    objectName: "attachmentsFullScreen"
    tools: QuestionExpansionTileController.tools
}
