import QtQuick.Dialogs

// The file-open dialog of picture uploads; opened and read by QuickImageFileDialog.
FileDialog {
    objectName: "kavroImageFileDialog"
    fileMode: FileDialog.OpenFile
    nameFilters: ["Images (*.jpg *.jpeg *.png *.gif *.bmp *.webp)"]
}
