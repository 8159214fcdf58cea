// The settings sheet's page templates: dialog 107 ("Time") and 108 ("Options").
#pragma once

#include "runtime/platform/dialog.h"

constexpr int DIALOG_TIME = 107;
constexpr int DIALOG_OPTIONS = 108;

// Time page controls.
constexpr int IDC_NORMAL_TIME = 1012;
constexpr int IDC_MOVE_COUNT = 1001;
constexpr int IDC_GAME_TIME = 1002;
constexpr int IDC_GAME_TIME_SPIN = 1005;
constexpr int IDC_INCREMENT_ON = 1007;
constexpr int IDC_INCREMENT = 1008;
constexpr int IDC_INCREMENT_SPIN = 1006;
constexpr int IDC_FIXED_TIME = 1013;
constexpr int IDC_MOVE_TIME = 1011;
constexpr int IDC_MOVE_TIME_SPIN = 1014;

// Options page controls (ids are per dialog: 1006 and 1008 mean other things here).
constexpr int IDC_HASH = 1004;
constexpr int IDC_HASH_SPIN = 1003;
constexpr int IDC_BOOK = 1006;
constexpr int IDC_WRITE_LOG = 1008;
constexpr int IDC_MODERN_SEARCH = 1009;

extern const DialogTemplate TIME_PAGE_TEMPLATE;
extern const DialogTemplate OPTIONS_PAGE_TEMPLATE;
