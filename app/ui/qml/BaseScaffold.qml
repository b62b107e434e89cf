import QtQuick
import Tarnwick.Ui

// The short page frame of simple pages: a title and a body, nothing else.
CommonScaffold {
}
