import QtQuick 2.15

// The right side panel of the touch screen's own window.
Rectangle {
    objectName: "windowedTouchScreenRightPanel"
    color: "#232427"
}
