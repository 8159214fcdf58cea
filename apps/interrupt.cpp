#include "apps/interrupt.h"

#include <csignal>

std::atomic<bool> interrupted{false};

namespace {

extern "C" void on_interrupt(int) {
  interrupted.store(true);
  std::signal(SIGINT, SIG_DFL);
}

}  // namespace

void interrupt_catch() { std::signal(SIGINT, on_interrupt); }
void interrupt_release() { std::signal(SIGINT, SIG_DFL); }
