import QtQuick 2.15

// The left side panel of the touch screen's own window.
Rectangle {
    objectName: "windowedTouchScreenLeftPanel"
    color: "#232427"
}
