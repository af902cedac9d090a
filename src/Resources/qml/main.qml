import QtQuick 2.15

// The main view of the editor: it frames the touch screen with the on-screen surface and
// tells the application how far the window is scaled from its design size.
Rectangle {
    id: root
    objectName: "mainView"
    color: "#1b1c1e"

    readonly property real designWidth: 1920
    readonly property real designHeight: 1080
    readonly property bool haveApplication: typeof _application !== "undefined" && _application !== null

    onWidthChanged: if (haveApplication && width > 0) _application.widthScalingFactor = width / designWidth
    onHeightChanged: if (haveApplication && height > 0) _application.heightScalingFactor = height / designHeight

    Text {
        anchors.centerIn: parent
        color: "#c8c8c8"
        font.pixelSize: 24
        text: "Mivra Maestrel"
    }
}
