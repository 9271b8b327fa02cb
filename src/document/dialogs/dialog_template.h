// A dialog template: the size of a dialog and its controls, in dialog units, each with its id,
// kind and French default text. The order of the controls is the template order: the tab
// order, and the order in which a radio group counts its buttons.
#pragma once

#include <vector>

// The id of controls that nothing looks up (group boxes, fixed labels).
constexpr int IDC_STATIC = -1;

enum class ControlKind {
    Edit,
    Static,  // a label; wraps its text
    Button,
    Check,     // auto check box
    Radio,     // auto radio button
    Combo,     // drop-down list
    GroupBox,  // frame, drawn under the other controls
    Grid,      // the place of a grid control bound by data exchange
};

// Control styles.
constexpr unsigned kStyleGroup = 0x1;     // first control of a group (labels and frames always)
constexpr unsigned kStyleDefault = 0x2;   // the default button
constexpr unsigned kStyleReadOnly = 0x4;  // an edit the user cannot change
constexpr unsigned kStyleCentred = 0x8;   // a label with centred text

struct DialogControl {
    int id = IDC_STATIC;
    ControlKind kind = ControlKind::Static;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    const char* text = "";  // UTF-8
    unsigned style = 0;

    bool StartsGroup() const {
        return (style & kStyleGroup) || kind == ControlKind::Static ||
               kind == ControlKind::GroupBox;
    }
};

struct DialogTemplate {
    int id = 0;
    int cx = 0;
    int cy = 0;
    std::vector<DialogControl> controls;
};
