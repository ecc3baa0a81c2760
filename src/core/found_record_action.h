// What a search does with each record it finds, as the action menus choose it.
#pragma once

namespace recordia {

// What a search does with each record it finds: shows it for Scan/Edit, prints it (a label,
// an envelope insert, a special or return-address label) or adds up its field 1.
enum class FoundRecordAction {
  scan_edit,
  labels_6,
  labels_8,
  inserts,
  special_labels,
  small_blank_ra,
  large_bordered_ra,
  large_blank_ra,
  total,
};

}  // namespace recordia
