/*
 * Lays out the Time page as constant data: a radio button for a normal clock with its fields, then
 * one for a fixed time per move. The template does not say which fields are enabled;
 * settings_pages.cpp decides that from the radio buttons and the increment box.
 */
#include "plugin/resources/dialog_templates.h"

namespace {

constexpr std::uint32_t TAB = STYLE_TABSTOP;

// Each number field is an edit followed by its own spin control, and both ids must be enabled or
// disabled together. The labels share id -1.
const ControlTemplate TIME_CONTROLS[] = {
    {IDC_NORMAL_TIME, CONTROL_RADIO_BUTTON, u"Normal time control", 7, 0, 77, 10,
     STYLE_GROUP | TAB},
    {IDC_MOVE_COUNT, CONTROL_DROP_DOWN_LIST, nullptr, 16, 15, 49, 53, TAB},
    {-1, CONTROL_TEXT, u"in", 69, 16, 10, 8, STYLE_CENTER},
    {IDC_GAME_TIME, CONTROL_EDIT, nullptr, 81, 14, 23, 14, STYLE_NUMBER | TAB},
    {IDC_GAME_TIME_SPIN, CONTROL_UP_DOWN, nullptr, 106, 14, 11, 14, 0},
    {-1, CONTROL_TEXT, u"min", 104, 16, 12, 8, 0},
    {IDC_INCREMENT_ON, CONTROL_CHECK_BOX, u"Increment", 16, 35, 49, 10, TAB},
    {IDC_INCREMENT, CONTROL_EDIT, nullptr, 81, 33, 23, 14, STYLE_NUMBER | TAB},
    {IDC_INCREMENT_SPIN, CONTROL_UP_DOWN, nullptr, 106, 33, 11, 14, 0},
    {-1, CONTROL_TEXT, u"sec", 104, 34, 12, 8, 0},
    {IDC_FIXED_TIME, CONTROL_RADIO_BUTTON, u"Fixed search time", 7, 58, 72, 10, TAB},
    {-1, CONTROL_TEXT, u"Time (s) / move :", 20, 72, 55, 8, 0},
    {IDC_MOVE_TIME, CONTROL_EDIT, nullptr, 78, 70, 23, 14, STYLE_NUMBER | TAB},
    {IDC_MOVE_TIME_SPIN, CONTROL_UP_DOWN, nullptr, 102, 70, 11, 14, 0},
    {-1, CONTROL_INPUT_PANEL, nullptr, 0, 0, 0, 0, STYLE_HIDDEN},
};

}  // namespace

const DialogTemplate TIME_PAGE_TEMPLATE = {
    DIALOG_TIME, u"Time", 140, 135, TIME_CONTROLS, sizeof TIME_CONTROLS / sizeof TIME_CONTROLS[0],
    nullptr,
};
