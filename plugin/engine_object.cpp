// The engine object: construction, the operations that are not game
// requests, the menu, and close.
#include "plugin/engine_object.h"

#include <cstring>
#include <memory>

#include "engine/engine.h"
#include "plugin/about.h"
#include "plugin/log_file.h"
#include "plugin/plugin_backend.h"
#include "plugin/plugin_state.h"
#include "plugin/resources/menu.h"
#include "runtime/backend.h"
#include "runtime/engine_thread.h"
#include "runtime/version.h"

namespace {

constexpr std::int32_t ENGINE_INFO_SIZE = 76;
constexpr char16_t ENGINE_NAME[] = u"Zemrak " ZEMRAK_VERSION;

}  // namespace

// Settings stay all zero until start() loads the stored ones.
EngineObject::EngineObject(HostCallbacks* host_callbacks) : host(host_callbacks) {
  std::memset(expected_answer, 0, sizeof expected_answer);
  std::memset(&settings, 0, sizeof settings);
  position_reset_startpos(position);
}

// The destructor is private, so a host releases the object through close or destroy, which detach
// the engine thread first.
EngineObject::~EngineObject() { menu_destroy(menu); }

bool EngineObject::start() {
  {
    std::lock_guard<std::recursive_mutex> lock(engine_output_lock);
    the_engine.store(this);
  }
  plugin_backend_reset_input();
  backend_install(plugin_backend());
  thread = std::make_unique<PlatformThread>();
  // The engine belongs to its thread, which may outlive this object (a
  // close that gives up waiting); what it holds goes when the thread ends.
  const auto body = [] {
    auto engine = std::make_unique<Engine>();
    const int code = engine_thread_body([&] { engine->run(); });
    engine.reset();
    return code;
  };
  if (!thread->start(body, ENGINE_STACK_SIZE)) {
    thread.reset();
    engine_detach(this);
    return false;
  }
  wait_for_answer("uci\n", "uciok");
  std::u16string missing_book;
  settings_load(settings, &missing_book);
  if (!missing_book.empty() && host)
    host->on_message((u"The book " + missing_book + u" is missing; using the shipped book " +
                      SHIPPED_BOOK + u" instead.")
                         .c_str());
  log_set_enabled(settings.log != 0);
  apply_engine_settings(true, settings.hash_size, settings.book_path, settings.log);
  // Off is the engine's default: the described start sends nothing for it.
  if (settings.modern_search != 0) apply_modern_search(true, 1);
  send_level();
  return true;
}

int EngineObject::get_info(EngineInfo* info) {
  // The caller fills in size beforehand; a record that is too small is refused before anything is
  // written to it.
  if (!info || info->size < ENGINE_INFO_SIZE) return 0;
  info->field_2 = 2;
  info->field_3 = 1;
  std::memset(info->name, 0, sizeof info->name);
  // sizeof counts bytes and includes the terminator.
  std::memcpy(info->name, ENGINE_NAME, sizeof ENGINE_NAME);
  return 1;
}

int EngineObject::is_running() { return thread && thread->running() ? 1 : 0; }

void EngineObject::set_show_analysis(int show) { show_analysis.store(show); }

MenuHandle EngineObject::get_menu() {
  // Loaded on first use and kept by this object, which destroys it in close or in the destructor.
  // The flags below are refreshed on each call because the analysis state changes between calls.
  if (!menu) menu = menu_load(MENU_ENGINE);
  const bool grayed = analysing.load() != 0;
  menu_set_flag(menu, COMMAND_MOVE_NOW, MENU_GRAYED, grayed);
  menu_set_flag(menu, COMMAND_SHOW_ANALYSIS, MENU_GRAYED, grayed);
  menu_set_flag(menu, COMMAND_SHOW_ANALYSIS, MENU_CHECKED, show_analysis.load() != 0);
  return menu_first_popup(menu);
}

int EngineObject::menu_command(WindowHandle parent, int command) {
  // Only the low 16 bits name the command, so 0x10005 is handled as 5.
  switch (command & 0xFFFF) {
    case COMMAND_ABOUT:
      about_dialog_run(parent);
      return 1;
    case COMMAND_OPTIONS:
      show_options(parent);
      return 1;
    case COMMAND_LEVEL:
      level_dialog_run(parent, *this);
      return 1;
    case COMMAND_MOVE_NOW:
      think();
      return 1;
    case COMMAND_SHOW_ANALYSIS: {
      const std::int32_t show = show_analysis.load() ? 0 : 1;
      show_analysis.store(show);
      menu_set_flag(menu, COMMAND_SHOW_ANALYSIS, MENU_CHECKED, show != 0);
      if (host) host->on_show_analysis(show);
      return 1;
    }
    default:
      return 0;
  }
}

int EngineObject::show_options(WindowHandle parent) { return settings_sheet_run(parent, *this); }

EngineSettings EngineObject::sheet_settings() {
  EngineSettings values = settings;
  // The live logging state wins over the stored field, so the sheet shows what is really in
  // effect.
  values.log = log_is_enabled() ? 1 : 0;
  return values;
}

void EngineObject::set_time_control(int type, int game_time, int moves_per_period,
                                    int move_increment, int increment_value, int fixed_time) {
  settings.time_control_type = type;
  settings.game_time = game_time;
  settings.moves_per_period = moves_per_period;
  settings.move_increment = move_increment;
  settings.increment_value = increment_value;
  settings.fixed_time = fixed_time;
  // The values above are stored even when there is no host to tell.
  if (!host) return;
  // A non-zero type means a fixed time per move, and the other limits go out as 0. Otherwise
  // game_time is multiplied by 60, so 5 is sent as 300, and the increment counts only when
  // move_increment is set.
  if (type != 0)
    host->on_time_control(fixed_time, 0, 0, 0, 0, 0, 0);
  else
    host->on_time_control(0, moves_per_period, game_time * 60, 0, 0, 0,
                          move_increment ? increment_value : 0);
}

void EngineObject::settings_save() { ::settings_save(settings); }

void EngineObject::level_get(int* limit_strength, int* elo) {
  *limit_strength = settings.limit_strength != 0 ? 1 : 0;
  *elo = settings.elo;
}

void EngineObject::level_apply(int limit_strength, int elo) {
  const bool changed = (limit_strength != 0) != (settings.limit_strength != 0) ||
                       (limit_strength != 0 && elo != settings.elo);
  settings.limit_strength = limit_strength != 0 ? 1 : 0;
  settings.elo = elo;
  if (!changed) return;
  // A search under way would drop the options: they go before the next
  // position, which every search starts with.
  if (thinking.load() || analysing.load())
    level_pending.store(1);
  else
    send_level();
}

// Ends the game, tells the engine to quit and waits for it at most
// CLOSE_TIMEOUT_MS. A thread that is still running then is kept aside (the
// next LoadEngine waits for it); it no longer reaches this object, which is
// freed now, or with the thread's record when the thread is inside one of the
// host's callbacks right now.
void EngineObject::close() {
  end_game();
  send_command("quit\n");
  const bool ended = !thread || thread->wait(CLOSE_TIMEOUT_MS);
  const bool detached = engine_detach(this);
  menu_destroy(menu);
  menu = nullptr;
  log_close();
  if (!ended) lingering_thread_keep(std::move(thread), detached ? nullptr : this);
  if (detached) destroy(1);
}

EnginePlugin* EngineObject::destroy(int flags) {
  // Freed without close: the engine thread must not reach it any more.
  const bool detached = engine_detach(this);
  const bool keep_with_thread = (flags & 1) && !detached;
  if (thread && thread->running()) {
    send_command("quit\n");
    lingering_thread_keep(std::move(thread), keep_with_thread ? this : nullptr);
    if (keep_with_thread) return this;
  }
  thread.reset();
  if ((flags & 1) && detached) delete this;
  return this;
}
