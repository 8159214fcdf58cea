// The About dialog (106) with its bitmap (102).
#pragma once

struct HostWindow;

// Runs the dialog modally over parent; any command or a close request ends it.
// Returns the dialog's result (the id of the command that ended it, 0 for a
// close request); 0 at once for a null parent.
int about_dialog_run(HostWindow* parent);
