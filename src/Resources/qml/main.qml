import QtQuick 2.15
import JXQml 1.0

// The main view of the editor: it frames the touch screen, tells the application how far the
// window is scaled from its design size, and shows the touch screen in one of two ways: a
// live picture of it ("small"), or the real touch-screen widget in its full-size place
// ("large"), where the widget follows the placeholder and is raised over this view.
Rectangle {
    id: root
    objectName: "mainView"
    color: "#1b1c1e"

    readonly property real designWidth: 1920
    readonly property real designHeight: 1080
    readonly property bool haveApplication: typeof _application !== "undefined" && _application !== null
    readonly property bool windowed: haveApplication && _application.windowedTouchScreen
    readonly property real touchScreenScale: typeof _screenScalingFactor !== "undefined" ? _screenScalingFactor : 1.0
    readonly property color lineColor: Qt.rgba(40 / 255, 170 / 255, 225 / 255, 1)

    onWidthChanged: if (haveApplication && width > 0) _application.widthScalingFactor = width / designWidth
    onHeightChanged: if (haveApplication && height > 0) _application.heightScalingFactor = height / designHeight
    // The separate window has the real touch screen: the view keeps only the picture.
    onWindowedChanged: if (windowed) copy.state = "small"

    Text {
        objectName: "title"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 20
        color: "#c8c8c8"
        font.family: "Arial"
        font.pixelSize: 24
        text: "Mivra Maestrel"
    }

    // Where the picture sits while small: the largest 1024:768 box that fits, centred.
    Rectangle {
        id: copyArea
        objectName: "touchScreenCopyArea"
        anchors.centerIn: parent
        width: parent.width / 2
        height: parent.height / 2
        color: "transparent"
        border.color: root.lineColor
        border.width: 1

        // Whole pixels: the picture is drawn at whole-pixel size, and a fraction left over
        // would show as a dark line along the picture's edge.
        readonly property real pictureWidth: Math.floor(Math.max(0, Math.min(width - 20, (height - 40) * 1024 / 768)))
        readonly property real pictureHeight: Math.floor(pictureWidth * 768 / 1024)
    }

    // While large, everything beside the touch screen is dimmed; a click there makes it small again.
    Rectangle {
        objectName: "largeBackdrop"
        anchors.fill: parent
        visible: copy.state === "large"
        color: Qt.rgba(19 / 255, 22 / 255, 28 / 255, 0.9)
        MouseArea {
            anchors.fill: parent
            onClicked: copy.state = "small"
        }
    }

    // The real touch-screen widget's place: 1024 x 768 at the touch screen's scale, 22 above
    // the bottom but never above the top. Shown (and so the widget raised) only while large.
    UserInterfaceDialogWrapper {
        id: wrapper
        objectName: "touchScreenPlace"
        width: Math.floor(1024 * root.touchScreenScale)
        height: Math.floor(768 * root.touchScreenScale)
        x: Math.floor(Math.max(0, (root.width - width) / 2))
        y: Math.floor(Math.max(0, root.height - 22 - height))
        visible: copy.state === "large" && !root.windowed
        // Moves reach the widget on their own; a new size has to be passed on.
        onWidthChanged: windowGeometryChanged()
        onHeightChanged: windowGeometryChanged()
    }

    Rectangle {
        objectName: "touchScreenFrame"
        visible: wrapper.visible
        x: wrapper.x - 2
        y: wrapper.y - 2
        width: wrapper.width + 4
        height: wrapper.height + 4
        color: "black"
        border.color: root.lineColor
        border.width: 1
    }

    // The state ("small" or "large") is the copy's own: it comes from the last run.
    TouchScreenImageCopy {
        id: copy
        objectName: "touchScreenCopy"
        states: [
            State {
                name: "small"
                PropertyChanges {
                    target: copy
                    x: Math.floor(copyArea.x + (copyArea.width - copyArea.pictureWidth) / 2)
                    y: Math.floor(copyArea.y + (copyArea.height - copyArea.pictureHeight) / 2)
                    width: copyArea.pictureWidth
                    height: copyArea.pictureHeight
                }
            },
            State {
                name: "large"
                PropertyChanges {
                    target: copy
                    x: wrapper.x
                    y: wrapper.y
                    width: wrapper.width
                    height: wrapper.height
                }
            }
        ]

        MouseArea {
            anchors.fill: parent
            enabled: copy.state === "small"
            onClicked: {
                if (root.windowed)
                    wrapper.showWindowedTouchScreen()
                else
                    copy.state = "large"
            }
        }
    }
}
