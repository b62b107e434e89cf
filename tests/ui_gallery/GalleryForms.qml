import QtQuick
import Tarnwick.Ui
import Tarnwick.Gallery

// The form kit: a form page in a snap sheet (compact) and as a centred form card (wide), the
// row pieces, the error banner, the batch section and the picker page.
Column {
    id: column

    spacing: 20

    component SampleForm: FormPage {
        title: "Edit proxy"
        errorText: "The name is empty"
        actions: [
            IconButtonData { glyph: "formPencil"; tooltip: "Quick edit"; onPressed: {} }
        ]
        ListSection {
            title: "General"
            FormRow {
                title: "Name"
                error: true
                value: Component { FormRowTextField { hint: "Required" } }
            }
            FormRow {
                title: "Server"
                value: Component { FormRowTextField { text: "hk-01.example.net" } }
            }
            FormRow {
                title: "Password"
                value: Component { FormRowSecretTextField { text: "hunter2" } }
            }
        }
        ListSection {
            title: "Options"
            FormRow {
                title: "UDP"
                leading: Component { EntryButton { add: false } }
                value: Component {
                    AppText {
                        horizontalAlignment: Text.AlignRight
                        verticalAlignment: Text.AlignVCenter
                        color: Theme.colors.onSurfaceVariant
                        text: "On"
                    }
                }
            }
            FormRow {
                title: "Add setting"
                leading: Component { EntryButton { add: true } }
            }
            FormRow {
                title: "Delete proxy"
                titleColor: Theme.colors.destructive
            }
        }
    }

    GallerySection {
        title: "Form page: snap sheet and form card"
        Flow {
            width: parent.width
            spacing: 16
            Item {
                width: Math.min(360, column.width)
                height: 600
                clip: true
                SheetSurface {
                    width: parent.width
                    height: parent.height + 28
                    radius: 28
                    SampleForm {
                        width: parent.width
                        height: 600
                        SheetProvider.type: SheetType.BottomSheet
                    }
                }
            }
            SheetSurface {
                width: Math.min(440, column.width)
                height: 600
                radius: 28
                SampleForm {
                    anchors.fill: parent
                    saving: true
                    SheetProvider.type: SheetType.FormSheet
                }
            }
        }
    }

    GallerySection {
        title: "Rows, banner and batch input"
        Column {
            width: Math.min(440, column.width)
            spacing: 8
            ErrorBanner {
                message: "Line 1: Value cannot be empty\nLine 3: Key must be at most 512 characters"
            }
            ListSection {
                FormRow {
                    title: "A long title that does not fit into half of the row and is cut"
                    value: Component {
                        FormRowTextField { hint: "Optional" }
                    }
                }
                FormRow {
                    title: "Dialer proxy"
                    value: Component {
                        Row {
                            layoutDirection: Qt.RightToLeft
                            spacing: 4
                            InfoMessageButton {
                                anchors.verticalCenter: parent.verticalCenter
                                message: "The dialer proxy HK does not exist"
                            }
                            AppText {
                                anchors.verticalCenter: parent.verticalCenter
                                color: Theme.colors.onSurfaceVariant
                                text: "HK"
                            }
                        }
                    }
                }
                FormRow {
                    title: "Add setting"
                    leading: Component { EntryButton { add: true } }
                }
                // A fixed-size value keeps its own size at the row's end.
                FormRow {
                    title: "Auto update"
                    value: Component { CommonSwitch { value: true } }
                }
            }
            BatchSection {
                hint: "One entry per line: key, a space, then value"
                text: "api.example 10.0.0.1\ncdn.example 10.0.0.2"
                parsed: ({ entries: 2, skipped: 1 })
            }
        }
    }

    GallerySection {
        title: "Picker"
        Flow {
            width: parent.width
            spacing: 16
            SheetSurface {
                width: Math.min(360, column.width)
                height: 420
                radius: 28
                SelectionSheet {
                    anchors.fill: parent
                    title: "Dialer proxy"
                    entries: ListModel {
                        ListElement { section: ""; value: ""; label: "None"; subtitle: "" }
                        ListElement {
                            section: "Local proxies"; value: "HK 01"; label: "HK 01"
                            subtitle: "vmess"
                        }
                        ListElement {
                            section: "Local proxies"; value: "JP 02"; label: "JP 02"
                            subtitle: "vmess"
                        }
                        ListElement {
                            section: "Local proxies"; value: "US 03"; label: "US 03"
                            subtitle: "vmess"
                        }
                        ListElement {
                            section: "Proxy group"; value: "Auto"; label: "Auto"; subtitle: ""
                        }
                        ListElement {
                            section: "Proxy group"; value: "Fallback"; label: "Fallback"
                            subtitle: ""
                        }
                    }
                    valueOf: () => "JP 02"
                }
            }
        }
    }
}
