import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shared

// Shows the full-slot dialog whenever `prompt` asks, and answers it with the chosen device's id,
// or with none when the dialog is cancelled, dismissed or cannot be shown.
Item {
    id: host

    property SlotPickerPrompt prompt

    Component {
        id: pickerDialog
        DeviceSlotPicker {}
    }

    Connections {
        target: host.prompt
        function onRequested() {
            const prompt = host.prompt
            const route = Popups.showFloatingDialog(host, pickerDialog, {
                explanation: prompt.explanation, devices: prompt.devices }, true)
            if (!route) {
                prompt.cancel()
                return
            }
            route.finished.connect(function (result) {
                if (typeof result === "string") prompt.choose(result)
                else prompt.cancel()
            })
        }
    }
}
