#include "exchange/duplicate_blocking.h"

#include <string_view>

#include "exchange/phonetic_key.h"

namespace recordia {

namespace {

// What each key is made of, so that keys of different kinds never meet.
enum KeyKind : std::uint64_t {
  kPostcodeHouse = 1,
  kNameHouse = 2,
  kNamePostcode = 3,
  kStreetHousePlace = 4,
  kNameStreet = 5,
  kNamePlace = 6,
};

// Marks the key of two names, which no single name's key (32 bits) can be.
constexpr std::uint64_t kPairOfNames = std::uint64_t{1} << 63;

// FNV-1a over the parts, with a separator after each.
class KeyHash {
 public:
  explicit KeyHash(std::uint64_t kind) { add(kind); }
  KeyHash& add(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) byte(static_cast<unsigned char>(value >> (8 * i)));
    return *this;
  }
  KeyHash& add(std::string_view text) {
    for (char c : text) byte(static_cast<unsigned char>(c));
    byte(0xFF);
    return *this;
  }
  std::uint64_t value() const { return hash_; }

 private:
  void byte(unsigned char b) {
    hash_ ^= b;
    hash_ *= 0x100000001B3ull;
  }
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

void push(std::vector<BlockEntry>& out, const KeyHash& hash, std::uint32_t record) {
  const std::uint64_t key = hash.value();
  out.push_back({static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key), record});
}

std::string_view first_word(std::string_view text) { return text.substr(0, text.find(' ')); }

// The street's key: the first four letters of its first word of two or more letters that is
// no street word of one letter (a direction).
std::string_view street_key(std::string_view street) {
  while (!street.empty()) {
    const std::string_view word = first_word(street);
    if (word.size() >= 2) return word.substr(0, 4);
    street.remove_prefix(std::min(street.size(), word.size() + 1));
  }
  return {};
}

}  // namespace

void add_block_keys(const MatchParts& p, std::uint32_t record, std::vector<BlockEntry>& out) {
  if (p.nameless()) return;
  // The phonetic key of the family name (or of a company's first word), and that of the
  // family and the first given name as a pair in either order, which first and last names
  // swapped share.
  std::uint64_t names[2] = {0, 0};
  if (!p.family.empty() || !p.given.empty()) {
    const std::uint64_t family = phonetic_key(p.family);
    const std::string_view given = first_word(p.given);
    const std::uint64_t first = given.size() >= 2 ? phonetic_key(given) : 0;
    names[0] = family;
    if (family != 0 && first != 0)
      names[1] = std::min(family, first) << 32 | std::max(family, first) | kPairOfNames;
  } else {
    names[0] = phonetic_key(first_word(p.company));
  }
  const std::string_view street = street_key(p.street);
  const std::string_view place = p.place.substr(0, 3);
  if (!p.postcode.empty() && !p.house.empty())
    push(out, KeyHash(kPostcodeHouse).add(p.postcode).add(p.house), record);
  if (!street.empty() && !p.house.empty())
    push(out, KeyHash(kStreetHousePlace).add(street).add(p.house).add(place), record);
  for (std::uint64_t name : names) {
    if (name == 0) continue;
    if (!p.house.empty()) push(out, KeyHash(kNameHouse).add(name).add(p.house), record);
    if (!p.postcode.empty()) push(out, KeyHash(kNamePostcode).add(name).add(p.postcode), record);
    if (p.house.empty() && !street.empty())
      push(out, KeyHash(kNameStreet).add(name).add(street), record);
    if (p.house.empty() && p.postcode.empty() && !place.empty())
      push(out, KeyHash(kNamePlace).add(name).add(p.place.substr(0, 4)), record);
  }
}

std::uint64_t block_fingerprint(const std::vector<BlockEntry>& entries, std::size_t start,
                                std::size_t end) {
  std::uint64_t digest = end - start;
  for (std::size_t i = start; i < end; ++i) {
    // splitmix64's finaliser of each record, mixed into the digest in order.
    std::uint64_t z = entries[i].record + 0x9E3779B97F4A7C15ull * (digest | 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    digest = z ^ (z >> 31);
  }
  return digest;
}

std::uint64_t neighbourhood_key(const MatchParts& p) {
  std::uint64_t key = 0;
  int shift = 56;
  auto take = [&](std::string_view text, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i, shift -= 8) {
      const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
      key |= std::uint64_t{c} << shift;
    }
  };
  take(p.family.empty() ? p.company : p.family, 5);
  take(p.given, 3);
  return key;
}

}  // namespace recordia
