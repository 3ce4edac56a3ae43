pragma ComponentBehavior: Bound

import QtQuick
import Kavro.Core

// The photos of a question's note, full screen, on the question tools of one owner: deletion
// with a confirmation and uploads change the owner's `attachmentIds`, which the pages follow.
FullScreenImagePager {
    id: root

    property var routeArguments
    property QuestionTools tools

    viewer: AttachmentsViewerState {
        id: state
        tools: root.tools
        questionId: root.routeArguments ? root.routeArguments.questionId : 0
        onJumpTo: index => root.jumpToPage(index)
    }
    initialIndex: routeArguments ? routeArguments.initialIndex : 0
    emptyText: "Aucun attachement à afficher"
    showAddTile: true
    showDelete: true
    uploading: tools ? tools.isUploading : false
    pageAddresses: tools ? tools.photoAddresses : []
    thumbnailAddresses: tools ? tools.previewAddresses : []
    onDeleteRequested: if (count > 0) NavigationService.openOverlay(Qt.resolvedUrl("../sheets/DeleteAttachmentSheet.qml"), { viewer: state })
    onAddRequested: NavigationService.openOverlay(Qt.resolvedUrl("../sheets/PhotoSourceSheet.qml"),
                                                  { target: state, cameraAvailable: tools.cameraAvailable })
}
