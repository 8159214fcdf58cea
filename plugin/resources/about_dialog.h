// Dialog 106, "About Zemrak".
#pragma once

#include "runtime/platform/dialog.h"

constexpr int DIALOG_ABOUT = 106;
// Control ids are per dialog, so these three need only differ from each other.
constexpr int IDC_ABOUT_PICTURE = 1020;
constexpr int IDC_ABOUT_VERSION = 1021;
constexpr int IDC_ABOUT_CREDITS = 1022;

extern const DialogTemplate ABOUT_TEMPLATE;
