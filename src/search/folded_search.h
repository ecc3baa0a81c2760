// The search of a run of records for an upper-case text with letter case ignored, in the three
// forms the processor may run: 64 starting positions a turn with AVX2, 16 with SSE2, and one
// at a time. All three pick their candidates the same way (the needle's first and last byte,
// in either letter case) and confirm each one by the same test (the whole needle upper-cased
// by the system's rule, inside one 50-byte field), so they give the same answer; the wider
// ones only finish sooner. find_inside_field_folded (matching.h) runs the widest one this
// processor has, chosen once when it is first called.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace recordia {

enum class FoldedSearchPath { Scalar, Sse2, Avx2 };

// The paths this processor can run, narrowest first; Scalar always.
std::vector<FoldedSearchPath> folded_search_paths();

// The widest path this processor can run.
FoldedSearchPath widest_folded_search_path();

// find_inside_field_folded run on the given path; a path the processor cannot run is never
// used: the widest one it has stands in. The wider paths finish their tail on the narrower
// ones, so every path is exercised whatever the length of the records.
std::size_t find_inside_field_folded_on(FoldedSearchPath path, std::string_view records,
                                        std::string_view upper_needle, std::size_t from = 0);

}  // namespace recordia
