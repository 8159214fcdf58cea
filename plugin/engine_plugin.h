// The plug-in interface of the Zemrak engine library (libzemrak.so).
//
// A host loads the library, calls its one export LoadEngine with a callback
// object of its own and drives the returned EnginePlugin. The two interfaces
// are plain virtual tables whose slots are fixed in the order shown; neither
// has a virtual destructor, since that would shift the slots. Wide texts are
// UTF-16, NUL-terminated; the analysis line is narrow UTF-8.
//
// Threads: the host calls every EnginePlugin operation from one thread of its
// own; the HostCallbacks calls arrive on the engine's thread, so a host that
// draws must hand them over to its own thread.
//
// Loading: the in-process command pipe between the adapter and the engine is
// created when the library is loaded (dlopen runs the library's constructor)
// and destroyed when it is unloaded (its destructor), which first closes an
// engine object the host left open. One engine object at a time: LoadEngine
// returns null while another is open, and also while the engine thread of a
// closed one is still running 5 seconds after the call (close waits 2 s for
// it; a thread kept busy longer, say by a host callback that blocks, is left
// to finish on its own and never reaches the closed object again).
#pragma once

#include <cstdint>

// Beside this header once installed; in the source tree it is runtime/public/,
// which the runtime puts on its users' include path.
#include "host_window.h"

struct HostCallbacks {                                  // the host's object
  virtual void on_best_move(const char16_t* move) = 0;  // 0
  virtual void on_message(const char16_t* text) = 0;    // 1
  virtual void on_game_over(const char16_t* result, const char16_t* reason) = 0;  // 2
  virtual void reserved_slot_3() = 0;                                             // 3, never called
  virtual void on_thinking() = 0;                                                 // 4
  virtual void on_show_analysis(int show) = 0;                                    // 5
  virtual void on_time_control(int, int, int, int, int, int, int) = 0;            // 6
  virtual void on_analysis(int depth, int knps, int nodes, int time_ms, const char16_t* score,
                           const char* line) = 0;                         // 7, line may be null
  virtual void get_clocks(int* white, int* black, int* moves_to_go) = 0;  // 8

 protected:
  ~HostCallbacks() = default;
};

struct EngineInfo {
  std::int32_t size;  // set by the host: at least 76
  std::int32_t field_2;
  std::int32_t field_3;
  char16_t name[32];
};  // 76 bytes

// The engine's menu as data: a popup is a Menu of items; a separator has id 0
// and no text. The host shows it and passes the chosen id to menu_command.
enum MenuItemFlags : std::uint32_t {
  MENU_SEPARATOR = 1u << 0,
  MENU_GRAYED = 1u << 1,
  MENU_CHECKED = 1u << 2,
  MENU_POPUP = 1u << 3,  // the item opens popup
};

struct Menu;

struct MenuItem {
  std::int32_t id;
  std::uint32_t flags;  // MenuItemFlags
  const char16_t* text;
  const Menu* popup;  // for MENU_POPUP items, else null
};

struct Menu {
  std::int32_t item_count;
  const MenuItem* items;
};

using WindowHandle = struct HostWindow*;  // the host's presenter, see host_window.h
using MenuHandle = const struct Menu*;

class EnginePlugin {
 public:
  virtual int get_info(EngineInfo* info) = 0;  // 0
  virtual void new_game(int host_moves_first, int analyse,
                        const char16_t* fen) = 0;                  // 1, fen may be null
  virtual void end_game() = 0;                                     // 2
  virtual void close() = 0;                                        // 3
  virtual void move_played(const char16_t* move) = 0;              // 4
  virtual int show_options(WindowHandle parent) = 0;               // 5
  virtual MenuHandle get_menu() = 0;                               // 6
  virtual int menu_command(WindowHandle parent, int command) = 0;  // 7
  virtual void set_position(const char16_t* fen) = 0;              // 8
  virtual void think() = 0;                                        // 9
  virtual int is_running() = 0;                                    // 10
  virtual void set_show_analysis(int show) = 0;                    // 11
  virtual EnginePlugin* destroy(int flags) = 0;                    // 12, bit 0: free

 protected:
  ~EnginePlugin() = default;
};

// Null when the object cannot be made. The returned object lives until close.
extern "C" EnginePlugin* LoadEngine(HostCallbacks* host);
