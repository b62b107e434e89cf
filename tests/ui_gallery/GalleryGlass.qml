import QtQuick
import Tarnwick.Ui
import Tarnwick.Gallery

// Glass: panes of every preset over a colourful backdrop, refracted by the host on the GPU and
// frosted on the software renderer; below, the same panes without a host (always frosted), and a
// veil with a dialog card on it beside a half-faded pane.
Column {
    id: column

    property bool focusDemo: false

    spacing: 20

    component Backdrop: Item {
        clip: true
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "#12876C" }
                GradientStop { position: 0.5; color: "#D9B25F" }
                GradientStop { position: 1; color: "#6750A4" }
            }
        }
        Repeater {
            model: 14
            Rectangle {
                required property int index
                x: (index * 73) % Math.max(1, parent.width - 40)
                y: (index * 47) % Math.max(1, parent.height - 40)
                width: 26 + (index % 4) * 14
                height: width
                radius: index % 2 ? width / 2 : 4
                color: ["#FF5E5E", "#5EE0B9", "#FFFFFF", "#202020", "#3D7BFF"][index % 5]
            }
        }
        Text {
            x: 12
            y: parent.height - 34
            text: "Tarnwick glass · refraction · frost"
            font.pixelSize: 22
            font.bold: true
            color: "white"
        }
    }

    component Panes: Item {
        id: panes
        height: 230
        LiquidGlass {
            objectName: "regularPane"
            x: 16; y: 16; width: 150; height: 44
            AppText { anchors.centerIn: parent; role: AppTextStyle.Headline; text: "Regular" }
        }
        LiquidGlassPane {
            objectName: "pillPane"
            preset: LiquidGlassPane.Pill
            mirrored: LayoutMirroring.enabled
            x: 190; y: 16; width: Math.max(120, panes.width - 206); height: 64
            AppText { anchors.centerIn: parent; role: AppTextStyle.Headline; text: "Pill" }
        }
        LiquidGlassPane {
            objectName: "menuPane"
            preset: LiquidGlassPane.Menu
            radius: 16
            hasRim: true
            rim: Theme.dark ? Qt.vector4d(0.27, 0.1, 0.02, 0.22) : Qt.vector4d(0.25, 0.15, 0.09, 0.16)
            mirrored: LayoutMirroring.enabled
            x: 16; y: 96; width: 170; height: 120
            Column {
                anchors.fill: parent
                anchors.margins: 12
                spacing: 8
                AppText { role: AppTextStyle.Body; text: "Menu" }
                AppText { role: AppTextStyle.Body; text: "Second row" }
                AppText { role: AppTextStyle.Body; text: "Third row" }
            }
        }
        LiquidGlassPane {
            objectName: "lensPane"
            preset: LiquidGlassPane.Lens
            x: 206; y: 100; width: 96; height: 64
        }
        LiquidGlassPane {
            objectName: "tintedPane"
            preset: LiquidGlassPane.Tinted
            tintColor: Theme.colors.primary
            mirrored: LayoutMirroring.enabled
            x: 206; y: 176; width: 130; height: 40
            AppText {
                anchors.centerIn: parent
                role: AppTextStyle.Headline
                text: "Tinted"
                color: Theme.colors.onPrimary
            }
        }
        LiquidGlassPane {
            objectName: "alertPane"
            preset: LiquidGlassPane.Alert
            radius: 24
            hasRim: true
            rim: Theme.dark ? Qt.vector4d(0.75, 0.1, 0.03, 0.22) : Qt.vector4d(0.35, 0.22, 0.12, 0.16)
            visible: panes.width > 480
            x: 356; y: 96; width: Math.max(80, panes.width - 372); height: 120
            AppText { anchors.centerIn: parent; role: AppTextStyle.Headline; text: "Alert" }
        }
    }

    GallerySection {
        title: "Glass over a backdrop (host)"
        Item {
            id: scene
            width: parent.width
            height: 230
            LiquidGlassScope.enabled: true
            LiquidGlassHost {
                objectName: "galleryHost"
                anchors.fill: parent
                backdrop: art
                Backdrop { id: art; anchors.fill: parent }
                Panes { anchors.fill: parent }
            }
        }
    }

    GallerySection {
        title: "Glass inside the page: panes within the backdrop, one glass over another"
        Item {
            width: parent.width
            height: 230
            LiquidGlassScope.enabled: true
            LiquidGlassHost {
                objectName: "pageHost"
                anchors.fill: parent
                backdrop: page
                Item {
                    id: page
                    anchors.fill: parent
                    Backdrop { anchors.fill: parent }
                    LiquidGlassPane {
                        objectName: "pageCard"
                        preset: LiquidGlassPane.Menu
                        radius: 20
                        hasRim: true
                        rim: Theme.dark ? Qt.vector4d(0.27, 0.1, 0.02, 0.22)
                                        : Qt.vector4d(0.25, 0.15, 0.09, 0.16)
                        mirrored: LayoutMirroring.enabled
                        x: 16; y: 20; width: Math.min(280, page.width - 32); height: 150
                        AppText {
                            x: 16; y: 14
                            role: AppTextStyle.Headline
                            text: "A card in the page"
                        }
                        // Glass on a pane of its own sees the card's tint below it.
                        LiquidGlass {
                            objectName: "onCard"
                            x: 16; y: 92; width: 110; height: 40
                            AppText { anchors.centerIn: parent; role: AppTextStyle.Body; text: "On the card" }
                        }
                    }
                    // Painted after the card: it refracts the card's glass.
                    LiquidGlass {
                        objectName: "overCard"
                        x: Math.min(220, page.width - 150); y: 130; width: 140; height: 48
                        AppText { anchors.centerIn: parent; role: AppTextStyle.Headline; text: "Over it" }
                    }
                }
            }
        }
    }

    GallerySection {
        title: "Frosted fallback (no host)"
        Item {
            width: parent.width
            height: 230
            Backdrop { anchors.fill: parent }
            Panes { anchors.fill: parent }
        }
    }

    GallerySection {
        title: "Veil folded into the glass above it; a pane faded to one half"
        Item {
            width: parent.width
            height: 200
            LiquidGlassScope.enabled: true
            LiquidGlassHost {
                anchors.fill: parent
                backdrop: veiled
                Backdrop { id: veiled; anchors.fill: parent }
                LiquidGlassVeil {
                    objectName: "galleryVeil"
                    x: 0; y: 0; width: parent.width * 0.6; height: parent.height
                    color: Theme.colors.alertScrim
                    LiquidGlassShadow {
                        rect: Qt.rect(24, 30, 220, 130)
                        radius: 34
                    }
                    LiquidGlassPane {
                        objectName: "veiledAlert"
                        x: 24; y: 30; width: 220; height: 130
                        preset: LiquidGlassPane.Alert
                        radius: 34
                        hasRim: true
                        rim: Theme.dark ? Qt.vector4d(0.75, 0.1, 0.03, 0.22)
                                        : Qt.vector4d(0.35, 0.22, 0.12, 0.16)
                        AppText {
                            anchors.centerIn: parent
                            role: AppTextStyle.Headline
                            text: "On the veil"
                        }
                    }
                    LiquidGlassRimLine {
                        rect: Qt.rect(24, 30, 220, 130)
                        radius: 34
                        rim: Theme.dark ? Qt.vector4d(0.75, 0.1, 0.03, 0.22)
                                        : Qt.vector4d(0.35, 0.22, 0.12, 0.16)
                    }
                }
                LiquidGlassFade {
                    x: parent.width * 0.6 + 20; y: 40
                    width: Math.max(60, parent.width * 0.4 - 40); height: 64
                    value: 0.5
                    LiquidGlass {
                        anchors.fill: parent
                        AppText { anchors.centerIn: parent; role: AppTextStyle.Headline; text: "Half" }
                    }
                }
            }
        }
    }

    GallerySection {
        title: "Aurora ring: unlit, lit with its glow, busy"
        Row {
            spacing: 48
            padding: 40
            AuroraRing {
                objectName: "ringUnlit"
                width: 96; height: 96
                trackColor: Qt.rgba(Theme.colors.outlineVariant.r, Theme.colors.outlineVariant.g,
                                    Theme.colors.outlineVariant.b, 0.6)
            }
            AuroraRing {
                objectName: "ringLit"
                width: 96; height: 96
                lit: true
                Rectangle {
                    width: 74; height: 74; radius: 37
                    color: Theme.colors.surfaceColor(1)
                }
            }
            AuroraRing {
                objectName: "ringBusy"
                width: 96; height: 96
                busy: true
                trackColor: Qt.rgba(Theme.colors.outlineVariant.r, Theme.colors.outlineVariant.g,
                                    Theme.colors.outlineVariant.b, 0.6)
            }
        }
    }
}
