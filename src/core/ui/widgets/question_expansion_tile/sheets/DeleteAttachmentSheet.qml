pragma ComponentBehavior: Bound

import QtQuick
import Kavro.Core

// Confirms the deletion of the note photo shown in the viewer.
DeleteConfirmationSheet {
    property AttachmentsViewerState viewer

    objectName: "deleteAttachmentSheet"
    question: "Étes-vous certain de vouloir supprimer cette photo?"
    onConfirmed: flags => viewer.deleteAttachment(flags)
}
