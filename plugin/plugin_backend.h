// The engine's back end inside the plug-in: input from the_pipe, output to
// the log and the current engine object, exit by unwinding the engine thread.
#pragma once

class EngineBackend;

EngineBackend* plugin_backend();
// Forgets input a previous engine thread left unread (the engine's own queued
// command and the pipe's unread text). Only while no engine thread runs.
void plugin_backend_reset_input();
