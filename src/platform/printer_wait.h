// What lets the user stop a wait for a printer that does not answer: the interactive program
// says "Press any key to stop" while it prints, so a destination that waits for a print server
// asks here, now and then while it waits, whether a key has come. Without a terminal (the
// command-line modes) nothing stops a wait but its time-out.
#pragma once

#include <functional>

namespace recordia {

// Sets the test that a wait calls: true when a key was pressed (the key is used up). An empty
// function removes it. The program has one thread and one printout at a time.
void set_printer_wait_stop(std::function<bool()> key_pressed);

// True when the test set finds a key; false when none is set.
bool printer_wait_stop_requested();

// Sets the test for the life of the guard and removes it afterwards.
class PrinterWaitStop {
 public:
  explicit PrinterWaitStop(std::function<bool()> key_pressed) {
    set_printer_wait_stop(std::move(key_pressed));
  }
  ~PrinterWaitStop() { set_printer_wait_stop({}); }
  PrinterWaitStop(const PrinterWaitStop&) = delete;
  PrinterWaitStop& operator=(const PrinterWaitStop&) = delete;
};

}  // namespace recordia
