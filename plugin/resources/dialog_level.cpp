/*
 * Lays out the Level dialog as constant data, with a drop-down list that has no rows of its own
 * here.
 */
#include "plugin/resources/level_dialog.h"

namespace {

// Both texts share id -1, so only the list has an id to address it by.
const ControlTemplate LEVEL_CONTROLS[] = {
    {-1, CONTROL_TEXT, u"Playing strength :", 7, 15, 70, 8, 0},
    {IDC_LEVEL, CONTROL_DROP_DOWN_LIST, nullptr, 7, 27, 90, 120, STYLE_TABSTOP},
    {-1, CONTROL_TEXT, u"Elo on the CCRL Blitz scale, measured at 10 s + 0.1 s per move.", 7, 48,
     126, 26, STYLE_MULTILINE},
};

}  // namespace

const DialogTemplate LEVEL_TEMPLATE = {
    DIALOG_LEVEL, u"Level",       140,
    135,          LEVEL_CONTROLS, sizeof LEVEL_CONTROLS / sizeof LEVEL_CONTROLS[0],
    nullptr,
};
