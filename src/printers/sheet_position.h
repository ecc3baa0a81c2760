// Label sheets used cell by cell: the cell the next label of each sheet goes to, kept from
// printout to printout and from run to run in the file "sheet-positions" of the user's state
// folder, one line a sheet: its name, a blank, the cell ("5160 14"). The command-line mode
// --sheet-position shows and sets it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pdf/label_sheets.h"
#include "platform/file_system.h"

namespace recordia {

class SheetPositions {
 public:
  // Positions kept in the file "sheet-positions" of folder (made when first written), read
  // and written through fs; an empty folder keeps them for this run only.
  explicit SheetPositions(std::string folder, FileSystem& fs = posix_file_system());

  // The cell the next label of the sheet goes to: the one kept, 1 when none is kept or the
  // one kept is no cell of the sheet.
  int next_cell(const LabelSheet& sheet) const;

  // Keeps cell (1 to the sheet's cells) as the sheet's next cell. Returns an error text,
  // empty on success; on failure the cell is still kept for the rest of this run.
  std::string set_next_cell(const LabelSheet& sheet, int cell);

  // The file the positions are kept in; empty when there is none.
  std::string file() const;

 private:
  std::map<std::string, int> read_file() const;

  std::string folder_;
  FileSystem* fs_;
  std::map<std::string, int> unsaved_;  // positions the file could not take
};

// The positions of the user's state folder (recordia_state_folder()).
SheetPositions sheet_positions_of_user();

// recordia --sheet-position NAME [N]: shows the cell the next label of sheet NAME goes to, or
// sets it to N first. 0 on success; 1 with a message for an unknown sheet, an N that is no
// cell of it, or a position that cannot be written.
int sheet_position_mode(const std::vector<std::string>& words);

}  // namespace recordia
