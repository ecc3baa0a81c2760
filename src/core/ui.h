// What a drawing routine works with: the console it draws on and the data file's three screen
// colour pairs, as they stand when it draws (Toggle Screen Colors changes them under it). A
// routine that only draws and reads keys takes a Ui, not the whole App, so that its signature
// says it touches no file, printer or record. An App converts to its Ui where one is asked for.
#pragma once

#include "data/data_file_state.h"
#include "platform/console.h"

namespace recordia {

struct Ui {
  Console& console;
  const ColourPair& normal_colours;
  const ColourPair& highlight_colours;
  const ColourPair& frame_colours;
};

}  // namespace recordia
