pragma ComponentBehavior: Bound

import QtQuick
import Kavro.Core

// The images of a question, full screen (route "questionImagesFullScreen").
FullScreenImagePager {
    id: root

    property var routeArguments

    objectName: "questionImagesFullScreen"
    viewer: AttachmentsViewerState {
        questionId: root.routeArguments ? root.routeArguments.questionId : 0
    }
    initialIndex: routeArguments ? routeArguments.initialIndex : 0
    emptyText: "Aucun image à afficher"
    pageAddresses: routeArguments ? viewer.questionImageAddresses(routeArguments.questionId, routeArguments.imageNames, false) : []
    thumbnailAddresses: routeArguments ? viewer.questionImageAddresses(routeArguments.questionId, routeArguments.imageNames, true) : []
}
