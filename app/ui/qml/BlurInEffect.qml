import QtQuick
import Tarnwick.Ui

// The blur of a piece blurred in by `amount`: a Gaussian of sigma (1 − amount) × 6 over the
// piece's layer. Use it as `layer.effect` with `layer.enabled: BlurIn.wanted(amount, item)`;
// the piece's own opacity carries the fade.
ShaderEffect {
    property real amount: 1
    readonly property vector2d texel: Qt.vector2d(1 / Math.max(1, width), 1 / Math.max(1, height))
    readonly property real sigma: Math.max(0, 1 - amount) * 6
    fragmentShader: "qrc:/qt/qml/Tarnwick/Ui/shaders/blur_in.frag.qsb"
}
