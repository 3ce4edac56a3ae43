import QtQuick
import Kavro.Core
import Kavro.Features.NewSession
import Kavro.Features.NewSession.Engine

// The note photos of the session player's card (route "newSessionAttachmentFullScreen").
NotePhotosView {
    objectName: "newSessionAttachmentsFullScreen"
    tools: NewSessionController.tools
}
