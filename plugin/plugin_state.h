// What the library holds once per process besides the_pipe: the current
// engine object, the lock that keeps it alive while the engine thread uses
// it, and an engine thread that outlived its object's close.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

class EngineObject;
class PlatformThread;

// The engine object the engine thread reports to, or null (output dropped).
extern std::atomic<EngineObject*> the_engine;
// Held by the engine thread for each use of the_engine (output lines, game
// over, the log); detaching takes it, so the object is never freed under a
// running callback. Recursive: a host callback may call back into the object.
extern std::recursive_mutex engine_output_lock;

inline constexpr std::uint32_t DETACH_TIMEOUT_MS = 2000;
inline constexpr std::uint32_t LINGER_TIMEOUT_MS = 5000;

// Sets the_engine to null if it is engine. False when the engine thread held
// the lock for longer than DETACH_TIMEOUT_MS (it is inside a host callback):
// the_engine is cleared all the same, but the object must not be freed.
bool engine_detach(EngineObject* engine);

// An engine thread that did not end in time at close. LoadEngine waits for it
// before it starts a new one, as both would share the engine's state. While
// it runs the library stays loaded (a dlclose would unmap the code it runs)
// and nothing it uses is freed, at unload or at the host's exit. `object` is
// the closed engine object when that thread is inside one of its callbacks:
// it is freed with the thread's record, once the thread has ended.
void lingering_thread_keep(std::unique_ptr<PlatformThread> thread, EngineObject* object = nullptr);
// True when no old engine thread is left running after waiting timeout_ms;
// the record of one that has ended, and the object kept with it, are then freed.
bool lingering_thread_finished(std::uint32_t timeout_ms);

// The engine thread's own next command (the position after its best move),
// read before the pipe's. Engine thread only.
void engine_queue_own_command(const std::string& line);
