import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shared
import Tarnwick.Views.Signin

// Shows the full-slot dialog whenever `prompt` asks; the host answers the prompt.
Item {
    id: host

    property SlotPickerPrompt prompt

    SlotPickerHost {
        prompt: host.prompt
    }
}
