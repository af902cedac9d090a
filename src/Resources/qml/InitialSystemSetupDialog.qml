import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import JXQml 1.0

// Asked once before the first start: which rack and which surface the offline system models.
Rectangle {
    id: root
    objectName: "initialSystemSetup"
    readonly property real scale: typeof _screenScalingFactor !== "undefined" ? _screenScalingFactor : 1.0
    // The logo is drawn by the graphics factory's image provider; until the engine has one the
    // logo's place stays empty rather than asking for an image nobody can draw.
    readonly property bool haveGraphicsFactoryImages: typeof _haveGraphicsFactoryImages !== "undefined"
                                                      && _haveGraphicsFactoryImages

    color: "lightgray"
    border.color: "black"
    implicitWidth: layout.implicitWidth + 32 * scale
    implicitHeight: layout.implicitHeight + 32 * scale
    width: implicitWidth
    height: implicitHeight

    // Return and Enter answer like "OK"; Escape is left to the dialog, which rejects.
    focus: true
    Keys.onReturnPressed: acceptChoice()
    Keys.onEnterPressed: acceptChoice()

    function acceptChoice() {
        var corebox = manager.coreBoxTypes.get(coreboxCombo.currentIndex)
        var surface = manager.surfaceTypes.get(surfaceCombo.currentIndex)
        // A combo without a current entry gives no type: the unknown unit.
        manager.setBasicOfflineSetup(corebox ? corebox.type : 0, surface ? surface.type : 0, showAgain.checked)
    }

    OfflineSystemManager {
        id: manager
        onSetupSelected: _parent.accept()
    }

    ColumnLayout {
        id: layout
        anchors.fill: parent
        anchors.margins: 16 * root.scale
        spacing: 16 * root.scale

        Image {
            objectName: "logo"
            Layout.fillWidth: true
            Layout.preferredHeight: 80 * root.scale
            fillMode: Image.PreserveAspectFit
            source: root.haveGraphicsFactoryImages ? "image://graphicsfactory/ICON_MIVRA_LOGO" : ""
        }

        Text {
            objectName: "prompt"
            text: qsTr("Select the components of your system")
            font.family: "Arial"
            font.pixelSize: 14 * root.scale
        }

        RowLayout {
            spacing: 16 * root.scale

            GroupBox {
                objectName: "coreboxGroup"
                title: qsTr("Corebox")
                ComboBox {
                    id: coreboxCombo
                    objectName: "coreboxCombo"
                    model: manager.coreBoxTypes
                    textRole: "name"
                    currentIndex: manager.currentCoreBoxType
                }
            }

            GroupBox {
                objectName: "surfaceGroup"
                title: qsTr("Surface")
                ComboBox {
                    id: surfaceCombo
                    objectName: "surfaceCombo"
                    model: manager.surfaceTypes
                    textRole: "name"
                    currentIndex: manager.currentSurfaceType
                }
            }
        }

        RowLayout {
            spacing: 16 * root.scale

            CheckBox {
                id: showAgain
                objectName: "showAgain"
                text: qsTr("Always show this dialog on startup")
                checked: manager.showInitialSetup
            }

            Button {
                objectName: "okButton"
                text: qsTr("OK")
                Layout.preferredWidth: 100 * root.scale
                Layout.preferredHeight: 30 * root.scale
                onClicked: root.acceptChoice()
            }
        }
    }
}
