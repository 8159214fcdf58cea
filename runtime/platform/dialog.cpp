/*
 * Keeps the state of dialogs and property sheets in memory and leaves the drawing to a HostWindow.
 * The dialog's procedure reaches controls by id, the presenter by index; the presenter's actions
 * change the state first and then, where the procedure is to know, send it a message. A dialog
 * goes from create through the presenter's run to destroy, and the first result given to
 * end_dialog stands. A sheet does the same with several dialogs, each built when its page is first
 * selected.
 */
#include "runtime/platform/dialog.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

// Accepts spaces around a decimal number with at most one sign: " -12 " gives -12, while "", "- 5"
// and "12a" fail. out is written only on success.
static bool parse_int(const std::u16string& text, int& out) {
  std::size_t i = 0, n = text.size();
  while (i < n && text[i] == u' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  std::size_t first_digit = i;
  std::int64_t value = 0;
  for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + (text[i] - u'0');
    // One more than INT_MAX may pass here so that -2147483648 can be read; without the minus sign
    // the range check below refuses it. Stopping early also keeps a long row of digits from
    // overflowing value.
    if (value > std::int64_t{INT_MAX} + 1) return false;
  }
  if (i == first_digit) return false;
  while (i < n && text[i] == u' ') ++i;
  if (i != n) return false;
  if (negative) value = -value;
  if (value > INT_MAX || value < INT_MIN) return false;
  out = static_cast<int>(value);
  return true;
}

int dialog_text_to_int(const std::u16string& text) {
  int value = 0;
  return parse_int(text, value) ? value : 0;
}

// Digits and a minus sign are ASCII, so widening each char gives valid UTF-16.
static std::u16string int_text(int value) {
  std::string narrow = std::to_string(value);
  return std::u16string(narrow.begin(), narrow.end());
}

LiveDialog::LiveDialog(const DialogTemplate& tmpl, DialogProc proc, HostWindow* presenter)
    : template_(tmpl), proc_(proc), presenter_(presenter), state_(tmpl.control_count) {
  for (int i = 0; i < tmpl.control_count; ++i) {
    const ControlTemplate& c = tmpl.controls[i];
    if (c.text && c.kind != CONTROL_DROP_DOWN_LIST) state_[i].text = c.text;
  }
}

// Sends the closing messages if destroy was not called before, so whatever the procedure uses must
// still exist here.
LiveDialog::~LiveDialog() { destroy(); }

void LiveDialog::create(void* param) {
  if (created_) return;
  // Set before the message, so a create call from within the procedure does nothing.
  created_ = true;
  send(DIALOG_CREATE, 0, param);
}

void LiveDialog::destroy() {
  // A dialog that was never created gets no DIALOG_DESTROY.
  if (!created_ || destroyed_) return;
  // The focus leaves a window that closes: a field is settled (and told)
  // before the procedure reads it.
  if (focus_ >= 0) {
    int old = focus_;
    // Cleared before the message, so focus() already answers -1 inside the procedure.
    focus_ = -1;
    clamp_buddy(old);
    send(DIALOG_FOCUS_LOST, template_.controls[old].id);
  }
  destroyed_ = true;
  send(DIALOG_DESTROY, 0);
}

void LiveDialog::send(DialogMessage message, int control, void* param) {
  if (proc_) proc_(*this, message, control, param);
}

bool LiveDialog::valid(int index) const {
  return index >= 0 && index < static_cast<int>(state_.size());
}

// The gate for the presenter's input: disabled or hidden controls, and any control once the dialog
// has ended, ignore it. The access by id does not pass through here, so the procedure can still
// change such controls.
bool LiveDialog::usable(int index) const {
  return valid(index) && state_[index].enabled &&
         !(template_.controls[index].style & STYLE_HIDDEN) && !ended_;
}

// The lowest index wins if an id occurs twice. For an unknown id, the setters do nothing and the
// getters return an empty text, 0, false or -1.
int LiveDialog::index_of(int id) const {
  for (int i = 0; i < template_.control_count; ++i)
    if (template_.controls[i].id == id) return i;
  return -1;
}

// --- programmatic access by id ---

void LiveDialog::set_item_text(int id, const std::u16string& text) {
  int i = index_of(id);
  if (i >= 0) state_[i].text = text;
}

std::u16string LiveDialog::item_text(int id) const {
  int i = index_of(id);
  return i >= 0 ? state_[i].text : std::u16string();
}

void LiveDialog::set_item_int(int id, int value) { set_item_text(id, int_text(value)); }

int LiveDialog::item_int(int id) const { return dialog_text_to_int(item_text(id)); }

void LiveDialog::set_checked(int id, bool checked) {
  int i = index_of(id);
  if (i >= 0) state_[i].checked = checked;
}

bool LiveDialog::checked(int id) const {
  int i = index_of(id);
  return i >= 0 && state_[i].checked;
}

void LiveDialog::enable(int id, bool enabled) {
  int i = index_of(id);
  if (i >= 0) state_[i].enabled = enabled;
}

bool LiveDialog::enabled(int id) const {
  int i = index_of(id);
  return i >= 0 && state_[i].enabled;
}

void LiveDialog::add_row(int id, const std::u16string& row) {
  int i = index_of(id);
  if (i >= 0) state_[i].rows.push_back(row);
}

void LiveDialog::set_selection(int id, int row) {
  int i = index_of(id);
  if (i < 0) return;
  // The rows must be added first: a row that does not exist yet clears the selection. No message
  // is sent, unlike in select_row.
  state_[i].selection = row >= 0 && row < static_cast<int>(state_[i].rows.size()) ? row : -1;
}

int LiveDialog::selection(int id) const {
  int i = index_of(id);
  return i >= 0 ? state_[i].selection : -1;
}

// Leaves the buddy's text as it is until the next spin or loss of focus. low must not be above
// high, as std::clamp requires.
void LiveDialog::set_range(int id, int low, int high) {
  int i = index_of(id);
  if (i < 0) return;
  state_[i].low = low;
  state_[i].high = high;
}

void LiveDialog::end_dialog(int result) {
  // The first result stands, which lets the modal run call end_dialog(0) afterwards without harm.
  if (ended_) return;
  ended_ = true;
  result_ = result;
}

// --- the presenter's view ---

std::int32_t LiveDialog::template_id() { return template_.id; }
const char16_t* LiveDialog::caption() { return template_.caption ? template_.caption : u""; }

void LiveDialog::size(std::int32_t* width, std::int32_t* height) {
  if (width) *width = template_.width;
  if (height) *height = template_.height;
}

std::int32_t LiveDialog::control_count() { return template_.control_count; }

void LiveDialog::control_info(std::int32_t index, DialogControlInfo* info) {
  if (!info) return;
  if (!valid(index)) {
    *info = DialogControlInfo{-1, CONTROL_TEXT, STYLE_HIDDEN, 0, 0, 0, 0};
    return;
  }
  const ControlTemplate& c = template_.controls[index];
  *info = DialogControlInfo{c.id, c.kind, c.style, c.x, c.y, c.width, c.height};
}

std::int32_t LiveDialog::find(std::int32_t id) { return index_of(id); }

// The pointer leads into the control's own string and holds only until that text changes.
const char16_t* LiveDialog::text(std::int32_t index) {
  return valid(index) ? state_[index].text.c_str() : u"";
}

std::int32_t LiveDialog::is_checked(std::int32_t index) {
  return valid(index) && state_[index].checked;
}

std::int32_t LiveDialog::is_enabled(std::int32_t index) {
  return valid(index) && state_[index].enabled;
}

std::int32_t LiveDialog::row_count(std::int32_t index) {
  return valid(index) ? static_cast<std::int32_t>(state_[index].rows.size()) : 0;
}

const char16_t* LiveDialog::row_text(std::int32_t index, std::int32_t row) {
  if (!valid(index) || row < 0 || row >= static_cast<int>(state_[index].rows.size())) return u"";
  return state_[index].rows[row].c_str();
}

std::int32_t LiveDialog::selected_row(std::int32_t index) {
  return valid(index) ? state_[index].selection : -1;
}

void LiveDialog::range(std::int32_t index, std::int32_t* low, std::int32_t* high) {
  bool ok = valid(index);
  if (low) *low = ok ? state_[index].low : 0;
  if (high) *high = ok ? state_[index].high : 0;
}

// An up-down serves the edit directly before it in the template; with any other neighbour it has
// no buddy.
std::int32_t LiveDialog::buddy(std::int32_t index) {
  if (!valid(index) || index == 0 || template_.controls[index].kind != CONTROL_UP_DOWN) return -1;
  return template_.controls[index - 1].kind == CONTROL_EDIT ? index - 1 : -1;
}

std::int32_t LiveDialog::focus() { return focus_; }

void LiveDialog::bitmap(std::int32_t index, DialogBitmap* picture) {
  if (!picture) return;
  if (valid(index) && template_.controls[index].kind == CONTROL_BITMAP && template_.bitmap)
    *picture = *template_.bitmap;
  else
    *picture = DialogBitmap{0, 0, nullptr};
}

void LiveDialog::click(std::int32_t index) {
  if (!usable(index)) return;
  const ControlTemplate& c = template_.controls[index];
  if (c.kind == CONTROL_CHECK_BOX) {
    state_[index].checked = !state_[index].checked;
  } else if (c.kind == CONTROL_RADIO_BUTTON) {
    // The group runs from the nearest STYLE_GROUP radio at or before index up
    // to the next one.
    int first = index;
    while (first > 0 && !(template_.controls[first].style & STYLE_GROUP)) --first;
    // If controls 2 to 4 are radios and STYLE_GROUP is on 2 and 5, a click on 3 walks back to 2,
    // checks 3, clears 2 and 4, and stops at 5. The first control carries the style itself, hence
    // the test i > first.
    for (int i = first; i < template_.control_count; ++i) {
      if (i > first && (template_.controls[i].style & STYLE_GROUP)) break;
      if (template_.controls[i].kind == CONTROL_RADIO_BUTTON) state_[i].checked = i == index;
    }
  } else if (c.kind != CONTROL_PUSH_BUTTON) {
    // A push button has no state to change and only sends its command; the remaining kinds send
    // nothing.
    return;
  }
  send(DIALOG_COMMAND, c.id);
}

void LiveDialog::set_text(std::int32_t index, const char16_t* text) {
  if (!usable(index) || template_.controls[index].kind != CONTROL_EDIT) return;
  std::u16string value = text ? text : u"";
  // Whatever is not a digit goes, the minus sign included: "-12a" becomes "12". The procedure gets
  // no message about the new text.
  if (template_.controls[index].style & STYLE_NUMBER)
    value.erase(std::remove_if(value.begin(), value.end(),
                               [](char16_t ch) { return ch < u'0' || ch > u'9'; }),
                value.end());
  state_[index].text = value;
}

void LiveDialog::select_row(std::int32_t index, std::int32_t row) {
  if (!usable(index) || template_.controls[index].kind != CONTROL_DROP_DOWN_LIST) return;
  // Row -1 is allowed and clears the selection.
  if (row < -1 || row >= static_cast<int>(state_[index].rows.size())) return;
  state_[index].selection = row;
  send(DIALOG_COMMAND, template_.controls[index].id);
}

void LiveDialog::spin(std::int32_t index, std::int32_t steps) {
  if (!usable(index) || template_.controls[index].kind != CONTROL_UP_DOWN) return;
  int edit = buddy(index);
  if (edit < 0) return;
  State& s = state_[index];
  std::int64_t value = dialog_text_to_int(state_[edit].text);
  // The sum is made in 64 bits, so stepping up from INT_MAX cannot overflow. In a range of 0 to
  // 100, 98 and 5 steps give 100; a text that is no number counts as 0.
  value = std::clamp<std::int64_t>(value + steps, s.low, s.high);
  state_[edit].text = int_text(static_cast<int>(value));
}

// An up-down keeps its buddy within range: a number typed outside it is pulled
// back when the edit loses the focus. An edit that holds no number stays as it
// is (and reads as 0).
void LiveDialog::clamp_buddy(int edit) {
  for (int i = 0; i < template_.control_count; ++i) {
    if (buddy(i) != edit) continue;
    int value = 0;
    // In a range of 0 to 100, "250" becomes "100"; a number within the range is rewritten plainly,
    // "007" as "7".
    if (parse_int(state_[edit].text, value))
      state_[edit].text = int_text(std::clamp(value, state_[i].low, state_[i].high));
  }
}

void LiveDialog::set_focus(std::int32_t index) {
  // Index -1 takes the focus away from all controls and is accepted even after the dialog has
  // ended.
  if (index != -1 && !usable(index)) return;
  if (index == focus_) return;
  int old = focus_;
  focus_ = index;
  if (old >= 0) {
    // The old field is clamped before its message, so the procedure reads the settled number; only
    // then does the new control's message follow.
    clamp_buddy(old);
    send(DIALOG_FOCUS_LOST, template_.controls[old].id);
  }
  if (index >= 0) send(DIALOG_FOCUS_GAINED, template_.controls[index].id);
}

void LiveDialog::done() {
  // Only sends the OK command; the dialog stays open unless the procedure calls end_dialog.
  if (!ended_) send(DIALOG_COMMAND, DIALOG_OK);
}

// Closes with 0 without asking the procedure, which learns of it from DIALOG_DESTROY.
void LiveDialog::request_close() { end_dialog(0); }

std::int32_t LiveDialog::has_ended() { return ended_; }

// --- modal runs ---

int dialog_run_modal(HostWindow* parent, const DialogTemplate& tmpl, DialogProc proc, void* param) {
  // Without a presenter the answer is the same 0 as for a cancelled dialog, and the procedure is
  // not called.
  if (!parent) return 0;
  LiveDialog dialog(tmpl, proc, parent);
  dialog.create(param);
  // The procedure may end the dialog during DIALOG_CREATE; it is then not shown at all.
  if (!dialog.has_ended()) parent->run_dialog(&dialog);
  dialog.end_dialog(0);  // a presenter that returned early cancelled it
  // The result is fixed by now, so the procedure cannot change it while handling DIALOG_DESTROY.
  dialog.destroy();
  return dialog.result();
}

namespace {

// Keeps the pointers to the caption and the pages without copying what they point to, so both must
// outlive the sheet. A page not yet selected is a null entry in live_.
class LiveSheet final : public PropertySheet {
 public:
  LiveSheet(HostWindow* presenter, const char16_t* caption, const SheetPage* pages, int count)
      : presenter_(presenter), caption_(caption), pages_(pages), count_(count) {
    for (int i = 0; i < count; ++i) live_.emplace_back();
  }
  ~LiveSheet() { destroy_pages(); }

  // May run twice, from property_sheet_run and from the destructor, since destroying a dialog
  // again does nothing.
  void destroy_pages() {
    for (auto& page : live_)
      if (page) page->destroy();
  }

  const char16_t* caption() override { return caption_ ? caption_ : u""; }
  std::int32_t page_count() override { return count_; }
  const char16_t* page_title(std::int32_t page) override {
    if (page < 0 || page >= count_ || !pages_[page].tmpl->caption) return u"";
    return pages_[page].tmpl->caption;
  }
  std::int32_t current_page() override { return current_; }
  void select_page(std::int32_t page) override {
    if (page < 0 || page >= count_ || ended_) return;
    current_ = page;
    // Built once: coming back to a page finds its texts and choices as they were left.
    if (!live_[page]) {
      live_[page] = std::make_unique<LiveDialog>(*pages_[page].tmpl, pages_[page].proc, presenter_);
      live_[page]->create(pages_[page].param);
    }
  }
  Dialog* page(std::int32_t page) override {
    if (page < 0 || page >= count_) return nullptr;
    // Null for a page that has not been selected yet, so callers must check.
    return live_[page].get();
  }
  void end(std::int32_t result) override {
    if (ended_) return;
    ended_ = true;
    result_ = result;
  }
  std::int32_t has_ended() override { return ended_; }
  int result() const { return result_; }

 private:
  HostWindow* presenter_;
  const char16_t* caption_;
  const SheetPage* pages_;
  int count_;
  std::vector<std::unique_ptr<LiveDialog>> live_;
  int current_ = -1;
  bool ended_ = false;
  int result_ = 0;
};

}  // namespace

int property_sheet_run(HostWindow* parent, const char16_t* caption, const SheetPage* pages,
                       int page_count, int start, SheetCallback callback) {
  if (!parent || page_count <= 0) return 0;
  LiveSheet sheet(parent, caption, pages, page_count);
  // A start outside the pages is pulled in: 7 of 3 pages opens page 2. This page exists before the
  // callback sees the sheet.
  sheet.select_page(std::clamp(start, 0, page_count - 1));
  if (callback) callback(parent, &sheet);
  parent->run_sheet(&sheet);
  // Counts as a cancel only if no result was given before.
  sheet.end(0);
  // Pages that were opened get their closing messages while the sheet still exists.
  sheet.destroy_pages();
  return sheet.result();
}
