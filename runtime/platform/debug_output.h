// The debug-output sink: diagnostics that a developer can watch but a user
// never sees. Silent unless ZEMRAK_DEBUG is set to a non-empty value (then
// each text goes to stderr); tests capture it with DebugCapture.
#pragma once

#include <mutex>
#include <string>

void debug_output(const char16_t* text);
void debug_output(const char* utf8_text);

// While one exists, every debug text is appended to it instead.
class DebugCapture {
 public:
  DebugCapture();
  ~DebugCapture();
  DebugCapture(const DebugCapture&) = delete;
  DebugCapture& operator=(const DebugCapture&) = delete;

  std::u16string text() const;
  std::string utf8_text() const;
  void append(const char16_t* text);

 private:
  mutable std::mutex mutex_;
  std::u16string text_;
  DebugCapture* previous_;
};
