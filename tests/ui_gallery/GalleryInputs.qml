import QtQuick
import Tarnwick.Ui
import Tarnwick.Gallery

// The search field (empty, with text, with a trailing control) and the input dialog's card.
Column {
    id: column

    spacing: 20

    GallerySection {
        title: "Search field"
        SurfacePanel {
            width: Math.min(parent.width, 360)
            Column {
                width: 328
                spacing: 8
                SearchField { width: 328 }
                SearchField { width: 328; text: "hong kong" }
                SearchField {
                    width: 328
                    fieldHeight: 48
                    hintText: "Find"
                    trailing: Component {
                        AppText {
                            role: AppTextStyle.Footnote
                            text: "3 / 12"
                            color: Theme.colors.onSurfaceVariant
                        }
                    }
                }
            }
        }
    }
    GallerySection {
        title: "Text loupe"
        Rectangle {
            id: loupeStage
            width: Math.min(parent.width, 360)
            height: 120
            color: Theme.colors.surfaceContainer
            radius: 12
            AppText {
                id: loupeWords
                x: 16
                y: 60
                role: AppTextStyle.Body
                text: "Drag the caret to magnify"
            }
            TextLoupe {
                source: loupeWords
                shown: true
                caret: Qt.rect(loupeWords.x + 90, loupeWords.y, 2, loupeWords.height)
                gesture: Qt.point(loupeWords.x + 90, loupeWords.y + 40)
            }
        }
    }
    GallerySection {
        title: "Input dialog"
        Row {
            spacing: 16
            InputDialog {
                width: 348
                title: "Mixed port"
                value: "7890"
                resetValue: "7890"
                suffixText: "port"
            }
            InputDialog {
                width: 348
                title: "Test URL"
                hintText: "https://"
                interacted: true
                validator: t => t.length === 0 ? "Enter a URL" : ""
            }
        }
    }
}
