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

  // Why the file of positions cannot be read (one that is no regular file, one that gives a
  // read error); empty when it can, or is not there yet.
  std::string read_problem() const;

  // The file the positions are kept in; empty when there is none.
  std::string file() const;

  // The positions held for one program while it reads, uses and changes them (a printout:
  // its start cell read, its labels placed, the cell after them kept), so that programs
  // printing at once get cells of their own: a lock on the file "sheet-positions.lock" beside
  // the positions, taken when the first hold of the positions begins (waiting while another
  // program holds it) and let go when the last ends. Without a folder, or when the lock
  // cannot be had, it holds nothing (problem() says why) and the positions work as before.
  class Hold {
   public:
    explicit Hold(SheetPositions& positions);
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    const std::string& problem() const { return problem_; }

   private:
    SheetPositions& positions_;
    std::string problem_;
  };

 private:
  // The positions in the file; a file that is there but cannot be read (one that is no
  // regular file is refused without waiting) gives none, with why in *problem.
  std::map<std::string, int> read_file(std::string* problem = nullptr) const;

  std::string folder_;
  FileSystem* fs_;
  std::map<std::string, int> unsaved_;  // positions the file could not take
  int lock_fd_ = -1;
  int holds_ = 0;
};

// The positions of the user's state folder (recordia_state_folder()).
SheetPositions sheet_positions_of_user();

// recordia --sheet-position NAME [N]: shows the cell the next label of sheet NAME goes to, or
// sets it to N first. 0 on success; 1 with a message for an unknown sheet, an N that is no
// cell of it, or a position that cannot be written.
int sheet_position_mode(const std::vector<std::string>& words);

}  // namespace recordia
