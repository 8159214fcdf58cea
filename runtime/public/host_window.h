// The host's window as the engine sees it: a presenter for the engine's
// dialogs (the About box and the two-page "Engine options" sheet).
//
// A host passes a HostWindow* wherever engine_plugin.h asks for a
// WindowHandle (show_options, menu_command). The engine never draws anything
// itself: it builds a live dialog from its templates and hands it to the
// presenter, which shows it in the host's own way (a terminal form, a toolkit
// window, a script in a test) and acts on it on the user's behalf. A null
// WindowHandle means no dialog can be shown; the operation then returns 0.
//
// Everything here runs on the host's own thread, inside the show_options or
// menu_command call that opened the dialog. Texts are UTF-16, NUL-terminated;
// a text pointer returned by a dialog stays valid until the next call on that
// dialog. Coordinates are dialog units (the template's layout, about a quarter
// of a character wide and an eighth of a character high).
//
// Like the other interfaces of engine_plugin.h, these are plain virtual tables
// with the slots in order; none has a virtual destructor, since that would
// shift the slots.
#pragma once

#include <cstdint>

// What a control is. The presenter chooses how to draw and edit each kind.
enum DialogControlKind : std::int32_t {
  CONTROL_PUSH_BUTTON = 0,
  CONTROL_RADIO_BUTTON = 1,  // automatic: checking one unchecks its group
  CONTROL_CHECK_BOX = 2,     // automatic: a click toggles it
  CONTROL_TEXT = 3,          // static text
  CONTROL_EDIT = 4,
  CONTROL_DROP_DOWN_LIST = 5,
  CONTROL_UP_DOWN = 6,      // spin control for its buddy edit (see buddy())
  CONTROL_BITMAP = 7,       // picture; see Dialog::bitmap()
  CONTROL_INPUT_PANEL = 8,  // invisible hint: the input panel follows the edits' focus
};

// Style bits of a control (several may be set).
enum DialogControlStyle : std::uint32_t {
  STYLE_CENTER = 1u << 0,     // text centred in its box
  STYLE_RIGHT = 1u << 1,      // text right-aligned
  STYLE_NUMBER = 1u << 2,     // edit accepts digits only
  STYLE_HIDDEN = 1u << 3,     // not shown
  STYLE_GROUP = 1u << 4,      // first control of a radio group
  STYLE_TABSTOP = 1u << 5,    // reachable with Tab
  STYLE_DEFAULT = 1u << 6,    // the default push button
  STYLE_MULTILINE = 1u << 7,  // text may hold "\n" line breaks
};

// The fixed part of one control, from the dialog's template.
struct DialogControlInfo {
  std::int32_t id;      // control id; -1 for unnamed static texts
  std::int32_t kind;    // DialogControlKind
  std::uint32_t style;  // DialogControlStyle bits
  std::int32_t x, y, width, height;
};

// The picture of a bitmap control: width x height pixels, row by row from the
// top, each pixel 0x00RRGGBB.
struct DialogBitmap {
  std::int32_t width;
  std::int32_t height;
  const std::uint32_t* pixels;
};

// A live dialog (a plain dialog or one page of a property sheet). Controls are
// addressed by index, 0 .. control_count() - 1, in template order, which is
// also the Tab order; find() turns an id into an index.
//
// The "user" calls (click, set_text, select_row, spin, set_focus) behave as
// the platform's controls do: automatic check boxes toggle, automatic radio
// buttons check themselves and clear their group, spin steps the buddy edit
// within the up-down's range (a number typed out of range is pulled back into
// it when the edit loses the focus; an edit that holds no number reads as 0),
// a number edit keeps only the digits it is given, and each then delivers the command or focus
// message to the engine's dialog procedure, which may change other controls
// (enable or disable them, end the dialog). Calls on disabled or hidden
// controls are ignored.
class Dialog {
 public:
  virtual std::int32_t template_id() = 0;                                      // 0
  virtual const char16_t* caption() = 0;                                       // 1
  virtual void size(std::int32_t* width, std::int32_t* height) = 0;            // 2
  virtual std::int32_t control_count() = 0;                                    // 3
  virtual void control_info(std::int32_t index, DialogControlInfo* info) = 0;  // 4
  virtual std::int32_t find(std::int32_t id) = 0;                              // 5, -1 if none

  // Per-control state.
  virtual const char16_t* text(std::int32_t index) = 0;                        // 6
  virtual std::int32_t is_checked(std::int32_t index) = 0;                     // 7
  virtual std::int32_t is_enabled(std::int32_t index) = 0;                     // 8
  virtual std::int32_t row_count(std::int32_t index) = 0;                      // 9, lists
  virtual const char16_t* row_text(std::int32_t index, std::int32_t row) = 0;  // 10
  virtual std::int32_t selected_row(std::int32_t index) = 0;                   // 11, -1: none
  virtual void range(std::int32_t index, std::int32_t* low,
                     std::int32_t* high) = 0;                          // 12, up-downs
  virtual std::int32_t buddy(std::int32_t index) = 0;                  // 13, edit of an up-down, -1
  virtual std::int32_t focus() = 0;                                    // 14, index or -1
  virtual void bitmap(std::int32_t index, DialogBitmap* picture) = 0;  // 15, zeroes if none

  // What the user does.
  virtual void click(std::int32_t index) = 0;                           // 16
  virtual void set_text(std::int32_t index, const char16_t* text) = 0;  // 17, edits
  virtual void select_row(std::int32_t index, std::int32_t row) = 0;    // 18, lists
  virtual void spin(std::int32_t index, std::int32_t steps) = 0;        // 19, up-downs (+ up)
  virtual void set_focus(std::int32_t index) = 0;                       // 20

  // The shell's Done button: the command 1 (OK) to the dialog procedure.
  virtual void done() = 0;  // 21
  // A plain dialog ends when the engine's procedure ends it (for the About box:
  // any command, Done included) or when the presenter asks to close it (the
  // close box, Esc: result 0).
  virtual void request_close() = 0;      // 22
  virtual std::int32_t has_ended() = 0;  // 23

 protected:
  ~Dialog() = default;
};

// A property sheet: a caption and pages. A page is created (its controls
// filled) the first time it is shown; a page never shown is never created and
// its values are neither read nor applied. The sheet starts on page 0.
class PropertySheet {
 public:
  virtual const char16_t* caption() = 0;                      // 0
  virtual std::int32_t page_count() = 0;                      // 1
  virtual const char16_t* page_title(std::int32_t page) = 0;  // 2
  virtual std::int32_t current_page() = 0;                    // 3
  virtual void select_page(std::int32_t page) = 0;            // 4, creates it
  virtual Dialog* page(std::int32_t page) = 0;                // 5, null if not created
  // OK ends with result 1, Cancel (or the close box) with 0. The presenter
  // returns from run_sheet once has_ended() is true.
  virtual void end(std::int32_t result) = 0;  // 6
  virtual std::int32_t has_ended() = 0;       // 7

 protected:
  ~PropertySheet() = default;
};

// Shell requests (SHELL_* bits of HostWindow::shell_init_dialog).
enum ShellDialogFlags : std::uint32_t {
  SHELL_DONE_BUTTON = 1u << 0,     // give the dialog a Done (OK) button in its title
  SHELL_FULL_SCREEN = 1u << 1,     // size the dialog to the screen
  SHELL_EMPTY_MENU_BAR = 1u << 2,  // give it an empty menu bar
};

// Implemented by the host. run_dialog and run_sheet are the modal loops: they
// show the dialog, act on it for the user and return once it has ended (a
// presenter that returns earlier cancels it). The engine takes the result from
// the dialog itself. The remaining slots are requests from a handheld shell; a
// presenter may honour or ignore them: shell_init_* when a dialog or sheet
// opens (SHELL_* flags), show_input_panel when a text field that wants the
// on-screen keyboard gains (1) or loses (0) the focus, or when a dialog wants
// it lowered (0), and wait_cursor around a wait (1 at its start, 0 at its end).
struct HostWindow {
  virtual void run_dialog(Dialog* dialog) = 0;                                   // 0
  virtual void run_sheet(PropertySheet* sheet) = 0;                              // 1
  virtual void shell_init_dialog(Dialog* dialog, std::uint32_t flags) = 0;       // 2
  virtual void shell_init_sheet(PropertySheet* sheet, std::uint32_t flags) = 0;  // 3
  virtual void show_input_panel(std::int32_t show) = 0;                          // 4
  virtual void wait_cursor(std::int32_t on) = 0;                                 // 5

 protected:
  ~HostWindow() = default;
};
