/*
 * Sends each debug text to the newest DebugCapture, or without one to stderr if the environment
 * asks for it. Captures form a stack through previous_, so they must be destroyed in the reverse
 * order of their creation.
 */
#include "runtime/platform/debug_output.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "runtime/platform/text_convert.h"

namespace {

std::atomic<DebugCapture*> active_capture{nullptr};

// The environment is read once, at the first call; a later change has no effect.
bool debug_to_stderr() {
  static const bool enabled = [] {
    const char* value = std::getenv("ZEMRAK_DEBUG");
    return value != nullptr && value[0] != '\0';
  }();
  return enabled;
}

}  // namespace

void debug_output(const char16_t* text) {
  if (DebugCapture* capture = active_capture.load()) {
    capture->append(text);
    return;
  }
  if (!debug_to_stderr()) return;
  std::fputs(utf16_to_utf8(text).c_str(), stderr);
}

void debug_output(const char* utf8_text) {
  // Spares the conversion to UTF-16 when the text would be dropped anyway.
  if (active_capture.load() == nullptr && !debug_to_stderr()) return;
  debug_output(utf8_to_utf16(utf8_text).c_str());
}

DebugCapture::DebugCapture() : previous_(active_capture.exchange(this)) {}

DebugCapture::~DebugCapture() { active_capture.store(previous_); }

std::u16string DebugCapture::text() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return text_;
}

std::string DebugCapture::utf8_text() const { return utf16_to_utf8(text()); }

void DebugCapture::append(const char16_t* text) {
  std::lock_guard<std::mutex> lock(mutex_);
  text_ += text;
}
