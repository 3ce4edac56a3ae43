import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.MyProfile

// The session settings: whether sessions show each question's type, and the warning time.
ScrollPage {
    id: root

    readonly property bool busy: MyProfileController.busy
    readonly property alias viewState: viewState

    // The minus and plus buttons of the warning time.
    component StepButton: ToolButton {
        id: stepButton

        readonly property sizeContext sz: SizeConfigExtension.context
        property url iconSource

        implicitWidth: sz.setHeight(40)
        implicitHeight: implicitWidth
        padding: 0
        display: AbstractButton.IconOnly
        icon.source: iconSource
        icon.width: sz.setHeight(22)
        icon.height: sz.setHeight(22)
        icon.color: stepButton.enabled ? Theme.primary : Theme.hint
        Accessible.name: stepButton.text
        ToolTip.visible: tip.shown
        ToolTip.text: stepButton.text
        ToolTipRule { id: tip }
        FocusRing { circle: true; gap: 0 }
    }

    // From the top: the back button, the title, then the content.
    fillsHeight: true
    maximumColumnWidth: 640

    MyProfileSettingsViewState { id: viewState }

    // The switch, once the settings are loaded; the keys come back to it when "Enregistrer" is
    // done and turns inert.
    PageFocus.firstControl: showTypeSwitch

    CustomBackButton {
        objectName: "backButton"
        Layout.topMargin: root.sz.setHeight(23)
        onClicked: NavigationService.pop()
    }

    Label {
        objectName: "pageTitle"
        textFormat: Text.PlainText
        Layout.fillWidth: true
        Layout.topMargin: root.sz.setHeight(Theme.spaceS)
        Layout.leftMargin: root.sz.setInset(Theme.spaceXl)
        Layout.rightMargin: root.sz.setInset(Theme.spaceXl)
        text: "Paramètres"
        color: Theme.textDark
        font.pixelSize: root.sz.setSp(24)
        font.weight: Font.DemiBold
        elide: Text.ElideRight
    }

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        implicitHeight: settings.visible ? settings.implicitHeight + root.sz.setHeight(Theme.spaceXl) : 0

        PageSpinner {
            objectName: "loadingSpinner"
            anchors.centerIn: parent
            visible: viewState.isLoading
        }

        LoadingError {
            objectName: "loadErrorPanel"
            anchors.fill: parent
            visible: !viewState.isLoading && viewState.hasLoadError
            imagePath: "qrc:/Kavro/Core/ui/assets/images/network_error.svg"
            message: viewState.loadErrorMessage
            pullToRefresh: true
            onPulled: viewState.getProfileSettings()
        }

        ColumnLayout {
            id: settings

            objectName: "settings"
            width: parent.width
            visible: !viewState.isLoading && !viewState.hasLoadError
            spacing: 0

            Label {
                textFormat: Text.PlainText
                Layout.topMargin: root.sz.setHeight(Theme.spaceXl)
                Layout.leftMargin: root.sz.setInset(Theme.spaceXl)
                text: "Session"
                color: Theme.backIcon
                font.pixelSize: root.sz.setSp(18)
                font.weight: Font.DemiBold
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: root.sz.setHeight(Theme.spaceS)
                Layout.leftMargin: root.sz.setInset(Theme.spaceXl)
                Layout.rightMargin: root.sz.setInset(Theme.spaceXl)
                implicitHeight: 1
                color: Theme.divider
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: root.sz.setInset(Theme.spaceXl)
                Layout.rightMargin: root.sz.setInset(Theme.spaceXl)
                enabled: !root.busy
                spacing: root.sz.setHeight(Theme.spaceM)

                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: root.sz.setHeight(Theme.spaceM)

                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: "Afficher type de question"
                        color: Theme.textDark
                        font.pixelSize: root.sz.setSp(16)
                        wrapMode: Text.Wrap
                    }
                    Switch {
                        id: showTypeSwitch
                        objectName: "showQuestionTypeSwitch"
                        checked: viewState.showQuestionType
                        Material.accent: Theme.primary
                        Accessible.name: "Afficher type de question"
                        onToggled: viewState.showQuestionType = checked
                        FocusRing { cornerRadius: height / 2; gap: 0 }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true

                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: "Temps d'avertissement"
                        color: Theme.textDark
                        font.pixelSize: root.sz.setSp(16)
                        wrapMode: Text.Wrap
                    }
                    Rectangle {
                        implicitWidth: stepper.implicitWidth + root.sz.setInset(Theme.spaceS)
                        implicitHeight: stepper.implicitHeight
                        radius: height / 2
                        color: Theme.surface
                        border.color: Theme.mutedText

                        RowLayout {
                            id: stepper

                            anchors.centerIn: parent
                            spacing: 0

                            StepButton {
                                objectName: "minusButton"
                                text: "Moins 10"
                                iconSource: "qrc:/Kavro/Features/MyProfile/assets/icons/remove.svg"
                                enabled: viewState.canDecrease
                                onClicked: viewState.decrease()
                            }
                            Label {
                                textFormat: Text.PlainText
                                objectName: "warningTime"
                                Layout.minimumWidth: root.sz.setInset(40)
                                horizontalAlignment: Text.AlignHCenter
                                text: viewState.warningTime
                                color: Theme.textDark
                                font.pixelSize: root.sz.setSp(16)
                                font.weight: Font.DemiBold
                            }
                            StepButton {
                                objectName: "plusButton"
                                text: "Plus 10"
                                iconSource: "qrc:/Kavro/Features/MyProfile/assets/icons/add.svg"
                                enabled: viewState.canIncrease
                                onClicked: viewState.increase()
                            }
                        }
                    }
                }

                AppButton {
                    objectName: "saveButton"
                    Layout.fillWidth: true
                    Layout.topMargin: root.sz.setHeight(Theme.spaceL)
                    text: "Enregistrer"
                    enabled: viewState.isModified
                    opacity: enabled ? 1 : 0.5
                    busy: root.busy
                    onClicked: viewState.save()
                }
            }
        }
    }
}
