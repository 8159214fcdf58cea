// Dialog 109, "Level": full strength or an Elo.
#pragma once

#include "runtime/platform/dialog.h"

constexpr int DIALOG_LEVEL = 109;
constexpr int IDC_LEVEL = 1030;

extern const DialogTemplate LEVEL_TEMPLATE;
