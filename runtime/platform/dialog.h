// The dialog layer: dialog templates as data, live dialogs with per-control
// state, the messages a dialog procedure handles, property sheets of pages,
// and modal runs handed to the host's presenter (runtime/public/host_window.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/public/host_window.h"

// One control of a template. Texts are UTF-16; an up-down's buddy is the
// control before it, as the platform's automatic buddy is.
struct ControlTemplate {
  int id;
  DialogControlKind kind;
  const char16_t* text;
  int x, y, width, height;
  std::uint32_t style;
};

struct DialogTemplate {
  int id;
  const char16_t* caption;
  int width, height;
  const ControlTemplate* controls;
  int control_count;
  const DialogBitmap* bitmap;  // the picture of the dialog's bitmap control, if any
};

// The command id of OK (the shell's Done button).
constexpr int DIALOG_OK = 1;

enum DialogMessage {
  DIALOG_CREATE,   // param: the run's parameter
  DIALOG_COMMAND,  // control: the id of the control that sent it
  DIALOG_FOCUS_GAINED,
  DIALOG_FOCUS_LOST,
  DIALOG_DESTROY,
};

class LiveDialog;

// The dialog procedure: true when it handled the message.
using DialogProc = bool (*)(LiveDialog& dialog, DialogMessage message, int control, void* param);

class LiveDialog final : public Dialog {
 public:
  LiveDialog(const DialogTemplate& tmpl, DialogProc proc, HostWindow* presenter);
  LiveDialog(const LiveDialog&) = delete;
  LiveDialog& operator=(const LiveDialog&) = delete;
  ~LiveDialog();

  // Sends DIALOG_CREATE with param, once.
  void create(void* param);
  // Sends DIALOG_DESTROY, once, if created.
  void destroy();
  bool created() const { return created_; }

  // What a procedure keeps with the window (the engine object).
  void set_user_data(void* data) { user_data_ = data; }
  void* user_data() const { return user_data_; }

  // Programmatic access by control id, as the platform's dialog-item calls.
  void set_item_text(int id, const std::u16string& text);
  std::u16string item_text(int id) const;
  void set_item_int(int id, int value);
  // The text as a signed integer; 0 when it holds no number.
  int item_int(int id) const;
  void set_checked(int id, bool checked);
  bool checked(int id) const;
  void enable(int id, bool enabled);
  bool enabled(int id) const;
  void add_row(int id, const std::u16string& row);
  void set_selection(int id, int row);  // -1: none
  int selection(int id) const;
  void set_range(int id, int low, int high);
  void end_dialog(int result);
  int result() const { return result_; }
  HostWindow* presenter() const { return presenter_; }

  // Dialog (the presenter's view).
  std::int32_t template_id() override;
  const char16_t* caption() override;
  void size(std::int32_t* width, std::int32_t* height) override;
  std::int32_t control_count() override;
  void control_info(std::int32_t index, DialogControlInfo* info) override;
  std::int32_t find(std::int32_t id) override;
  const char16_t* text(std::int32_t index) override;
  std::int32_t is_checked(std::int32_t index) override;
  std::int32_t is_enabled(std::int32_t index) override;
  std::int32_t row_count(std::int32_t index) override;
  const char16_t* row_text(std::int32_t index, std::int32_t row) override;
  std::int32_t selected_row(std::int32_t index) override;
  void range(std::int32_t index, std::int32_t* low, std::int32_t* high) override;
  std::int32_t buddy(std::int32_t index) override;
  std::int32_t focus() override;
  void bitmap(std::int32_t index, DialogBitmap* picture) override;
  void click(std::int32_t index) override;
  void set_text(std::int32_t index, const char16_t* text) override;
  void select_row(std::int32_t index, std::int32_t row) override;
  void spin(std::int32_t index, std::int32_t steps) override;
  void set_focus(std::int32_t index) override;
  void done() override;
  void request_close() override;
  std::int32_t has_ended() override;

 private:
  struct State {
    std::u16string text;
    bool checked = false;
    bool enabled = true;
    std::vector<std::u16string> rows;
    int selection = -1;
    int low = 0, high = 100;
  };
  bool valid(int index) const;
  bool usable(int index) const;
  int index_of(int id) const;
  void send(DialogMessage message, int control, void* param = nullptr);
  void clamp_buddy(int up_down);

  const DialogTemplate& template_;
  DialogProc proc_;
  HostWindow* presenter_;
  std::vector<State> state_;
  void* user_data_ = nullptr;
  bool created_ = false;
  bool destroyed_ = false;
  bool ended_ = false;
  int result_ = 0;
  int focus_ = -1;
};

// Runs a dialog modally over parent: create, the presenter's loop, destroy.
// Returns the dialog's result; 0 at once when parent is null.
int dialog_run_modal(HostWindow* parent, const DialogTemplate& tmpl, DialogProc proc, void* param);

struct SheetPage {
  const DialogTemplate* tmpl;
  DialogProc proc;
  void* param;
};

// Called once the sheet is set up, before the presenter's loop (the shell's
// requests go here).
using SheetCallback = void (*)(HostWindow* presenter, PropertySheet* sheet);

// Runs a property sheet modally over parent, starting on page start. When it
// ends, every page that was created is destroyed, in page order. Returns the
// sheet's result (1 for OK); 0 at once when parent is null.
int property_sheet_run(HostWindow* parent, const char16_t* caption, const SheetPage* pages,
                       int page_count, int start, SheetCallback callback);

// The signed integer at the start of text ("-12" -> -12); 0 when there is none
// or it does not fit in 32 bits.
int dialog_text_to_int(const std::u16string& text);
