#include "plugin/resources/about_dialog.h"

#include "plugin/resources/bitmap_about.h"
#include "runtime/version.h"

namespace {

const ControlTemplate ABOUT_CONTROLS[] = {
    {IDC_ABOUT_PICTURE, CONTROL_BITMAP, nullptr, 50, 2, 40, 40, STYLE_CENTER},
    {IDC_ABOUT_VERSION, CONTROL_TEXT,
     u"Zemrak " ZEMRAK_VERSION " Pocket PC Edition\nBuild " ZEMRAK_BUILD_VERSION, 4, 46, 132, 18,
     STYLE_CENTER | STYLE_MULTILINE},
    {IDC_ABOUT_CREDITS, CONTROL_TEXT,
     u"A chess engine that speaks UCI, with its own search, evaluation and opening "
     u"book reader.\nWritten by the Zemrak developers.\nThanks to everyone who "
     u"played it and reported what went wrong.",
     6, 68, 128, 50, STYLE_MULTILINE},
};

}  // namespace

// The control count is computed from the array, so an added row needs no second edit here.
const DialogTemplate ABOUT_TEMPLATE = {
    DIALOG_ABOUT,  u"About Zemrak", 140,
    121,           ABOUT_CONTROLS,  sizeof ABOUT_CONTROLS / sizeof ABOUT_CONTROLS[0],
    &ABOUT_BITMAP,
};
