#pragma once

#include <functional>

namespace fw {

// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C, the terminal going away) ask the program to end
// instead of ending it at once. A signal the program was started to ignore (nohup) stays ignored.

// From now on those signals are noted, to be handled once OnEndSignal has a handler. First thing
// in main, so that no signal of the start-up is lost.
void NoteEndSignals();

// Runs the handler on the event loop, also in a modal loop, for the signals noted so far and each
// one after. Needs the Runtime; once the Runtime has gone, the signals end the program again. A
// later call replaces the handler.
void OnEndSignal(std::function<void()> handler);

} // namespace fw
