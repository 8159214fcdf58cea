#include "plugin/resources/dialog_templates.h"

namespace {

const ControlTemplate OPTIONS_CONTROLS[] = {
    {-1, CONTROL_TEXT, u"Hash table size (MB) :", 7, 15, 70, 8, 0},
    {IDC_HASH, CONTROL_EDIT, nullptr, 80, 13, 22, 14, STYLE_TABSTOP},
    {IDC_HASH_SPIN, CONTROL_UP_DOWN, nullptr, 103, 14, 10, 14, 0},
    {-1, CONTROL_TEXT, u"Book :", 7, 34, 21, 8, 0},
    {IDC_BOOK, CONTROL_EDIT, nullptr, 7, 45, 126, 14, STYLE_TABSTOP},
    {IDC_WRITE_LOG, CONTROL_CHECK_BOX, u"Write log", 7, 66, 45, 10, STYLE_TABSTOP},
    {IDC_MODERN_SEARCH, CONTROL_CHECK_BOX, u"Modern search", 7, 80, 60, 10, STYLE_TABSTOP},
};

}  // namespace

const DialogTemplate OPTIONS_PAGE_TEMPLATE = {
    DIALOG_OPTIONS,
    u"Options",
    140,
    135,
    OPTIONS_CONTROLS,
    sizeof OPTIONS_CONTROLS / sizeof OPTIONS_CONTROLS[0],
    nullptr,
};
