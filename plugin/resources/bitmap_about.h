// Bitmap 102: the About dialog's picture, a knight on a board square.
#pragma once

#include "runtime/public/host_window.h"

constexpr int BITMAP_ABOUT = 102;

extern const DialogBitmap ABOUT_BITMAP;
