pragma ComponentBehavior: Bound

import QtQuick
import Kavro.Core

// Confirms the deletion of the note photo shown in the viewer.
ConfirmationSheet {
    property AttachmentsViewerState viewer

    objectName: "deleteAttachmentSheet"
    message: "Étes-vous certain de vouloir supprimer cette photo?"
    confirmText: "Supprimer"
    onConfirmed: flags => viewer.deleteAttachment(flags)
}
